#pragma once
// What the windows of the company-structure tables share (work places,
// analytic centres, cost centres, establishments, the places): a reference
// table of the working year with the code and designation above the tabs, the
// employees of the record on a tab of their own, and a delete refused while
// any row of the tables that refer to the record holds its key.
#include "forms/TabelaReferencia.h"

namespace frmTabEstrutura {

// The layer's configuration of `d` over the working year's connection, with
// "N/ Definida" for a record without designation unless `d` states its own. A
// table without fields of its own names the employees' tab as its first
// (pastaPrincipal).
RecordWindowConfig Configuracao(DefinicaoTabelaReferencia d);

// Places the list's columns (the key, the code, the fields' and the list's
// own) in the order of their keys in `ordem`, where the declarations' order is not the list's.
void OrdemLista(RecordWindowConfig &c, const QStringList &ordem);

// The keys of the sections', work places', establishments' and cost centres'
// windows: Enter moves on as Tab from every control (the list, the card's
// buttons, the employees' list and the notes too, whatever Shift or Ctrl),
// and on the card the move keys walk the employees while their tab shows,
// their keys on whether the list has rows or not.
void TeclasDaEstrutura(RecordWindowConfig &c);

// The card of the sections', work places' and establishments' windows: in a
// supervisor's code change, leaving the code box on any code a record has, the
// card's own included, is refused; a list's stored value no item has, the -1
// of nothing chosen included, is told at each reading.
void FichaDaEstrutura(RecordWindowConfig &c);

} // namespace frmTabEstrutura
