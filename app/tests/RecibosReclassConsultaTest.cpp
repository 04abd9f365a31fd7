// The consultations and the map of the reclassified slips, from the real
// main window on both engines: the lines of a range of days listed, a range
// given in reverse pointed out, the consultations' toolbar hidden and their
// groups shown closed, and the map previewed from the maps' menu.
#include "ImagensBarra.h"
#include "RecibosReclassFluxo.h"
#include "forms/tests/ImpressaoPrevia.h"
#include "listings/ImpressaoGrelha.h"
#include "listings/ar2004Mapas.h"
#include "platform/report/ReportDocument.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QToolBar>

using namespace mainteste;
using namespace mainteste::recibosreclass;

namespace {

TEST_P(RecibosReclassFluxo, TheConsultationListsTheLinesOfARangeOfDays) {
  ScriptedDialogs dialogos;
  // A line of April, outside the working date's month.
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Reclassificado (IdReciboReclass, IdPessoa, CodPessoa, NumRecibo, NumPeriodo, "
                     "IdCodRem, CodRem, IdCCusto, VTotalRecl, DataRecibo) VALUES (?, 1, '1', 42, 3, ?, 'VB', 8, 7, "
                     "'2026-04-01')"),
      {idRecibo, vb}));
  // The pay code's description is shown as it is stored, its spaces kept.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET DescCodRem = ' Vencimento  base ' WHERE "
                                           "IdCodRem = ?"),
                            {vb}));
  QAction *entrada =
      entradaMenu(QStringLiteral("mnuOpProcessamento"), 3, QStringLiteral("Análise de Valores Recla&ssificados"));
  ASSERT_NE(entrada, nullptr);
  frmMain &m = *janela;
  entrada->trigger();
  auto *c = m.findChild<frmConsultaReclassificacoes *>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->lblTitulo->text(), QStringLiteral("Reclassificações\rde 01-03-2026 a 31-03-2026"));
  c->GridEX1->fetchAll();
  c->GridEX1->expandAll();
  // Grouped by slip and sorted, the columns keep their widths.
  EXPECT_EQ(c->GridEX1->tableView()->header()->sectionSize(c->GridEX1->columnIndex(QStringLiteral("NomePessoa"))),
            2500 / 15);
  EXPECT_EQ(c->GridEX1->dataModel()->rowCount(), 1);
  EXPECT_EQ(c->GridEX1->dataModel()->displayText(0, c->GridEX1->columnIndex(QStringLiteral("DescCCusto"))),
            QStringLiteral("Oficina"));
  EXPECT_EQ(c->GridEX1->dataModel()->displayText(0, c->GridEX1->columnIndex(QStringLiteral("EstadoRecibo"))),
            QStringLiteral("Aberto"));
  EXPECT_EQ(c->GridEX1->dataModel()->displayText(0, c->GridEX1->columnIndex(QStringLiteral("IdCodRem"))),
            QStringLiteral(" Vencimento  base "));
  // A column filter names the grid's column, one the line and its slip header both have too.
  {
    QSqlQuery q;
    ASSERT_TRUE(
        ligacao->query(q, frmConsultaReclassificacoes::Sql() +
                              QStringLiteral(" WHERE (TaxaSSEmpresa IS NULL OR TaxaSSEmpresa >= 0) AND "
                                             "NumRecibo = 42 AND NumPeriodo = 3 AND DataRecibo >= '2026-03-01'")))
        << ligacao->lastError().toStdString();
    EXPECT_TRUE(q.next());
  }

  // The printed list numbers its pages "Pag. n/m" in its own footer.
  QStringList impresso;
  {
    ImpressaoPrevia previa;
    c->Accao(QStringLiteral("PREVIEW"));
    impresso = previa.textos;
  }
  EXPECT_TRUE(impresso.contains(QStringLiteral("Pag. 1/1"))) << impresso.join(u'|').toStdString();
  EXPECT_FALSE(impresso.join(u'|').contains(QStringLiteral("Pág."))) << impresso.join(u'|').toStdString();

  // The range widened to April from the side bar: both lines.
  QTimer::singleShot(0, c, [] {
    auto *d = qobject_cast<frm07MudaData *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->EcrData[0]->date(), QDate(2026, 3, 1));
    d->EcrData[1]->setDate(QDate(2026, 4, 30));
    QTest::mouseClick(d->botao[0], Qt::LeftButton);
  });
  c->Accao(QStringLiteral("DATA"));
  EXPECT_EQ(c->lblTitulo->text(), QStringLiteral("Reclassificações\rde 01-03-2026 a 30-04-2026"));
  c->GridEX1->fetchAll();
  EXPECT_EQ(c->GridEX1->dataModel()->rowCount(), 2);
  // The same day twice titles it as one day.
  EXPECT_EQ(frmConsultaReclassificacoes::TextoTitulo(QDate(2026, 2, 1), QDate(2026, 2, 1)),
            QStringLiteral("Reclassificações\rdo dia 01-02-2026"));
  QDate ini, fim;
  frmConsultaReclassificacoes::PeriodoDoMes(QDate(2024, 2, 10), ini, fim);
  EXPECT_EQ(fim, QDate(2024, 2, 29));
  frmConsultaReclassificacoes::PeriodoDoMes(QDate(2026, 12, 5), ini, fim);
  EXPECT_EQ(fim, QDate(2026, 12, 31));
}

