#pragma once
// The trade unions window (frmTabSindicato): the institution table window on
// the working year's Sindicato, whose rows the employees look up
// (Funcionario.IdSindicato).
#include "forms/RecordWindowConfig.h"

namespace frmTabSindicato {

inline constexpr const char *Classe = "frmTabSindicato";
// The right "Sindicatos" of the tables: opening the window and writing the unions need it.
inline constexpr int DireitoSindicatos = 51;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabSindicato
