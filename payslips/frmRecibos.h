#pragma once
// The pay-slip window: the slips of one processing period (or of the whole
// working year) in a list, and the slip card with its computed lines and
// summary, its remuneration and discount input lines (two grids whose rows are
// the window's line buffers, edited cell by cell and written back with the
// slip in one transaction), its state and the commands of the pay run on it:
// process the slip or the period's open slips, annul, close a slip, hand an
// open slip to another employee, choose, close and reopen the period, and
// run the listings configured for the window.
//
// It is a configuration of the record-window framework (Recibos, code
// NumRecibo); what the framework does not know lives in the window's part
// PainelRecibos, found with RecordWindow::Parte.
#include "LinhasRecibo.h"
#include "payroll/clsCalculo.h"
#include "payroll/clsPeriodo.h"
#include "platform/grid/GridValueList.h"
#include "platform/sys/Money.h"
#include "shell/RecordWindowConfig.h"

#include <QObject>
#include <QVariant>
#include <functional>

class DbConnection;
class LayoutGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordWindow;

namespace frmRecibos {

RecordWindowConfig Configuracao();
void Regista();

// Columns of the remuneration line buffer, by position (the grid's keys are
// these numbers as text).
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
  REst,
  RAlt,
  REditHoras,
  REditDias,
  RLinha,
  RColunas = RLinha
};
// Columns of the discount line buffer.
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
GridValueList ValoresCategoria(DbConnection *cn);

class PainelRecibos : public QObject {
  Q_OBJECT
public:
  explicit PainelRecibos(RecordWindow &w);

  RecordWindow &Janela() const { return m_w; }
  clsPeriodo &Periodo() { return m_periodo; }
  int IdRecibo() const { return m_idRecibo; }
  int NumRecibo() const { return m_numRecibo; }
  int EstadoRecibo() const { return m_estado; }
  QString TituloJanela() const { return m_titulo; }
  LayoutGrid *GrelhaRemuneracoes() const { return m_rem; }
  LayoutGrid *GrelhaDescontos() const { return m_desc; }
  bool LinhasAlteradas(int tipo) const { return tipo == 0 ? m_remAlteradas : tipo == 1 ? m_descAlteradas : false; }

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
  // The card's lines as the save writes them.
  bool LeLinhas(LinhasRecibo::Gravacao &g, QString &erro) const;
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
  void ImprimeRecibo();
  void ImprimeRecibos();
  void EnviaRecibo();
  void EnviaRecibos();

  // Cell editing (the grids' editors call these).
  bool PodeEditarRemuneracao(int linha, int coluna) const;
  // The installation's cost-centre reclassification mode, read when the
  // window opens; the tests of the editing rules set the other one.
  void setCustos(bool v) { m_custos = v; }
  bool PodeEditarDesconto(int linha, int coluna) const;
  // A value the user typed or chose in a cell: checked, taken into the buffer
  // with what follows from it, or refused with its message (false).
  bool AceitaRemuneracao(int linha, int coluna, const QVariant &valor);
  bool AceitaDesconto(int linha, int coluna, const QVariant &valor);
  // The cell an accepted Enter opens next, as the last accepted value left
  // it: a column of the same line, or (ProximaLinha) the code of the next one.
  int ProximaColuna() const { return m_proxima; }
  bool ProximaLinha() const { return m_proximaLinha; }
  // Makes the cell current and opens its editor where the rules allow; the
  // discount entry goes on to a line appended after the last.
  void AbreCelula(LayoutGrid *g, int linha, int coluna);
  // How a line is drawn: "Default", "UPDATELIN" (a stored line changed) or
  // "INSERTLIN" (a line typed and not yet stored).
  QString EstiloLinha(const LayoutGrid *g, int linha) const;
  // The status line of the grid's current line.
  void EscreveEstadoLinha(LayoutGrid *g);
  // F12 in an input grid: to the list, asking first when changes are pending.
  void SaiParaLista();
  // The side bar's listings (group "CFGMAPA") and their run by number.
  void CarregaMenuListagens();
  void ExecutaListagem(int numero);
  void InsereLinha(LayoutGrid *g);
  void RemoveLinha(LayoutGrid *g);
  // The code lists behind the pickers: code and description by id.
  struct CodigoLista {
    int id = 0;
    QString codigo, descricao;
    int valBase = 0, valUnit = 0, valRef = 0;
    Money valor, divisor, coeficiente;
  };
  const QVector<CodigoLista> &Codigos(int tipo) const { return tipo == 0 ? m_codRem : m_codDesc; }

  // Value of a buffer cell.
  static QVariant Celula(const LayoutGrid *g, int linha, int coluna);
  static Money Valor(const LayoutGrid *g, int linha, int coluna);
  static void Poe(LayoutGrid *g, int linha, int coluna, const QVariant &v);

private:
  bool direito() const;
  bool podeEditarRemuneracao(bool guardada, int coluna) const;
  void aviso(const QString &texto, int tipo = 1) const;
  void preparaCartao();
  void preparaGrelhas();
  void preparaHoras();
  void carregaCodigos();
  void linhasBrancas(LayoutGrid *g, int colunas, int linhas);
  void marcaAlterada(LayoutGrid *g, int linha);
  void valorizaLinha(int linha, const CodigoLista &c);
  void recalculaGlobal(int linha);
  bool linhaComCodigoRepetido(LayoutGrid *g, int colunaId, int linha, int id) const;
  void releRecibo();
  static const CodigoLista *procuraCodigo(const QVector<CodigoLista> &lista, bool porCodigo, const QString &texto);
  int reescreveLinhas(LayoutGrid *g, const std::function<void(QVector<QVariantList> &)> &muda);

  RecordWindow &m_w;
  bool m_custos;
  clsPeriodo m_periodo;
  QString m_titulo;
  int m_idRecibo = 0;
  int m_numRecibo = 0;
  int m_estado = 0;
  bool m_remAlteradas = false, m_descAlteradas = false;
  bool m_aCarregar = false;
  clsCalculo m_calculo;
  QVector<CodigoLista> m_codRem, m_codDesc;
  LayoutGrid *m_rem = nullptr;
  LayoutGrid *m_desc = nullptr;
  QLabel *m_lblEstado = nullptr;
  QLabel *m_lblDetalhes = nullptr;
  int m_proxima = 0;
  bool m_proximaLinha = false;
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
