#pragma once
// The pay-slip window: the slips of one processing period (or of the whole
// working year) in a list, and the slip card with its computed lines and
// summary, its remuneration and discount input lines (two declared line grids,
// edited cell by cell through the window's rules and handed whole to the
// slip's save, which writes them back in its transaction), its state and the commands of the pay run on it:
// process the slip or the period's open slips, annul, close a slip, hand an
// open slip to another employee, choose, close and reopen the period, and
// run the listings configured for the window.
//
// It is a configuration of the record-window framework (Recibos, code
// NumRecibo); what the framework does not know lives in the window's part
// PainelRecibos, found with RecordWindow::Parte.
#include "LinhasRecibo.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindowConfig.h"
#include "payroll/clsCalculo.h"
#include "payroll/clsPeriodo.h"
#include "platform/grid/GridValueList.h"
#include "platform/sys/Money.h"

#include <QObject>
#include <QVariant>
#include <functional>

class DbConnection;
class LayoutGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RecordWindow;

namespace frmRecibos {

RecordWindowConfig Configuracao();
void Regista();

// Columns of the remuneration lines, by position (the grid's keys are these
// numbers as text).
enum ColunaRemuneracao {
  RIdLinha = 1,
  RIdRecibo,
  RNumRecibo,
  RIdPessoa,
  RCodPessoa,
  RIdCodigo,
  RCodigo,
  RDesignacao,
  RTipo,
  RValBase,
  RValUnit,
  RValRef,
  RUnidade,
  RDias,
  RHoras,
  RUnitario,
  RGlobal,
  RCoeficiente,
  RDescontar,
  RRegisto,
  RUtilizador,
  RData,
  REst, // 1: a line read from the slip
  RAlt, // 1: a line changed in the grid
  REditHoras,
  REditDias,
  RLinha,
  RColunas = RLinha
};
// Columns of the discount lines.
enum ColunaDesconto {
  DId = 1,
  DCodigo,
  DDesignacao,
  DQuantidade,
  DTipo,
  DPercentagem,
  DFactor,
  DValor,
  DRegisto,
  DUtilizador,
  DData,
  DEst,
  DAlt,
  DLinha,
  DColunas = DLinha
};

// The text of a discount kind (0 to 4); empty for any other number.
QString DescricaoTipoDesconto(int tipo);

// The employees' categories as the slip lists show them: 0 "N/ DEFINIDA",
// then each professional category by its designation (only the first
// without a connection).
// erro, when given, receives the reason the categories could not be read.
GridValueList ValoresCategoria(DbConnection *cn, QString *erro = nullptr);

class PainelRecibos : public QObject {
  Q_OBJECT
public:
  explicit PainelRecibos(RecordWindow &w);

  RecordWindow &Janela() const { return m_w; }
  clsPeriodo &Periodo() { return m_periodo; }
  int IdRecibo() const { return m_idRecibo; }
  int NumRecibo() const { return m_numRecibo; }
  int EstadoRecibo() const { return m_estado; }
  // The state the card shows: open after an annulment, while EstadoRecibo stays processed.
  int EstadoMostrado() const { return m_estadoMostrado; }
  QString TituloJanela() const { return m_titulo; }
  LayoutGrid *GrelhaRemuneracoes() const { return m_rem ? m_rem->Grelha() : nullptr; }
  LayoutGrid *GrelhaDescontos() const { return m_desc ? m_desc->Grelha() : nullptr; }
  GrelhaLinhas *LinhasRemuneracao() const { return m_rem; }
  GrelhaLinhas *LinhasDesconto() const { return m_desc; }
  bool LinhasAlteradas(int tipo) const;

  // The period whose slips the window shows (0: the whole year); rebuilds the list.
  void MudaPeriodo(int numero, bool anual);
  // The slip put on the card (or the card emptied, row null).
  void MostraRecibo(const QSqlRecord *linha);
  void MostraEstadoRecibo(int estado);
  void CarregaLinhasRemuneracao();
  void CarregaLinhasDesconto();
  void CarregaResumo();
  // The days and hours boxes of the slip (all 0 for none, or a slip without its hours row).
  void MostraHorasRecibo(int idRecibo);
  // The days and hours boxes locked against typing (true) or open to it while
  // the card is filled (false); the card's copied fields are shown only by
  // their declaration.
  void BloqueiaCampos(bool trava);
  // The card's lines handed to the save (RegistoDados::linhas), and whether
  // the slip is open to edit ("Edita/Altera").
  void Entrega(RegistoDados &r) const;
  void Gravado();

  // Commands.
  bool AnulaProcessamento();
  void ProcessaRecibo();
  void ProcessaPeriodo();
  void EncerraRecibo();
  void MudaFuncionario();
  void SeleccionaPeriodo();
  void FechaPeriodo();
  void ReabrePeriodo();
  // The deletion of a group of open slips (frmDelRecibos), over this
  // window's connection; the window is not refreshed afterwards.
  void EliminaGrupoRecibos();
  void ImprimeRecibo();
  void ImprimeRecibos();
  void EnviaRecibo();
  void EnviaRecibos();

  // Which cells open (the grids' rules).
  bool PodeEditarRemuneracao(int linha, int coluna) const;
  // The installation's cost-centre reclassification mode, read when the
  // window opens; the tests of the editing rules set the other one.
  void setCustos(bool v) { m_custos = v; }
  bool PodeEditarDesconto(int linha, int coluna) const;
  // The status line of the grid's current line.
  void EscreveEstadoLinha(const GrelhaLinhas *g);
  // F12 in an input grid: to the list, asking first when changes are pending.
  void SaiParaLista();
  // The side bar's listings (group "CFGMAPA") and their run by number.
  void CarregaMenuListagens();
  void ExecutaListagem(int numero);
  // The six parameters a listing of the window gets for its period.
  QVariantList ParametrosListagem() const;
  // The code lists behind the pickers: code and description by id.
  struct CodigoLista {
    int id = 0;
    QString codigo, descricao;
    int valBase = 0, valUnit = 0, valRef = 0;
    Money valor, divisor, coeficiente;
  };
  const QVector<CodigoLista> &Codigos(int tipo) const { return tipo == 0 ? m_codRem : m_codDesc; }

  // A cell of the lines shown on the grid (a pay-slip grid's line).
  static QVariant Celula(const LayoutGrid *g, int linha, int coluna);
  static Money Valor(const LayoutGrid *g, int linha, int coluna);

protected:
  // Shift and the right button on the slip's state open EliminaGrupoRecibos.
  bool eventFilter(QObject *obj, QEvent *e) override;

private:
  bool direito() const;
  bool podeEditarRemuneracao(bool guardada, int coluna) const;
  bool podeEditarDesconto(const LinhaGrelha &l, int coluna) const;
  void aviso(const QString &texto, int tipo = 1) const;
  void preparaCartao();
  void preparaGrelhas();
  void preparaHoras();
  void carregaCodigos();
  // The input lines of the tab shown, with the code lists, read again.
  void carregaSeparador();
  GrelhaLinhas::Declaracao declaracaoRemuneracoes();
  GrelhaLinhas::Declaracao declaracaoDescontos();
  // A value the clerk typed, chose or ticked in a cell: checked, taken into
  // the line with what follows from it (and where Enter leads then), or
  // refused with its message (false).
  bool aceitaRemuneracao(GrelhaLinhas &g, int linha, int coluna, const QVariant &valor);
  bool aceitaDesconto(GrelhaLinhas &g, int linha, int coluna, const QVariant &valor);
  bool podeRemover(GrelhaLinhas &g, int linha);
  void valorizaLinha(int linha, const CodigoLista &c);
  void recalculaGlobal(int linha);
  static bool linhaComCodigoRepetido(const GrelhaLinhas &g, int colunaId, int linha, int id);
  void releRecibo();
  static const CodigoLista *procuraCodigo(const QVector<CodigoLista> &lista, bool porCodigo, const QString &texto);

  RecordWindow &m_w;
  bool m_custos;
  clsPeriodo m_periodo;
  QString m_titulo;
  int m_idRecibo = 0;
  int m_numRecibo = 0;
  int m_estado = 0;
  int m_estadoMostrado = 0;
  bool m_aCarregar = false;
  clsCalculo m_calculo;
  QVector<CodigoLista> m_codRem, m_codDesc;
  GrelhaLinhas *m_rem = nullptr;
  GrelhaLinhas *m_desc = nullptr;
  QLabel *m_lblEstado = nullptr;
  QLabel *m_imgEstado = nullptr;
  QLabel *m_lblTransferencia = nullptr;
  QLabel *m_lblDetalhes = nullptr;
  QTabWidget *m_pastas = nullptr;
  QPushButton *m_botaoOp[3] = {};
  QRadioButton *m_flagEstado[2] = {};
  QLineEdit *m_resumo[13] = {};
  struct CaixaHoras {
    QLineEdit *caixa;
    QString coluna;
  };
  QVector<CaixaHoras> m_horas;
};

} // namespace frmRecibos
