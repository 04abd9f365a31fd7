#pragma once
// The reclassified pay-slip window (frmReclass2005, "Reclassificação de
// Recibos"): a record window over the reclassified slip headers
// (RecibosReclass) of one processing period at a time, chosen in the period
// picker with its slip counts (frmPeriodoReclass) when the window opens and
// from the side bar. The list shows the period's slips; the card shows one
// slip, found by its employee's number in the code box, with the employee's
// parameters and pay data, and its lines (Reclassificado) edited in place in
// the grid of the tab "Reclassificação": a pay code, cost centre or analytic
// centre chosen in the cell's list brings its data, new days, hours or unit
// value recompute the line's hours or days and its value. Insert and Delete
// add and remove rows. Gravar refuses a line whose days or hours have the
// opposite sign of its value, naming it, and otherwise writes the header (a
// new slip numbered from the counter), and the lines in one transaction.
// Slips that are processed or closed, or of a closed period, are not changed.
#include "forms/RecordWindowConfig.h"
#include "platform/grid/GridValueList.h"

#include <QFont>
#include <QIcon>

class DbConnection;
class RecordWindow;
class clsPeriodo;

namespace frmReclass2005 {

inline constexpr const char *Classe = "frmReclass2005";
// The right of the reclassified slips: opening the window and writing them.
inline constexpr int DireitoReclassificacao = 70;
// Column keys of the line grid: the column's number as text, "1" to "30".
enum Coluna {
  IdRecl = 1,
  IdRec,
  NumRec,
  IdP,
  CodP,
  IdRem,
  ValBase,
  ValUnit,
  ValRef,
  DivRem,
  CoefRem,
  ValorRem,
  EditUni,
  EditHoras,
  EditDias,
  Codigo,
  Remuneracao,
  IdCC,
  CodCC,
  DescCC,
  IdCat,
  CodCat,
  Dias,
  Horas,
  Unitario,
  Global,
  Registo,
  Utilizador,
  Data,
  Linha
};
QString Chave(Coluna c);

RecordWindowConfig Configuracao();
void Regista();

// The line grid's cells of the code, the designation and the cost centre,
// shown in the small text style (FonteTexto) while the slip is not closed.
bool ColunaDeTexto(Coluna c);
QFont FonteTexto();

// The pictures of a slip's states (0 open, 1 processed, 2 closed; none for another value).
QIcon ImagemEstado(int estado);

// The window's period (what the picker chose) and a new choice of it.
const clsPeriodo *Periodo(const RecordWindow &w);
void SeleccionarPeriodo(RecordWindow &w);

} // namespace frmReclass2005
