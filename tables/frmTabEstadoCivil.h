#pragma once
// The marital statuses window (frmTabEstadoCivil): the working year's
// EstadoCivil, with the code and designation, the employees holding the
// status on a tab of their own (views of their own, apart from every other
// window's), before it the extra fields of the user screen -1 when there is
// one, and a delete refused, naming them, while any employee holds it.
#include "forms/RecordWindowConfig.h"

namespace frmTabEstadoCivil {

inline constexpr const char *Classe = "frmTabEstadoCivil";
// The right "Estado Civil" of the tables.
inline constexpr int DireitoEstadoCivil = 44;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabEstadoCivil
