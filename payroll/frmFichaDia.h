#pragma once
// The day card of the day windows: the absences and holidays (frmFaltas2006,
// frmFerias2006) and the pay movements journal (frmDiarioRem2006). The clerk
// chooses an employee in the picker that stands in the place of the frame's
// code box and confirms him (btSel_0), types the day and checks it against the
// period (btSel_1), and the card opens that day's first record of his or a new
// one on it. Six screen modes switch the card's controls as the flow goes;
// "Mudar o Período", the new record of the same day and the window's own
// button sit in a row under the frame's six. A window gives the card its table,
// its texts and its own steps (Definicao, Passos); its fields, its saving and
// its lists stay its own.
#include "forms/RecordWindowConfig.h"
#include "payroll/clsPeriodo.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class RecordWindow;

class FichaDia {
public:
  // What differs between the windows' cards.
  struct Definicao {
    // Where the employee's first record of a day is looked up.
    QString tabela, colunaId, colunaData;
    // The caption of the notice of a day outside the period.
    QString legendaDia;
    // The caption of "Funcionário não seleccionado.", and the notice (text and
    // caption) of an employee whose slip of the period is processed.
    QString tituloSemPessoa, textoRecibo, tituloRecibo;
    // The picker entered: the screen mode and the info the emptied card
    // takes, and whether the frame's modes on the way apply.
    int modoSemPessoa = 0;
    QString infoSemPessoa;
    bool limpaComModos = true;
    // The employee confirmed: his new record on the card's day (else the
    // period's first day), the info the card then shows (none: left as it
    // was), and his first record put on the card from his list.
    bool mantemDia = true;
    std::optional<QString> infoEscolhido;
    bool mostraPrimeiro = false;
    // The window's own moves of the focus into the picker empty the card too.
    bool focoDaJanela = true;
  };
  // The employee's period and slip: his records may change; his slip is processed.
  struct Situacao {
    bool livre = false, processado = false;
  };
  // The window's own steps in the card's flow (each may be left empty).
  struct Passos {
    // The employee loaded on the card (0: none), and the one confirmed in the picker loaded.
    std::function<qint64()> pessoa;
    std::function<void(RecordWindow &, qint64)> carrega;
    // Before the picker empties the card for a new choice.
    std::function<void(RecordWindow &)> larga;
    std::function<Situacao(RecordWindow &)> situacao;
    // After the screen mode switched the card's controls: the window's own.
    std::function<void(RecordWindow &, const Situacao &)> aplicado;
    // The stored record `id` on the card; false when it cannot be shown.
    std::function<bool(RecordWindow &, qint64)> mostra;
    // The window set the card's day; a new record prepared on it.
    std::function<void(RecordWindow &, const QDate &)> diaPosto, novo;
    // The day's check: before the day is checked against the period (false
    // stops it), and the questions about the day after (false: the day focused).
    std::function<bool(RecordWindow &)> antesDoDia;
    std::function<bool(RecordWindow &, const QDate &)> perguntas;
    // An edit the frame reports that is the day still to be checked (the card then waits for the check).
    std::function<bool(RecordWindow &)> diaPorConfirmar;
    // The frame's mode seen, after the card's screen mode followed it.
    std::function<void(RecordWindow &, EstadoFicha::Modo)> modo;
    // The card just entered, before it is emptied for the employee to confirm.
    std::function<void(RecordWindow &)> entrada;
  };
  // The buttons of the card's row: the window's own (btImp), "Mudar o
  // Período" and its name, "Calendário" (botao_6) and the new record of the
  // same day (btNova; none without a text).
  struct Botoes {
    QString proprio, nomePeriodo;
    bool calendario = false;
    QString nova;
  };

  FichaDia();
  Definicao conf;
  Passos passos;
  clsPeriodo periodo;                                  // the period (or free range of dates) the window works on
  Controlo<QComboBox> pessoa;                          // EcrCodigo
  Controlo<QDateEdit> data;                            // EcrData_0
  Controlo<QComboBox> primeiro;                        // the field focused when a record opens on its day
  QPushButton *escolhe = nullptr, *verifica = nullptr; // btSel_0, btSel_1
  QPushButton *nova = nullptr, *mudaPeriodo = nullptr, *calendario = nullptr;
  QLineEdit *verData = nullptr; // the day as text while it cannot change
  QLabel *info = nullptr;       // what the card shows: "Consulta", "NOVA", "EDIÇÃO", "-x-"
  int ecra = -1;                // the card's screen mode, 0 to 5 (-1: none yet)
  qint64 mostrado = 0;          // the employee the picker keeps showing while the card is emptied
  bool aPreparar = false;       // a new record being prepared: the frame's modes on the way apply nothing
  bool naFicha = false;         // the card face was entered (its opening steps ran)

  // The picker in the place of the frame's code box with its confirm button;
  // the day's check button in `pai`, and the day as text there.
  void preparaPessoa(RecordWindow &w);
  QPushButton *criaVerifica(RecordWindow &w, QWidget *pai, const QString &dica);
  QLineEdit *criaVerData(QWidget *pai);
  // The card's row of buttons; the window's own one returned.
  QPushButton *criaBotoes(RecordWindow &w, const Botoes &b);

  // The card's day: the box's date (null for none).
  QDate dia(const RecordWindow &w) const;
  void poeInfo(const QString &texto);
  void mostraPessoa(RecordWindow &w, qint64 id);
  qint64 primeiroDoDia(RecordWindow &w, qint64 idPessoa, const QDate &d) const;
  // The controls as the screen mode says, and a new screen mode.
  void aplicaEcra(RecordWindow &w);
  void mudaEcra(RecordWindow &w, int modo);
  // The card's day set by the window, not by the clerk.
  void poeDia(RecordWindow &w, const QDate &d);
  // A new record of the confirmed employee on `d` (or the period's first day).
  void novo(RecordWindow &w, const QDate &d);
  // The record on the card opened for change ("EDIÇÃO") or new ("NOVA").
  void abre(RecordWindow &w);

  // The clerk's steps.
  void entra(RecordWindow &w);
  void limpa(RecordWindow &w);
  void escolhePessoa(RecordWindow &w);
  void verificaDia(RecordWindow &w);
  void dataMudou(RecordWindow &w);
  void anula(RecordWindow &w);
  void novoNoDia(RecordWindow &w);
  void novoNoMesmoDia(RecordWindow &w);
  // The frame's hooks: its mode set, its buttons set.
  void modoDefinido(RecordWindow &w, EstadoFicha::Modo m);
  void botoesDefinidos(RecordWindow &w);
};

namespace frmFichaDia {
// A focus change the clerk made (not a message, a list or the menu over the window).
bool FocoDoUtilizador(const QEvent *ev);
// A row for a day card's own buttons, under the frame's six, and a button added to it.
QBoxLayout *LinhaBotoes(RecordWindow &w);
QPushButton *BotaoNaLinha(RecordWindow &w, QBoxLayout *linha, const QString &nome, const QString &texto);
} // namespace frmFichaDia
