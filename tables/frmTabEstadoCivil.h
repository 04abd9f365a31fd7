#pragma once
// The marital statuses window (frmTabEstadoCivil): the working year's
// EstadoCivil, with the code and designation, the employees holding the
// status on its one tab (views of their own, apart from every other
// window's), and a delete refused, naming them, while any employee holds it.
#include "forms/RecordWindowConfig.h"

namespace frmTabEstadoCivil {

inline constexpr const char *Classe = "frmTabEstadoCivil";
// The right "Estado Civil" of the tables.
inline constexpr int DireitoEstadoCivil = 44;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabEstadoCivil
