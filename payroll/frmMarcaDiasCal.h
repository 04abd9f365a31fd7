#pragma once
// The absence-marking calendar of one employee over one processing period:
// the period's months as grids of six weeks (two months, three when the
// period reaches a third), each day drawn with its company-calendar day,
// holiday and absence; a click marks or unmarks a day with the absence of
// the context's template, the day panel shows and edits a marked day's
// absence, the whole period can be marked or unmarked, and "Gravar
// Alterações" saves every change in one transaction.
#include "MarcacaoFaltas.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class clsFalta;
class clsPeriodo;
class DbConnection;
class LayoutGrid;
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
  // The marking underneath (the day table the grids draw).
  MarcacaoFaltas &Marcacao() { return *marcacao_; }
  // The cell of a date of the period: its grid, row and column; false when none.
  bool Celula(const QDate &d, LayoutGrid **grelha, int *linha, int *coluna) const;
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

  QLabel *lblInfoPessoa = nullptr, *lblPeriodo = nullptr, *EcrDataEsq = nullptr, *EcrDataDir = nullptr;
  QCheckBox *EcrAberto = nullptr, *EcrActivo = nullptr, *EcrRecibo = nullptr;
  QLabel *lblDescMes[3] = {}, *lblAno = nullptr;
  LayoutGrid *CtrDay[3] = {};
  QPushButton *botao[5] = {};
  QGroupBox *FrDados = nullptr, *frFalta = nullptr;
  QLabel *lblDia = nullptr, *lblFerias = nullptr, *lblParagem = nullptr;
  // The frame drawn round the selected day's cell.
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
  void criaGrelhas(QWidget *pai);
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
  int seleccionado_ = -1;
  bool pronto_ = false;
  bool redesenho_ = false; // the cells being written again: the current cell moves nothing
  bool iniciado_ = false;
  bool alterado_ = false;
};
