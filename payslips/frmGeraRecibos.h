#pragma once
// The pay-run dialog: the processing periods of the working year with their
// slips counted by state, the choice of a period (or the whole year) for the
// pay-slip window, and the Generate and Redo runs of the period in the current
// row. Three frames share one place: the list, the Generate options and the
// Redo options. The dialog keeps its own connection to the year database; the
// runs (ExecucaoRecibos) open their transaction on it after every question
// has been answered.
//
// Besides choosing and running, the list is where a clerk closes the period
// of the current row (frmFechaPeriodo): it is the window that lists the
// period's slips.
#include "clsDadosGerarRecibos.h"
#include "clsDadosRefazerRecibos.h"
#include "payroll/clsPeriodo.h"

#include <QDialog>
#include <QString>
#include <memory>

class DbConnection;
class LayoutGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class QRadioButton;
struct ResultadoExecucao;

class frmGeraRecibos : public QDialog {
  Q_OBJECT
public:
  explicit frmGeraRecibos(QWidget *parent = nullptr);
  ~frmGeraRecibos() override;

  // Registers the class with the window registry. Opened by a command, the
  // dialog is titled "Período de Processamento" and starts on the period of
  // the working date's month.
  static void Regista();

  // Set by the opener before showing, read after.
  int myPeriodo = -1;
  QString myCaption;
  bool ok = false;
  bool Todos = false;

  // Cost-centre reclassification mode: starts as the installation's.
  bool Custos() const { return m_custos; }
  void setCustos(bool v) { m_custos = v; }

  // What the runs and the opener use.
  DbConnection *AdoCn() const { return m_cn.get(); }
  LayoutGrid *Grelha() const { return GridEX1; }
  const clsPeriodo &Periodo() const { return m_periodo; }
  const clsDadosGerarRecibos &DadosGerar() const { return m_gerar; }
  const clsDadosRefazerRecibos &DadosRefazer() const { return m_refazer; }

  // Opens the connection and loads the list (the first showing does it).
  bool Carrega();
  // Reads the list again; the cursor on myPeriodo, else on the first row.
  bool CarregaPeriodos();
  void MostraProgresso(bool mostra, int minimo = 0, int maximo = 0);
  // The text of a column of the current row; empty when it cannot be read.
  QString ValorColuna(const QString &coluna) const;
  int ValorNumero(const QString &coluna) const;

  bool EscolhePeriodo();
  bool PodeRefazer();
  void IniciaGerar();
  void IniciaRefazer();
  void LerOpcoesGerar();
  void LerOpcoesRefazer();
  void GerarRecibos(const clsDadosGerarRecibos &opcoes);
  void RefazerRecibos();
  bool repetePremios(const QString &falha);

  // The list's own command besides the runs: closing the period of the
  // current row.

  // The frame shown: 0 list, 1 Generate, 2 Redo.
  int MolduraVisivel() const;

protected:
  void showEvent(QShowEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *obj, QEvent *e) override;

private:
  void criaLista();
  void criaGerar();
  void criaRefazer();
  void mostraMoldura(int indice);
  void aplicaTeclas();
  bool copiaPeriodo();
  QString textoPeriodo() const;
  void carregaCodigos();
  void optPessoaGerar();
  void optDataGerar();
  void optTipoRecibo();
  void saiPessoaGerar();
  void optPessoaRefazer();
  void optReciboRefazer();
  void optDataRefazer();
  void saiPessoaRefazer();
  void saiReciboRefazer();
  void okGerar();
  void okRefazer();
  void posicionaEm(int numPeriodo);
  QPushButton *cancelarVisivel() const;

  std::unique_ptr<DbConnection> m_cn;
  clsPeriodo m_periodo;
  clsDadosGerarRecibos m_gerar;
  clsDadosRefazerRecibos m_refazer;
  bool m_custos;
  bool m_carregada = false;
  bool m_listaCarregada = false;

  QFrame *FrDados[3];
  QStackedLayout *m_faces = nullptr;
  QLabel *lblTitulo;
  LayoutGrid *GridEX1;
  QFrame *frBar;
  QProgressBar *Bar;
  QPushButton *botao[11] = {};

  QLabel *lblGera;
  QRadioButton *EcrOptPessoa[2];
  QLineEdit *EcrPessoa[2];
  QLabel *lblPessoa;
  QRadioButton *EcrOptData[2];
  QDateEdit *EcrDataGera;
  QRadioButton *OptTipoRec[2];
  QLineEdit *TxtRecibo;
  QComboBox *ComboRem;
  QComboBox *ComboExtra[4];
  QCheckBox *FlagGera;

  QLabel *lblRefaz;
  QRadioButton *OptPessoa[2];
  QLineEdit *EcrTxtPessoa[2];
  QLabel *lblRefazPessoa;
  QRadioButton *OptRecibo[2];
  QLineEdit *EcrTxtRec[2];
  QLabel *lblRefazRec;
  QRadioButton *EcrOptDataR[2];
  QDateEdit *EcrdataRefaz;
  QLabel *lblFuncAct;
};
