#pragma once
// The insurance policies window (frmTabSeguradora): the institution table
// window on the working year's Seguradora, one row per policy with the
// insurer's code and the policy number the insurers' file needs; the
// employees look the policies up (Funcionario.IdSeguradora).
#include "forms/RecordWindowConfig.h"

namespace frmTabSeguradora {

inline constexpr const char *Classe = "frmTabSeguradora";
// The right "Seguradoras" of the tables: opening the window and writing the policies need it.
inline constexpr int DireitoSeguradoras = 52;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabSeguradora
