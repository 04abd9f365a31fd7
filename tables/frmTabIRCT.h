#pragma once
// The collective labour instruments window (frmTabIRCT): the reference-table
// layer of the record-window frame on the working year's IRC, with the
// bulletin (B.T.E.) issue and date that published the instrument, the dates
// of its last salary table and the text the staff census prints for it on
// the first tab, the employees it covers on a tab of their own, and a delete
// refused while an employee is covered by it. A new instrument's dates start
// empty: the working date is no bulletin's date.
#include "forms/RecordWindowConfig.h"

namespace frmTabIRCT {

inline constexpr const char *Classe = "frmTabIRCT";
// The right "Instr. de Reg. Colectiva de Trabalho" of the official tables.
inline constexpr int Direito = 38;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabIRCT
