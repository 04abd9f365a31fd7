#pragma once
// The prize classes window (frmTabClasseF): the reference-table layer on the
// working year's ClasseF, with the class's notes, the rounding step of its
// prize total and the pay code that receives it; under them the class's
// lines (pay code, unit value, notes), written one at a time by the line
// editor beside them, outside the card's save; the employees of the class on
// their tab. A delete is refused while an employee is in the class and takes
// the class's lines with it.
#include "forms/RecordWindowConfig.h"

namespace frmTabClasseF {

inline constexpr const char *Classe = "frmTabClasseF";
// The right "Classes de Prémios" of the tables: opening the window and writing the classes need it.
inline constexpr int DireitoClasses = 85;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabClasseF
