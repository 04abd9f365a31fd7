#pragma once
// The window of the IRS withholding tables from July 2023 (frmTabIRS2S for
// working year 2023, frmTabIRS_2024 for later years): the reference-table
// layer on IRSMaster, a card of one table's situation with the grid of its
// bracket lines and the notes of the amounts the tables leave to the
// employer, and the list of every table of the year. The tables are only
// looked at here: they change through the side-bar command that loads the
// official editions (or a user's file of the same form), which needs the
// tables right.
#include "forms/RecordWindowConfig.h"

class ConfigBase;
class QWidget;
class RecordWindow;

namespace frmTabIRS2023 {

inline constexpr const char *Classe2023 = "frmTabIRS2S";
inline constexpr const char *Classe = "frmTabIRS_2024";

RecordWindowConfig Configuracao(bool segundoSemestre2023 = false);
// The side-bar command "Importar Tabelas de IRS" of this window: the import
// dialog (frmImportarIRS2S) on the window's connection, for the shipped
// editions or a file the user chooses; the list is read again when it closes.
void AbreImportacao(RecordWindow &w);
// The notes of the tab "Informações Gerais": the amounts the tables leave to
// the employer, and the IRS Jovem bands of the working year.
QString TextoInformacoes();
QString TextoIRSJovem(const ConfigBase &c);
void Regista();

} // namespace frmTabIRS2023
