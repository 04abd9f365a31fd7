#pragma once
// The processing-year register (window frm2004GabAnos): the current company's
// rows of the main database's table AnosInfo on the record-window frame, one
// row per year with its state, currency, formats and the year's database. The
// working year's card also shows the slip and legal values of the working
// year's payroll configuration and saves them with the row. The side bar
// registers the year's database ("Registar Base Dados").
#include "RegrasAnos.h"
#include "forms/RecordWindowConfig.h"

#include <QString>

class QWidget;
class RecordWindow;

namespace frm2004GabAnos {

// The window's class name in the registry of windows (the menu's name).
inline constexpr const char *Classe = "frm2004GabAnos";

// The configuration for the current company (ClsAppContexto::EmpresaID).
RecordWindowConfig Configuracao();
// A new, not yet shown, processing-year window.
RecordWindow *Cria(QWidget *pai);
// Registers the window under its class name (once).
void Regista();

// A year code as stored and looked up: four digits ("25" -> "0025"); empty
// for a text without a year (blank, not a number, or 0).
inline QString CodigoAno(const QString &texto) {
  return RegrasAnos::CodigoAno(texto);
}

// The list's columns (the companies' years tab shows the same).
QVector<GridColumn> ColunasLista();

// Texts of the window's notices.
QString TextoGravarPrimeiro();
inline QString TextoAnoRepetido(const QString &ano) {
  return RegrasAnos::TextoAnoRepetido(ano);
}

} // namespace frm2004GabAnos
