#pragma once
// The cost centres window (frmTabCCusto): the working year's CCusto, with the
// active flag, the work place, remarks, ten pay codes tied to the centre or
// allowed for it and three for holiday days; the employees of the centre on
// a tab of their own; a delete refused while an employee, a contract, an
// absence type, a reclassified line or a prize line carries the centre. Its columns come
// from the schema catalogue and the year's schema step: opening it alters
// nothing. The list shows each centre's work place and the codes of its pay
// codes; on the card a pay-code slot whose stored link is no remuneration
// code is red.
#include "forms/RecordWindowConfig.h"

namespace frmTabCCusto {

inline constexpr const char *Classe = "frmTabCCusto";
// The right "Centros de Custo" of the tables.
inline constexpr int DireitoCentrosCusto = 28;
// The property a pay-code slot holds true while it is marked red.
inline constexpr const char *PropriedadeInvalido = "invalido";

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabCCusto
