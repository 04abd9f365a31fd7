#pragma once
// The analytic centres window (frmTabCAnalitico): the working year's
// CentroAnalitico, its code, designation and the two codes the accounting
// integration puts for the letters A and B of its account patterns; the
// employees of the centre on a tab of their own; a delete refused while an
// employee, a slip, a pay movement, a prize line or a reclassified line
// carries the centre.
#include "forms/RecordWindowConfig.h"

namespace frmTabCAnalitico {

inline constexpr const char *Classe = "frmTabCAnalitico";
// The right "Centros Analiticos" of the tables.
inline constexpr int DireitoCentrosAnaliticos = 27;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabCAnalitico
