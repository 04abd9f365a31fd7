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
// or, from the holidays' side bar, for a group.
#include "RegistoDias.h"
#include "forms/RecordWindowConfig.h"

class clsFalta;
class clsPeriodo;
class DbConnection;
class QDate;
class QBoxLayout;
class QComboBox;
class QEvent;
class QDateEdit;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;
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
// name (the card's or the list row's), the period's days, the working year.
QVariantList ParametrosListagem(RecordWindow &w, bool comAno);

// The controls a day card's screen mode switches besides the frame's own
// (null: the card has none).
struct ControlosEcra {
  QWidget *pessoa = nullptr;       // the employee picker
  QPushButton *escolhe = nullptr;  // its confirm button, btSel_0
  QDateEdit *data = nullptr;       // the day
  QPushButton *verifica = nullptr; // the day's check, btSel_1
  QLineEdit *verData = nullptr;    // the day as text while it cannot change
  QPushButton *calendario = nullptr, *mudaPeriodo = nullptr, *nova = nullptr;
};
// What a day card keeps of its flow, the absences' and the pay movements journal's alike: the employee
// picker and its confirm button, the day and its check, the day as text while it cannot change, the period's
// and the new record's buttons, and where the flow stands.
struct FichaDia {
  Controlo<QComboBox> pessoa;                          // EcrCodigo
  Controlo<QDateEdit> data;                            // EcrData_0
  QPushButton *escolhe = nullptr, *verifica = nullptr; // btSel_0, btSel_1
  QPushButton *nova = nullptr, *mudaPeriodo = nullptr;
  QLineEdit *verData = nullptr; // the date as text while it cannot change
  int ecra = -1;                // the card's screen mode, 0 to 5 (-1: none yet)
  qint64 mostrado = 0;          // the employee the picker keeps showing while the card is emptied
  bool aPreparar = false;       // a new record being prepared: the frame's modes on the way apply nothing
  bool naFicha = false;         // the card face was entered (its opening steps ran)
  // The controls the screen modes switch (AplicaModoEcra); the card adds its calendar where it has one.
  ControlosEcra Controlos(const RecordWindow &w) const;
};
// A day card's screen modes: 0 opened with no employee, 1 a stored record
// shown, 2 edited, 3 an employee chosen with no record on the card, 4 a new
// record waiting for its date to be checked, 5 a record opened for a checked
// date. `pessoa`: an employee is loaded; `livre`: the period and his slip
// allow changes. The absences and the pay movements journal share them.
void AplicaModoEcra(RecordWindow &w, int modo, const ControlosEcra &c, bool pessoa, bool livre);
// The day a day card's date names, checked against the period: outside it the
// clerk is told (under `legenda`) and the date goes back to the period's first
// day, focused. True when the day lies in the period.
bool DiaNoPeriodo(RecordWindow &w, QDateEdit *data, const clsPeriodo &p, const QString &legenda);
// The first record (lowest id) of the employee on a day in a day table; 0 when none.
qint64 PrimeiroDoDia(DbConnection &cn, const QString &tabela, const QString &colunaId, const QString &colunaData,
                     qint64 idPessoa, const QDate &dia);
// A day card's record opened for its checked date: the first tab shown, `primeiro`
// focused; the text of the card's info label ("NOVA" or "EDIÇÃO").
QString AbreNoDia(RecordWindow &w, QWidget *primeiro);
// The employee picker of a day card showing the employee `id` (0: none), without its own events.
void MostraPessoa(RecordWindow &w, const Controlo<QComboBox> &pessoa, qint64 id);
// The employee picker in the place of the frame's code box (hidden, holding
// his number), with its confirm button btSel_0 beside it.
QPushButton *BotaoPessoa(RecordWindow &w, QComboBox *pessoa);
// A focus change the clerk made (not a message, a list or the menu over the window).
bool FocoDoUtilizador(const QEvent *ev);
// A row for a day card's own buttons, under the frame's six, and a button added to it.
QBoxLayout *LinhaBotoes(RecordWindow &w);
QPushButton *BotaoNaLinha(RecordWindow &w, QBoxLayout *linha, const QString &nome, const QString &texto);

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
