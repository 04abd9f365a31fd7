#pragma once
// The window of the older IRS tables (frmTabIRS: before July 2023, a rate per
// number of dependants): the reference-table layer on TabelaIRS with the
// number of holders on the card, the grid of the bracket lines the table
// reads (its own, or through Proc2018 those of the table the mapping names),
// the command that replaces those lines from a spreadsheet and the one that
// loads the official tables. Every write needs the tables right.
#include "forms/RecordWindowConfig.h"

class QWidget;
class RecordWindow;

namespace frmTabIRS {

inline constexpr const char *Classe = "frmTabIRS";
// The right that editing, deleting and importing the tables demands.
inline constexpr int DireitoTabelas = 35;

// The working year (the year object's, or the working date's).
int AnoDeTrabalho();

RecordWindowConfig Configuracao();
// "Importar Linhas de Folha de Cálculo" (and Ctrl with the right button on
// the caption "Taxas de IRS"): a saved card's lines from a sheet the user chooses.
void ImportaFolha(RecordWindow &w);
// "Importar Tabelas de IRS": the working year's yearly file, then the list read again.
void ImportaAnual(RecordWindow &w);
// The surtax band texts of table `id` in working year `ano` (2016, 2017; emptied otherwise).
void MostraSobretaxa(RecordWindow &w, int id, int ano);
void Regista();

} // namespace frmTabIRS
