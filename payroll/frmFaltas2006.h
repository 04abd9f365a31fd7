#pragma once
// The day records of the employees in a processing period: absences
// (frmFaltas2006, "Faltas de Funcionários") and holidays (frmFerias2006,
// "Férias de Funcionários"), two configurations of one record window. The
// list face shows every day of the period (or of a free range of dates); the
// card shows one day of one employee (the code box holds his number) with
// his days of the period below it. Saving and deleting go through
// RegistoDias, which reads the period and slip locks inside its transaction.
// The card proposes the hours and the start of the day from the employee's
// schedule; "Calendário" marks absences over the period (frmMarcaDiasCal) or
// holidays on the month calendar (frmMarcaFerias), for the card's employee
// or, from the holidays' side bar, for a group. The card's flow is the day
// card's (frmFichaDia.h), which the journal of pay movements shares.
#include "RegistoDias.h"
#include "forms/RecordWindowConfig.h"

class clsFalta;
class clsPeriodo;
class RecordWindow;

namespace frmFaltas2006 {

inline constexpr const char *Classe = "frmFaltas2006";
// Saved views of the period list and of the employee's days.
inline constexpr int VistaLista = 1000;
inline constexpr int VistaDias = 1002;
// The absence map of the card and of the side bar.
inline constexpr int ListagemMapa = 20210;
// The configured listings of the window (Listagens.FormListagem).
inline constexpr int FormListagens = 4;

RecordWindowConfig Configuracao();
void Regista();

// The window's period (null when the window is no day window), and the
// employee loaded on the card (schedule, hours per day, slip lock).
clsPeriodo *Periodo(RecordWindow &w);
clsFalta *Funcionario(RecordWindow &w);
// The day table the window works on.
RegistoDias::Tabela Tabela(RecordWindow &w);
// "Seleccionar Período ou Datas" (datas false: periods only); true when accepted.
bool SeleccionaPeriodo(RecordWindow &w, bool datas);
// The period and the card's employee allow changes: the period active and
// open, the employee's normal slip of it not processed or closed.
bool PeriodoEditavel(RecordWindow &w);
// The card's "Calendário": absences over the period, holidays on the month calendar.
void Calendario(RecordWindow &w);
// The parameters of a listing run from the window: the employee's number and
// name (the card's or the list row's; on the card trimmed, or as the picker
// shows them), the period's days, the working year.
QVariantList ParametrosListagem(RecordWindow &w, bool comAno, bool aparados = true);

} // namespace frmFaltas2006

namespace frmFerias2006 {

inline constexpr const char *Classe = "frmFerias2006";
inline constexpr int VistaLista = 1001;
inline constexpr int VistaDias = 1003;
inline constexpr int ListagemMapa = 16250;
inline constexpr int FormListagens = 5;

RecordWindowConfig Configuracao();
void Regista();
// "Marcar Férias a Grupo": the month calendar for a group of employees, from
// the first day of the periods.
void MarcaFeriasGrupo(RecordWindow &w);

} // namespace frmFerias2006