TEST_P(RecibosReclassFluxo, AReversedRangeIsPointedOutAsABoxIsLeftAndTakenWhenSelected) {
  ScriptedDialogs dialogos;
  QAction *entrada =
      entradaMenu(QStringLiteral("mnuOpProcessamento"), 3, QStringLiteral("Análise de Valores Recla&ssificados"));
  ASSERT_NE(entrada, nullptr);
  frmMain &m = *janela;
  entrada->trigger();
  auto *c = m.findChild<frmConsultaReclassificacoes *>();
  ASSERT_NE(c, nullptr);
  c->GridEX1->fetchAll();
  ASSERT_EQ(c->GridEX1->dataModel()->rowCount(), 1);
  const QString titulo = c->lblTitulo->text();

  // Abandoned after a change: the consultation keeps its range and is not read again.
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Reclassificado (IdReciboReclass, IdPessoa, CodPessoa, NumRecibo, NumPeriodo, "
                     "IdCodRem, CodRem, IdCCusto, VTotalRecl, DataRecibo) VALUES (?, 1, '1', 42, 3, ?, 'VB', 8, 7, "
                     "'2026-03-20')"),
      {idRecibo, vb}));
  QTimer::singleShot(0, c, [] {
    auto *d = qobject_cast<frm07MudaData *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->EcrData[0]->setDate(QDate(2026, 2, 1));
    QTest::mouseClick(d->botao[1], Qt::LeftButton);
  });
  c->Accao(QStringLiteral("DATA"));
  EXPECT_EQ(c->DataInicial, QDate(2026, 3, 1));
  EXPECT_EQ(c->lblTitulo->text(), titulo);
  c->GridEX1->fetchAll();
  EXPECT_EQ(c->GridEX1->dataModel()->rowCount(), 1) << "the grid was read again";

  // A first day after the last: the notice as each box is left (by Enter, by
  // the click), the focus goes on, and "Selecionar" gives the range as it stands.
  dialogos.acknowledge(QStringLiteral("Período Inválido.")).acknowledge(QStringLiteral("Período Inválido."));
  bool seguiu = false;
  QTimer::singleShot(0, c, [&] {
    auto *d = qobject_cast<frm07MudaData *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->EcrData[1]->setDate(QDate(2026, 3, 15));
    d->EcrData[0]->setFocus();
    d->EcrData[0]->setDate(QDate(2026, 3, 31));
    QTest::keyClick(d->EcrData[0], Qt::Key_Return);
    seguiu = QApplication::focusWidget() == d->EcrData[1];
    QTest::mouseClick(d->botao[0], Qt::LeftButton);
  });
  c->Accao(QStringLiteral("DATA"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(seguiu) << "Enter moves on to the end date";
  EXPECT_EQ(c->DataInicial, QDate(2026, 3, 31));
  EXPECT_EQ(c->DataFinal, QDate(2026, 3, 15));
  EXPECT_EQ(c->lblTitulo->text(), QStringLiteral("Reclassificações\rde 31-03-2026 a 15-03-2026"));
  c->GridEX1->fetchAll();
  EXPECT_EQ(c->GridEX1->dataModel()->rowCount(), 0) << "no day lies in a reversed range";
  c->close();
}

// Each consultation counts among the main window's child windows: the main
// toolbar stays hidden until the last one closes. Its last columns name the
// Segurança Social values in their order, amounts take the year's money
// format and states their pictures; "Criar Grupos" confirmed on a grouping
// shows the group rows closed, and without groupings every row.
TEST_P(RecibosReclassFluxo, ConsultationsHideTheToolbarAndShowTheirGroupsClosed) {
  ScriptedDialogs dialogos;
  // The year's money format of the test's own session.
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.000"));
  QAction *entrada =
      entradaMenu(QStringLiteral("mnuOpProcessamento"), 3, QStringLiteral("Análise de Valores Recla&ssificados"));
  ASSERT_NE(entrada, nullptr);
  frmMain &m = *janela;
  EXPECT_TRUE(m.ToolbarVisible());
  // The status bar's panels are not its own: they keep what was there.
  QLabel *modulo = m.Painel(QStringLiteral("MODULO"));
  ASSERT_NE(modulo, nullptr);
  modulo->setText(QStringLiteral("antes"));
  entrada->trigger();
  entrada->trigger();
  QApplication::processEvents();
  QApplication::processEvents();
  const QList<frmConsultaReclassificacoes *> abertas = m.findChildren<frmConsultaReclassificacoes *>();
  ASSERT_EQ(abertas.size(), 2);
  EXPECT_FALSE(m.ToolbarVisible());
  EXPECT_EQ(m.Tag(), QStringLiteral("2"));
  EXPECT_EQ(modulo->text(), QStringLiteral("antes"));
  frmConsultaReclassificacoes *c = abertas.first();
  {
    // Its natural size, centred in the main window's area, where the area holds it.
    auto *sub = qobject_cast<QMdiSubWindow *>(c->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QWidget *area = sub->mdiArea()->viewport();
    ASSERT_GT(area->width(), sub->width());
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->x(), (area->width() - sub->width()) / 2);
    EXPECT_EQ(sub->y(), (area->height() - sub->height()) / 2);
  }
  // The standard toolbar's record keys are there, hidden.
  for (const char *k : {"GRAVAR", "ANULAR", "NOVO", "ELIMINAR", "FICHA", "LISTAR"}) {
    const QAction *a = c->findChild<QToolBar *>(QStringLiteral("TBar"))->findChild<QAction *>(QString::fromLatin1(k));
    ASSERT_NE(a, nullptr) << k;
    EXPECT_FALSE(a->isVisible()) << k;
  }
  LayoutGrid *g = c->GridEX1;
  g->fetchAll();
  // Its toolbar ends with "Ajuda", which carries no command, and "Sair".
  QStringList teclas;
  for (QAction *a : c->findChild<QToolBar *>(QStringLiteral("TBar"))->actions())
    if (!a->objectName().isEmpty())
      teclas << a->objectName() + QLatin1Char('=') + a->toolTip();
  ASSERT_GE(teclas.size(), 2);
  EXPECT_EQ(teclas.mid(teclas.size() - 2), (QStringList{QStringLiteral("HELP=Ajuda"), QStringLiteral("SAIR=Sair")}));
  c->Accao(QStringLiteral("HELP"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.helps().isEmpty()) << "no help topic";

  QStringList ultimas;
  const QVector<GridColumn> colunas = g->dataModel()->columns();
  for (const GridColumn &k : colunas)
    if (k.visible && k.width > 0)
      ultimas << k.key + QLatin1Char('=') + k.caption + QLatin1Char('|') + k.groupPrefix;
  ASSERT_EQ(ultimas.size(), 32);
  EXPECT_EQ(ultimas.mid(26), (QStringList{QStringLiteral("DescSegSocial=Regime Seg. Social|Regime Seg. Social: "),
                                          QStringLiteral("TaxaSSPessoa=Taxa S.S. Funcionário|Taxa S.S. Funcionário: "),
                                          QStringLiteral("TaxaSSEmpresa=Taxa S.S. Empresa|Taxa S.S. Empresa: "),
                                          QStringLiteral("ValSSEmpresa=Val. S.S. Empresa|Val. S.S. Empresa: "),
                                          QStringLiteral("TaxaSSFunc=Taxa S.S. Funcionário|Tx.SS Funcionário: "),
                                          QStringLiteral("ValSSFunc=Val. S.S. Funcionário|S.S. Funcionário: ")}));
  GridDataModel *dados = g->dataModel();
  EXPECT_EQ(dados->displayText(0, g->columnIndex(QStringLiteral("VTotalRecl"))), QStringLiteral("500,000"));
  EXPECT_EQ(dados->data(dados->index(0, g->columnIndex(QStringLiteral("EstadoRecibo"))), Qt::DecorationRole)
                .value<QIcon>()
                .cacheKey(),
            frmReclass2005::ImagemEstado(0).cacheKey());

  // "Criar Grupos" from the side bar, the dialog confirmed on the slip's grouping, then on none.
  RecordWindowTools &ferramentas = RecordWindowTools::atual();
  const std::unique_ptr<RecordWindowTools, void (*)(RecordWindowTools *)> repoe(new RecordWindowTools(ferramentas),
                                                                                [](RecordWindowTools *t) {
                                                                                  RecordWindowTools::atual() = *t;
                                                                                  delete t;
                                                                                });
  bool agrupa = true;
  ferramentas.agrupar = [&agrupa](LayoutGrid &grelha, QWidget *) {
    grelha.clearGroups();
    if (agrupa)
      grelha.addGroup(QStringLiteral("NumRecibo"));
    return true;
  };
  const auto grupo = [&] {
    const ButtonBarItem *i = c->BTBar->item(QStringLiteral("GRELHA"), QStringLiteral("GRUPO"));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->caption, QStringLiteral("Criar Grupos"));
    g->expandAll();
    emit c->BTBar->itemClicked(QStringLiteral("GRELHA"), *i);
  };
  QTreeView *v = g->tableView();
  grupo();
  ASSERT_EQ(g->groups().size(), 1);
  ASSERT_GT(v->model()->rowCount(), 0);
  EXPECT_FALSE(v->isExpanded(v->model()->index(0, 0)));
  agrupa = false;
  g->collapseAll();
  grupo();
  EXPECT_TRUE(g->groups().isEmpty());
  EXPECT_EQ(v->model()->rowCount(), 1); // the line itself, no group row

  // The first closed leaves the toolbar hidden; the last brings it back.
  abertas.first()->Accao(QStringLiteral("SAIR"));
  QApplication::processEvents();
  QTest::qWait(0);
  EXPECT_FALSE(m.ToolbarVisible());
  EXPECT_EQ(m.Tag(), QStringLiteral("1"));
  abertas.last()->Accao(QStringLiteral("SAIR"));
  QApplication::processEvents();
  QTest::qWait(0);
  EXPECT_TRUE(m.ToolbarVisible());
  EXPECT_EQ(m.Tag(), QStringLiteral("0"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The side bar's group names what it is for; "Criar Grupos" opens its dialog
// on a range without lines too; Escape closes the window from its side bar or
// its views' box as from its grid.
// The side bar's items show the main window's shared pictures of their keys.
TEST_P(RecibosReclassFluxo, TheConsultationsSideBarShowsTheSharedPictures) {
  ScriptedDialogs dialogos;
  QAction *entrada =
      entradaMenu(QStringLiteral("mnuOpProcessamento"), 3, QStringLiteral("Análise de Valores Recla&ssificados"));
  ASSERT_NE(entrada, nullptr);
  entrada->trigger();
  QApplication::processEvents();
  auto *c = janela->findChild<frmConsultaReclassificacoes *>();
  ASSERT_NE(c, nullptr);
  using namespace imagensbarra;
  EXPECT_EQ(Linhas(ImagensDaBarra(*c->BTBar, {"GRELHA"})),
            Linhas({"GRELHA/GRUPO GRUPO shared", "GRELHA/ABRIR ABRIR shared", "GRELHA/FECHAR FECHAR shared",
                    "GRELHA/DATA DATA shared"}));
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

TEST_P(RecibosReclassFluxo, TheSideBarGroupsAnEmptyRangeAndEscapeClosesFromAnyControl) {
  ScriptedDialogs dialogos;
  QAction *entrada =
      entradaMenu(QStringLiteral("mnuOpProcessamento"), 3, QStringLiteral("Análise de Valores Recla&ssificados"));
  ASSERT_NE(entrada, nullptr);
  frmMain &m = *janela;
  entrada->trigger();
  entrada->trigger();
  QApplication::processEvents();
  const QList<frmConsultaReclassificacoes *> abertas = m.findChildren<frmConsultaReclassificacoes *>();
  ASSERT_EQ(abertas.size(), 2);
  frmConsultaReclassificacoes *c = abertas.first();
  ASSERT_NE(c->BTBar->group(QStringLiteral("GRELHA")), nullptr);
  EXPECT_EQ(c->BTBar->group(QStringLiteral("GRELHA"))->tip, QStringLiteral("Configurar Lista de dados"));
  RecordWindowTools &ferramentas = RecordWindowTools::atual();
  const RecordWindowTools antigas = ferramentas;
  const auto repoe = qScopeGuard([&] { RecordWindowTools::atual() = antigas; });
  int pedidos = 0;
  ferramentas.agrupar = [&pedidos](LayoutGrid &, QWidget *) { return ++pedidos, true; };
  c->DataInicial = c->DataFinal = QDate(1990, 1, 1);
  c->Accao(QStringLiteral("REFRESCAR"));
  c->GridEX1->fetchAll();
  ASSERT_EQ(c->GridEX1->rowCount(), 0);
  const ButtonBarItem *grupo = c->BTBar->item(QStringLiteral("GRELHA"), QStringLiteral("GRUPO"));
  ASSERT_NE(grupo, nullptr);
  emit c->BTBar->itemClicked(QStringLiteral("GRELHA"), *grupo);
  EXPECT_EQ(pedidos, 1) << "no grouping dialog on an empty grid";

  QTest::keyClick(abertas.first()->BTBar, Qt::Key_Escape);
  QApplication::processEvents();
  QTest::qWait(0);
  EXPECT_EQ(m.Tag(), QStringLiteral("1"));
  QTest::keyClick(abertas.last()->cbViews, Qt::Key_Escape);
  QApplication::processEvents();
  QTest::qWait(0);
  EXPECT_EQ(m.Tag(), QStringLiteral("0"));
  EXPECT_TRUE(m.ToolbarVisible());
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RecibosReclassFluxo, TheMapOfTheReclassifiedRemunerationsIsPreviewedFromTheMapsMenu) {
  ScriptedDialogs dialogos;
  QAction *entrada =
      entradaMenu(QStringLiteral("mnuOpMapas"), 14, QStringLiteral("Remunerações  em Recibos &Reclassificadas"));
  ASSERT_NE(entrada, nullptr);
  frmMain &m = *janela;
  entrada->trigger();
  auto *f = m.findChild<frmImpMapaReclass *>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Análise de Remunerações Reclassificados"));
  f->EcrCombo->setCurrentIndex(f->EcrCombo->findData(3));
  // A range left off is not typed in.
  EXPECT_FALSE(f->Codigo[0]->isEnabled());
  // A range ticked opens its boxes and goes on to them; Enter goes on as Tab; Escape to "&Fechar".
  f->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
  QTest::mouseClick(f->ChkSel[1], Qt::LeftButton);
  EXPECT_TRUE(f->Codigo[2]->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), f->Codigo[2]);
  QTest::keyClicks(f->Codigo[2], QStringLiteral("C07"));
  QTest::keyClick(f->Codigo[2], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f->Codigo[3]);
  QApplication::processEvents();
  EXPECT_EQ(f->Codigo[3]->selectedText(), QStringLiteral("ZZZZZZ"));
  QTest::keyClicks(f->Codigo[3], QStringLiteral("C07"));
  QTest::keyClick(f->Codigo[3], Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), f->botao[2]);
  EXPECT_TRUE(f->isVisible());
  // The report takes the year's money format, the percentage format and the clerk's print margins.
  cls2004UserGab &u = cls2004UserGab::atual();
  u.setTopMargin(700);
  u.setLeftMargin(600);
  u.setBottomMargin(800);
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.000"));
  const MapaReclass::Parametros p = f->Parametros();
  EXPECT_EQ(p.centroCusto.de, QStringLiteral("C07"));
  EXPECT_EQ(p.centroCusto.ate, QStringLiteral("C07"));
  EXPECT_EQ(p.formatoMoeda, QStringLiteral("#,##0.000"));
  EXPECT_EQ(p.formatoPercentagem, ConfigBase::daSessao(sessao).PercentagemFormato());
  EXPECT_EQ(std::tuple(p.margemSuperior, p.margemEsquerda, p.margemInferior), std::tuple(700, 600, 800));
  // The issue date in the workstation's short date form.
  EXPECT_EQ(p.dataEmissao, QLocale::system().toString(f->DataEmi->date(), QLocale::ShortFormat));
  // The toolbar's "VISUALIZAR" previews the report.
  auto *tbar = f->findChild<QToolBar *>(QStringLiteral("TBar"));
  ASSERT_NE(tbar, nullptr);
  QStringList dicas;
  for (QAction *a : tbar->actions())
    dicas << a->objectName() + QLatin1Char('=') + a->toolTip();
  EXPECT_EQ(dicas,
            (QStringList{QStringLiteral("VISUALIZAR=Pré-Visualizar Impressão"), QStringLiteral("IMPRIMIR=Imprimir"),
                         QStringLiteral("HELP=Ajuda"), QStringLiteral("SAIR=Fechar")}));
  const auto antes = QApplication::topLevelWidgets().size();
  tbar->actions().first()->trigger();
  frm2004ArPreview *previa = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *p = qobject_cast<frm2004ArPreview *>(t))
      previa = p;
  ASSERT_NE(previa, nullptr);
  EXPECT_GT(QApplication::topLevelWidgets().size(), antes);
  EXPECT_EQ(previa->windowTitle(), QStringLiteral("Remunerações Reclassificadas no Período"));
  previa->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The reclassified map's choices open at their design size (the frame and
// the toolbar, no smaller than the window's least), centred in the main
// window's area; maximised, the frame stands in the middle, and back to
// normal at its place under the toolbar. A slip number typed with decimals
// reaches the report as the nearest whole number.
TEST_P(RecibosReclassFluxo, TheMapsChoicesOpenCentredTheirFrameMiddledWhenMaximisedAndASlipNumberRounded) {
  QAction *entrada =
      entradaMenu(QStringLiteral("mnuOpMapas"), 14, QStringLiteral("Remunerações  em Recibos &Reclassificadas"));
  ASSERT_NE(entrada, nullptr);
  entrada->trigger();
  QTest::qWait(0);
  QApplication::processEvents();
  auto *f = janela->findChild<frmImpMapaReclass *>();
  ASSERT_NE(f, nullptr);
  auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
  ASSERT_NE(sub, nullptr);
  const QWidget *area = sub->mdiArea()->viewport();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_EQ(f->width(), std::max(f->FrForm->sizeHint().width() + 16, f->minimumSizeHint().width()));
  EXPECT_EQ(sub->pos(), QPoint((area->width() - sub->width()) / 2, (area->height() - sub->height()) / 2));
  const QPoint lugar = f->FrForm->pos();
  sub->showMaximized();
  QApplication::processEvents();
  EXPECT_NEAR(f->FrForm->geometry().center().x(), f->rect().center().x(), 2) << "the frame in the middle";
  EXPECT_GT(f->FrForm->y(), lugar.y());
  sub->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(f->FrForm->pos(), lugar);

  const std::pair<double, int> recibos[] = {{12.6, 13}, {12.4, 12}, {0.5, 1}};
  for (const auto &[escrito, lido] : recibos) {
    escreveCaixa(f->RecInf, QLocale().toString(escrito));
    EXPECT_EQ(f->Parametros().reciboInicial, lido) << escrito;
  }
}

} // namespace
