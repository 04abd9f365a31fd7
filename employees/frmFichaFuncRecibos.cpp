// The employee card's last tab: the employee's pay slips, and its own bar to preview the slip chosen.
#include "frmFichaFuncEstado.h"

#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "payslips/ImpressaoRecibos.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"

#include <QBoxLayout>

namespace frmFichaFunc {

namespace {

QVector<GridColumn> colunasRecibos() {
  QVector<GridColumn> c{
      colunaGrelha(QStringLiteral("NumRecibo"), QStringLiteral("Recibo"), 900, QStringLiteral("Número do Recibo")),
      colunaGrelha(QStringLiteral("NumPeriodo"), QStringLiteral("Período"), 900, QStringLiteral("Período")),
      colunaGrelha(QStringLiteral("DataIniPeriodo"), QStringLiteral("Início"), 1200, QStringLiteral("Início")),
      colunaGrelha(QStringLiteral("DataFimPeriodo"), QStringLiteral("Fim"), 1200, QStringLiteral("Fim")),
      colunaGrelha(QStringLiteral("DescricaoRecibo"), QStringLiteral("Descrição"), 3000, QStringLiteral("Descrição")),
      colunaGrelha(QStringLiteral("VencBase"), QStringLiteral("Venc.Base"), 1300, QStringLiteral("Vencimento Base"))};
  // The slip's id, hidden: what "Visualizar Recibo" previews.
  GridColumn id = colunaGrelha(QStringLiteral("IdRecibo"), QString(), 0);
  id.visible = false;
  c.prepend(id);
  return c;
}

} // namespace

// The employee's pay slips, on the last tab.
DetalheFicha recibos(bool comValores) {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX3");
  d.pasta = kRecibos;
  d.legenda = QStringLiteral("Lista de Recibos");
  d.tituloSemQuadro = true; // the title over the list, "LblTituloDetalhes"
  d.nomeVistas = QStringLiteral("cbViewsLST");
  d.formVistas = 4001;
  d.sql = QStringLiteral("SELECT R.IdRecibo, R.NumRecibo, R.NumPeriodo, R.DataIniPeriodo, R.DataFimPeriodo, "
                         "R.DescricaoRecibo, R.VencBase, R.IdPessoa FROM Recibos AS R");
  d.condicao = QStringLiteral("R.IdPessoa = ?");
  d.colunas = colunasRecibos();
  if (!comValores)
    d.colunas.removeLast();
  d.lerAoMostrar = true;
  d.soEmConsulta = false; // the slips stay at hand while the card is edited
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES");
  // A detail list of the window's user screen takes the slips' place, under its own caption and title.
  d.doEcra = true;
  d.idMenosUmNaNova = true;
  return d;
}

namespace {

// The slip of the detail list's current row, previewed in the configured
// default slip model on the window's connection; nothing without one.
void visualizarRecibo(RecordWindow &w) {
  GrelhaDetalhe *d = w.Detalhe(0);
  LayoutGrid *g = d ? d->Grelha() : nullptr;
  DbConnection *cn = w.Ligacao();
  if (!g || !cn || g->currentRow() < 0 || g->columnIndex(QStringLiteral("IdRecibo")) < 0)
    return;
  const int id = g->value(g->currentRow(), QStringLiteral("IdRecibo")).toInt();
  if (id > 0)
    ImpressaoRecibos::previewRecibo(*cn, id, &w);
}

} // namespace

// The detail tab's own bar: "OPERAÇÕES" with "Visualizar Recibo", beside the slips.
void barraOperacoes(RecordWindow &w) {
  QWidget *pagina = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaRecibos);
  auto *linhas = pagina ? qobject_cast<QBoxLayout *>(pagina->layout()) : nullptr;
  if (!linhas)
    return;
  auto *barra = new ButtonBar(pagina);
  barra->setObjectName(QStringLiteral("BtOP"));
  {
    const ButtonBar::Batch umaVez(barra);
    barra->addIcon(QStringLiteral("VER"), IconesTeclas::Icone(QStringLiteral("PREVIEW")));
    barra->addGroup(QStringLiteral("OPERACOES"), QStringLiteral("OPERAÇÕES"));
    barra->addItem(QStringLiteral("OPERACOES"), QStringLiteral("VER"), QStringLiteral("Visualizar Recibo"), 0,
                   QStringLiteral("VER"));
    barra->setCurrentGroup(QStringLiteral("OPERACOES"));
  }
  barra->setFixedWidth(110);
  auto *lado = new QHBoxLayout;
  lado->setContentsMargins(0, 0, 0, 0);
  lado->addWidget(barra);
  // The slips' grid and its views box move beside the bar.
  auto *coluna = new QVBoxLayout;
  coluna->setContentsMargins(0, 0, 0, 0);
  while (linhas->count() > 0) {
    QLayoutItem *i = linhas->takeAt(0);
    coluna->addItem(i);
  }
  lado->addLayout(coluna, 1);
  linhas->addLayout(lado);
  QObject::connect(barra, &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
    if (item.key == QLatin1String("VER"))
      visualizarRecibo(w);
  });
}

} // namespace frmFichaFunc
