#pragma once
// The month calendar of holidays (frmMarcaFerias): two consecutive months of
// the processing year as grids of day cells, each painted by what is
// recorded on it, where days are marked and unmarked with a click and saved
// with "&Gravar". One window for every use: an employee's holidays or plan
// (ModoUso 0 or 1 with the employee in objFerias), the holidays or plan of a
// group of employees (no employee: the group frame filters, ticks and
// confirms them), and the company calendar (ModoUso 2).
#include "CalendarioFerias.h"
#include "RegistoDias.h"

#include <QDialog>
#include <memory>

class clsFalta;
class clsPeriodo;
class DbConnection;
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;

class frmMarcaFerias : public QDialog {
  Q_OBJECT
public:
  frmMarcaFerias(DbConnection &cn, clsPeriodo &periodo, clsFalta &pessoa, QWidget *parent = nullptr);
  ~frmMarcaFerias() override;

  int ModoUso = 0;
  bool SemControlo = false;
  bool bOk = false;
  QDate DataEntrada;

  // Applies the mode and loads the year (done when the window is first shown).
  bool Iniciar();
  CalendarioFerias &Calendario() { return *cal_; }
  // The cell showing a date: its grid (0, 1) and index (0 to 41); false when not shown.
  bool Celula(const QDate &d, int *grelha, int *indice) const;
  void ClickDias(int grelha, int indice);
  bool Grava();
  void CarregaDados();
  void MostraGrupo(bool confirmacao);
  void AplicaFiltro();
  bool ValidaGrupo();
  bool GravaGrupo();
  void VoltaCalendario();
  QString NomeTabelaGrupo() const { return tabela_; }

  QCheckBox *CtrDay[2][42] = {};
  QLabel *lblDescMes[2] = {}, *lblAno = nullptr, *lblInfoPessoa = nullptr, *NDias = nullptr, *lblControlo = nullptr;
  QScrollBar *ScrollMeses = nullptr;
  QPushButton *Botao[9] = {};    // Gravar, Fechar, Anular, next, previous, group, back, filter, confirm
  QPushButton *btHelp = nullptr; // the help topic of the use
  QGroupBox *FrHoras = nullptr;
  QRadioButton *EcrOpt[2] = {};
  QDoubleSpinBox *EcrValor[3] = {}; // hours (the quantity format), year referred to, year processed in
  QCheckBox *FlagCtrRecibos = nullptr;
  QFrame *frBase = nullptr, *frGrupo = nullptr, *frFiltro = nullptr;
  QLabel *lblInfoGrupo = nullptr;
  QLineEdit *EcrInf[6] = {}, *EcrSup[6] = {};
  QCheckBox *EcrFlag[5] = {};
  QTableWidget *GridTemp = nullptr;
  QPushButton *btSel[2] = {};
  QProgressBar *Barra = nullptr;

signals:
  void OnGravar();

protected:
  void showEvent(QShowEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  // The window's own keys reach it before the control that has the focus.
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void criaCalendario();
  void criaGrupo();
  void DesenhaMeses();
  void FazMesFerias(int grelha, const QDate &primeiro);
  void PintaDias();
  void PintaDia(QCheckBox *c, const CalendarioFerias::Dia &d);
  void EstadoBotoes(int estado);
  void CarregaGrelha();
  void seleccionaTudo(bool marca);
  // The ticks of the group's grid can be changed (the selection view) or not (the confirmation view).
  void defineGrelhaEditavel(bool editavel);
  QString titulo() const;
  int topicoAjuda() const;

  DbConnection &cn_;
  clsPeriodo &periodo_;
  clsFalta &pessoa_;
  std::unique_ptr<CalendarioFerias> cal_;
  bool bloqueados_[84] = {};
  bool iniciado_ = false;
  bool grupoIniciado_ = false, tabelaCriada_ = false;
  QString tabela_;
  bool enchendo_ = false;
  bool grelhaEditavel_ = true;
};
