#pragma once
// The staff census windows, one design in three configurations: the Quadro de
// Pessoal before 2010 (frmQPessoal), and the annex A worker pool of the
// Relatório Único under the 2010 rules (frmQPBolsa) and the later ones
// (frmQPBolsa12). Each window has its own connection to the year database:
// it prepares the census company row, calculates the census of the chosen
// period, writes the Quadro de Pessoal file or the worker pool, starts the
// outside exporter and runs the census listings.
#include "CensoCalculo.h"

#include <QPointer>
#include <QVector>
#include <QWidget>
#include <memory>

class DbConnection;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;
class QVBoxLayout;

// What sets the three windows apart.
struct ConfigCenso {
  const char *classe;
  const char *titulo;
  Censo::Regras regras;
  const char *botoes[5];
  const char *capaBloqueada;
};

class frmQPessoal : public QWidget {
  Q_OBJECT
public:
  // cn: the window's own connection to the year database, open.
  frmQPessoal(const ConfigCenso &cfg, std::unique_ptr<DbConnection> cn, QWidget *parent = nullptr);
  ~frmQPessoal() override;

  // The three configurations, and their registration with the window registry.
  static const ConfigCenso &Configuracao(const QString &classe);
  static void Regista();

  // The deferred preparation (run by the timer 500 ms after the load).
  void PrepararDados();
  bool Bloqueada() const { return bloqueada_; }
  bool Alterado() const { return alterado_; }

  // The window's operations, as its buttons run them.
  void CarregarDadosEmpresa();
  void CarregarSede();
  bool GravarDadosEmpresa();
  void LerConcelhoDistrito();
  // ask: ask the question first; the answer comes back in it.
  bool CalcularDados(bool &ask);
  void CriarFicheirosQP();
  void ExportarBolsaTrabalhadores();
  void ExecutarExportadorRU();
  void AbrirListagemQP();
  // The period list: the periods that have pay slips, read again at every activation.
  void CarregarPeriodos();

  // The folder the exporter lies in and the CSV file is proposed in (the program's).
  QString pastaPrograma;
  QString NomeCSV() const { return nomeCsv_; }

protected:
  void changeEvent(QEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void vigia(QObject *raiz);
  // The progress area's two bars, as a run reports to them.
  Censo::Progresso progresso();
  void MontarEcra();
  // The natural size centred in the main window's area, or the window maximised.
  void AjustarTamanho();
  // The screen's blocks, in the order they are built (the tab order follows it).
  void MontarBarra(QVBoxLayout *raiz);
  void MontarTitulo(QVBoxLayout *raiz);
  int MontarEmpresa(QGridLayout *g);
  void MontarValoresListas(QGridLayout *g, int &linha);
  void MontarReferencia(QGridLayout *g);
  void MontarExecucao(QGridLayout *g);
  void MontarBotoes(QVBoxLayout *raiz, QHBoxLayout *baixo);
  void poeFechar();
  void LigarBotoes();
  void GuardarDados();
  void MarcarAlteracao();
  void ReporEcra();
  void mensagem(const QString &texto, int tipo = 1);
  bool bolsa() const { return Censo::ehBolsa(cfg_.regras); }

  const ConfigCenso &cfg_;
  std::unique_ptr<DbConnection> cn_;
  bool carregado_ = false, alterado_ = false, bloqueada_ = false;
  QString nomeCsv_;
  QSize natural_; // what the toolbar, the title and the data form ask, the form shown

  QToolBar *TBar;
  QLabel *lblTitulo, *Label2, *lblDistrito, *lblConcelho;
  QFrame *FrForm, *frTapa, *FrRef, *frExecute, *frImp;
  QVector<QLineEdit *> EcrTxt;
  QVector<QDoubleSpinBox *> EcrValor;
  QVector<QComboBox *> cvCombo;
  QComboBox *EcrCombo, *ComboListagens;
  QDateEdit *DTEmi;
  QCheckBox *chkCalculos;
  QLineEdit *EcrNTrab;
  QLabel *lblOper, *lblMsg, *lblEstab, *lblIRCT, *lblTrab;
  QProgressBar *TarefaBar, *Barra;
  QVector<QPushButton *> botao;
  QWidget *lugarFechar, *lugarFecharCapa; // where Close stands: the column's foot, or under the cover
  QTimer *Timer1;
};
