#pragma once
// What the year's reference-table windows of one pattern share beyond the
// reference-table preset (the Segurança Social tables, the professional
// categories and the collective instruments): the toolbar's tips in their
// words and the code label's, the MOVE keys on even over an empty list, the
// list group's items without "Cartão/Lista", and the detail tab read only
// when it is shown.
#include "forms/RecordWindowConfig.h"

namespace frmTabelaAno {

// Also: Enter on the list grid moves on as Tab (the card opens by the
// double click, F12, FICHA or the side bar), and a letter key is left to the grid.
void ComoTabelaDoAno(RecordWindowConfig &c);

// The older code tables' windows (CAE, parishes, legal natures, employers'
// associations): any user may change a stored record's code, Enter on the
// list grid moves on as Tab, and a letter key moves the list to the first
// code, in the order shown, at or after it; a clicked row is read again
// from the table, so that it shows what another workstation changed.
void ComoTabelaDeCodigos(RecordWindowConfig &c);

} // namespace frmTabelaAno
