#pragma once
// The absence-marking calendar of one employee over one processing period:
// the period's months in blocks of six weeks of day check boxes (two months,
// three when the period reaches a third), each day drawn with its company-calendar day,
// holiday and absence; a click marks or unmarks a day with the absence of
// the context's template, the day panel shows and edits a marked day's
// absence, the whole period can be marked or unmarked, and "Gravar
// Alterações" saves every change in one transaction.
#include "MarcacaoFaltas.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>

class clsFalta;
class clsPeriodo;
class DbConnection;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class CaixaHora;
class QToolButton;
class QVBoxLayout;

class frmMarcaDiasCal : public QDialog {
  Q_OBJECT
public:
  frmMarcaDiasCal(DbConnection &cn, clsPeriodo &periodo, clsFalta &falta, QWidget *parent = nullptr);
  ~frmMarcaDiasCal() override;

  // The right that lets a user mark absences, the absences window's own,
  // which opens the calendar only for a user who has it.
  static constexpr int Direito = 64;

  QString sNomeForm;
  QString NomePessoa;
  bool bOk = false;

  // A list of a table's rows, "code - description" keyed by id and ordered
  // by code, none chosen; empty when the database lacks the table.
  static void EncheLista(QComboBox *lista, DbConnection &cn, const char *tabela, const char *id, const char *codigo,
                         const char *descricao);

  // Lays out and loads the grid (done when the window is first shown).
  bool Iniciar();
  // The marking underneath (the day table the cells draw).
  MarcacaoFaltas &Marcacao() { return *marcacao_; }
  // The check box of a day cell (0 to 83 the two months, 84 on the third
  // month's); none past the cells there are.
  QCheckBox *CelulaDia(int indice) const;
  // The cell of a date of the period; none when the date is not in it.
  QCheckBox *Celula(const QDate &d) const;
  int DiaSeleccionado() const { return seleccionado_; }

  // Commands (the keys call them).
  void MarcaDia(int indice);
  void SeleccionaDia(int indice);
  void RegistaFalta();
  void RepoeDia();
  void ValoresDefeito();
  void MarcaPeriodo();
  void DesmarcaPeriodo();
  bool GravaFaltas();
  void CarregaCalendario();
  // A day cell drawn from its day record: caption, tooltip, colours, and
  // enabled (a tab stop) only inside the period.
  void MostraConfiguracaoDia(int indice);

  QLabel *lblInfoPessoa = nullptr, *lblPeriodo = nullptr, *EcrDataEsq = nullptr, *EcrDataDir = nullptr;
  QCheckBox *EcrAberto = nullptr, *EcrActivo = nullptr, *EcrRecibo = nullptr;
  QLabel *lblDescMes[3] = {}, *lblAno = nullptr;
  // The month blocks: each the month's name, its weekday headers and its six
  // weeks of day cells, Sunday to Saturday.
  QWidget *FrMes[3] = {};
  std::array<QLabel *, 7> CtrSem0{}, CtrSem1{};
  // The day cells: check boxes that never stay ticked (a click selects or
  // marks the day), 0 to 41 the first month, 42 to 83 the second.
  std::array<QCheckBox *, 84> CtrDay0{};
  // The third month's block (cells 84 to 125), built only for a period that
  // reaches a third month.
  std::array<QLabel *, 7> CtrSem2{};
  std::array<QCheckBox *, 42> CtrDay2{};
  QPushButton *botao[5] = {};
  QGroupBox *FrDados = nullptr, *frFalta = nullptr;
  QLabel *lblDia = nullptr, *lblFerias = nullptr, *lblParagem = nullptr;
  // The frame round the selected day's cell, behind it.
  QLabel *lblFundo = nullptr;
  QTabWidget *EcrTab = nullptr;
  QComboBox *EcrCombo0 = nullptr, *EcrCombo1 = nullptr;
  QCheckBox *EcrFlag[3] = {};
  QRadioButton *EcrOpt[2] = {};
  // The hours, a number in the year's value format.
  QDoubleSpinBox *EcrValor0 = nullptr;
  // The start, a time the tick box can leave empty (unticked: none).
  QTimeEdit *EcrHora0 = nullptr;
  QCheckBox *EcrHoraMarca = nullptr;
  CaixaHora *inicio_ = nullptr; // the two above
  QLineEdit *EcrTxt0 = nullptr;
  QToolButton *bt[3] = {};
  // The caller's progress bar (none: no progress shown): it follows the load
  // of the grid and the save, shown while they run and hidden after.
  QPointer<QProgressBar> barra;

protected:
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;
  void showEvent(QShowEvent *e) override;

private:
  // A month block (0, 1 or 2) built into the months' column.
  void criaBloco(int bloco);
  int indiceDe(const QObject *o) const;
  void criaPainel(QWidget *pai);
  // Every cell drawn again; `passo` after each one (the load's progress).
  void MostraTodosDias(const std::function<void()> &passo = {});
  // The caller's bar: its maximum grows by `mais`, its value by `passos`.
  void avancaBarra(int mais, int passos);
  void MostraCabecalhos();
  void MostraFalta(int indice);
  void MostraFundo(int indice);
  void ActivaHoras();
  void ActivaBotoesDia();
  void poeInicio(const QString &hora);
  void EstadoAlteracao(bool alterado);
  bool leTipo(DiaMarcacao &d) const;
  void fecha();

  DbConnection &cn_;
  clsPeriodo &periodo_;
  clsFalta &falta_;
  std::unique_ptr<MarcacaoFaltas> marcacao_;
  QVBoxLayout *meses_ = nullptr; // the month blocks, one under the other
  int seleccionado_ = -1;
  bool pronto_ = false;
  bool redesenho_ = false; // the cells being laid out again: a focus moved by it selects nothing
  bool iniciado_ = false;
  bool alterado_ = false;
};
