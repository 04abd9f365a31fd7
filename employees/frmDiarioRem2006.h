#pragma once
// "Diário de Remunerações": the pay movements of a period. The list face shows
// the period's movements of every employee; the card shows one movement, its
// code box the employee's number (an employee holds many movements: the card
// shows the list row's own). Saving and deleting go through MovimentosDiario,
// which refuses the movements of an employee whose normal slip of the period
// is processed or closed. The staff menu's entry (right 82) opens it; the
// older screen of the same journal (frmDiarioRem) is reachable from the
// window registry only.
#include "forms/RecordWindowConfig.h"

#include <QVariantList>

class clsPeriodo;
class RecordWindow;

namespace frmDiarioRem2006 {

inline constexpr const char *Classe = "frmDiarioRem2006";
// The older screen of the same journal: no menu opens it, the window registry does.
inline constexpr const char *ClasseAntiga = "frmDiarioRem";
inline constexpr const char *Titulo = "Diário de Remunerações";
// Saved views of the period list.
inline constexpr int VistaLista = 6300;
// The movement listing and the employee's extract, run by number; the
// listings users attach to the journal are those of form FormListagens.
inline constexpr int ListagemMovimentos = 20210;
// The older screen's movement listing.
inline constexpr int ListagemMovimentosAntiga = 20710;
inline constexpr int ExtractoMovimentos = 20720;
inline constexpr int FormListagens = 6;
// Saved views of the employee's list on the card.
inline constexpr int VistaFuncionario = 6301;

RecordWindowConfig Configuracao();
// The older screen: the same store and card, its day typed as "dd-MM-yyyy",
// one movement per employee and day, an hours movement needing its hours, a
// day movement written with quantity 0, and any processed or closed slip of
// the period locking the delete.
RecordWindowConfig ConfiguracaoAntiga();
// Both screens in the window registry.
void Regista();

// The window's period (null when the window is no journal).
clsPeriodo *Periodo(RecordWindow &w);
// The period or free range shown from now on: the list is read again.
void MudaPeriodo(RecordWindow &w);
// The parameters a listing of the journal is given: the period's (or free
// range's) first and last day, after the employee's number and name for the
// attached listings (the card's employee, or the list's current row) and then
// the working year's first and last day.
QVariantList ParametrosListagem(RecordWindow &w, int numero);
// "Seleccionar Período ou Datas": the dialog on the window's period; true when accepted.
bool EscolhePeriodo(RecordWindow &w, bool datas);

} // namespace frmDiarioRem2006
