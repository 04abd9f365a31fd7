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

// The slip's copy of the employee's pay, as the list of employees withholds it (colunaRemuneracao).
bool remuneracaoDoRecibo(const QString &coluna) {
  for (const char *c : {"VencBase", "VencDiario", "VencHora", "SbTurno", "SbRefeicao", "NumDiutur", "ValDiutur", "IHT",
                        "AJCE", "AJCP", "DescontoHora"})
    if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
      return true;
  return false;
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
  // Every column of the slip and of its employee, as the query gives them; the list's filter after its WHERE.
  d.sql = QStringLiteral("SELECT *  FROM Recibos AS R  INNER JOIN Funcionario as F ON R.IdPessoa = F.IdPessoa  "
                         "WHERE R.IdPessoa = ![I]");
  // Without the pay right the slip's pay and the employee's stay out of it.
  if (!comValores)
    d.colunaRetida = [](const QString &coluna) { return remuneracaoDoRecibo(coluna) || colunaRemuneracao(coluna); };
  // Read each time its tab is chosen: slips made meanwhile show at once.
  d.lerAoMostrar = true;
  d.lerACadaEscolha = true;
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
