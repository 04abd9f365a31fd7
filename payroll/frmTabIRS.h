#pragma once
// The window of the older IRS tables (frmTabIRS: before July 2023, a rate per
// number of dependants): the reference-table layer on TabelaIRS with the
// number of holders on the card, the grid of the bracket lines the table
// reads (its own, or through Proc2018 those of the table the mapping names),
// the command that replaces those lines from a spreadsheet and the one that
// loads the official tables. Every write needs the tables right.
#include "shell/RecordWindowConfig.h"

class QWidget;
class RecordWindow;

namespace frmTabIRS {

inline constexpr const char *Classe = "frmTabIRS";

RecordWindowConfig Configuracao();
// "Importar Linhas de Folha de Cálculo": a saved card's lines from a sheet the user chooses.
void ImportaFolha(RecordWindow &w);
void Regista();

} // namespace frmTabIRS
