#pragma once
// "Diário de Remunerações": the pay movements of a period. The list face shows
// the period's movements of every employee; the card shows one movement, its
// code box the employee's number (an employee holds many movements: the card
// shows the list row's own). Saving and deleting go through MovimentosDiario,
// which refuses the movements of an employee whose normal slip of the period
// is processed or closed. The staff menu's entry (right 82) opens it; the
// older screen of the same journal (frmDiarioRem) is reachable from the
// window registry only.
#include "shell/RecordWindowConfig.h"

class clsPeriodo;
class RecordWindow;

namespace frmDiarioRem2006 {

inline constexpr const char *Classe = "frmDiarioRem2006";
// The older screen of the same journal: no menu opens it, the window registry does.
inline constexpr const char *ClasseAntiga = "frmDiarioRem";
inline constexpr const char *Titulo = "Diário de Remunerações";
// Saved views of the period list.
inline constexpr int VistaLista = 6300;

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
// "Seleccionar Período ou Datas": the dialog on the window's period; true when accepted.
bool EscolhePeriodo(RecordWindow &w, bool datas);

} // namespace frmDiarioRem2006
