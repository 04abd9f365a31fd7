// The grid listing's viewer as a window, on both engines: a definition
// without a number refused and the stand-alone viewer without row actions;
// the column dialog hiding the query; the current document kept across
// reloads; run at once as the definition says before the caller; the early
// viewer with its stored query; its look and the CSV window's; the listing's
// about box from the viewer and the preview; the viewer among the main
// window's child windows, centred over it or maximised; the listing's icon,
// picture and author; the parameter toolbar's help, the amounts' money format
// and boxes that hold only values that run; a column grouped in the group box
// hidden until its group goes; the preview window's keys without a tip; a
// build before any run refused; an emptied views box letting its view go.
#include "FluxoApoio.h"
#include "GrelhaListagemFluxo.h"
#include "platform/testsupport/AspectoJanela.h"

#include "app/Aplicacao.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFormato.h"
#include "forms/EscolhaPeriodo.h"
#include "forms/JanelaPrincipal.h"
#include "platform/grid/GridGroupByBox.h"
#include "platform/report/ReportPage.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/widgets/CaixaData.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

using namespace mainteste;
using namespace grelhalistagem;

TEST_P(GrelhaListagemFluxo, ADefinitionWithoutANumberIsRefusedAndTheStandAloneViewerHasNoRowActions) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreListagem(20031, definicaoGrelha(0, s("Sem número"), s("SELECT 1 AS \"X\"")));
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->valida());
  EXPECT_EQ(w->mensagemPainel(), s("LISTAGEM INVÁLIDA OU NÃO AUTORIZADA"));
  EXPECT_FALSE(w->botaoListar()->isEnabled());
  QTest::keyClick(w, Qt::Key_F12);
  EXPECT_FALSE(w->ExecutaListagem());
  EXPECT_EQ(w->PaginaActual(), 0);
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible()) << "Escape does nothing in the main viewer";
  w->close();

  QPointer<frm06VerListagem> v = abreListagem(
      20032,
      definicaoGrelha(20032, s("Isolada"), s("/* <#LIS#>Ver;20028<#/LIS#> */ SELECT Socio AS \"Socio\" FROM QuotasG")),
      true);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->objectName(), s("frm06VerModLista"));
  EXPECT_EQ(v->accaoLateral(s("IMPVER")), nullptr) << "no drill-down in the stand-alone viewer";
  EXPECT_EQ(v->accaoBarra(s("EXPCSV")), nullptr);
  (void)QTest::qWaitFor([&] { return v->grelha()->rowCount() == 5; }, 5000);
  EXPECT_EQ(v->grelha()->rowCount(), 5);
  QTest::keyClick(v, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, 5000));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// A definition that carries its icon, its picture and its author: the
// viewer takes the icon as its own, shows the picture beside the number on
// the parameter page, the title over the rows and the author as the tip of
// "Sobre ...". Without them it keeps its own.
TEST_P(GrelhaListagemFluxo, TheViewerShowsTheListingsIconPictureTitleAndAuthor) {
  ScriptedDialogs dialogos;
  const auto png = [](QColor cor, int largura, int altura) {
    QPixmap p(largura, altura);
    p.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    p.save(&buf, "PNG");
    return b;
  };
  const auto definicao = [&](bool comFiguras) {
    DefinitionContainer dc;
    cls2004ListaProp p;
    p.setNumero(20041);
    p.setTitulo(s("Quotas com figura"));
    p.setVersao(s("1.01.0002"));
    p.setAutorCopyright(s("(c) Associação Comercial"));
    p.setTemIcon(comFiguras);
    p.setTemImagem(comFiguras);
    p.setcmdSQL(s("SELECT Socio AS \"Socio\" FROM QuotasG WHERE [!T!CodAsso:=:Asso{A01}]"));
    p.SaveDadosListagem(dc, QStringLiteral("Listagens"));
    dc.addStyle(QStringLiteral("ICON")).picture = png(Qt::red, 16, 16);
    dc.addStyle(QStringLiteral("IMAGEM")).picture = png(Qt::blue, 40, 20);
    return dc.toBlock();
  };
  QPointer<frm06VerListagem> w = abreListagem(20041, definicao(true));
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->valida());
  EXPECT_FALSE(w->windowIcon().isNull());
  EXPECT_EQ(w->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red)) << "the listing's icon";
  auto *imagem = w->findChild<QLabel *>(s("ImgLis"));
  ASSERT_TRUE(imagem);
  EXPECT_FALSE(imagem->isHidden());
  EXPECT_EQ(imagem->pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
  auto *moldura = w->findChild<QWidget *>(s("lblFundoImg"));
  ASSERT_TRUE(moldura);
  EXPECT_TRUE(moldura->rect().contains(imagem->geometry())) << "fitted into its frame";
  EXPECT_EQ(w->findChild<QPushButton *>(s("btAbout"))->toolTip(), s("(c) Associação Comercial"));
  auto *titulo = w->findChild<QLabel *>(s("lblTitulo0"));
  ASSERT_TRUE(titulo);
  EXPECT_EQ(titulo->text(), s("Quotas com figura")) << "the rows page's title";
  w->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000));

  // Flags off: the pictures stored are not taken.
  exec("DELETE FROM Listagens WHERE NumListagem = 20041");
  w = abreListagem(20041, definicao(false));
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->findChild<QLabel *>(s("ImgLis"))->isHidden());
  EXPECT_NE(w->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(GrelhaListagemFluxo, TheColumnDialogHidesTheQueryOfAListingThatAsksSo) {
  ScriptedDialogs dialogos;
  const auto sqlVisivel = [](frm06VerListagem *w) {
    bool visivel = true;
    QTimer::singleShot(0, [&visivel] {
      QWidget *d = QApplication::activeModalWidget();
      ASSERT_TRUE(d);
      visivel = false;
      for (QLabel *l : d->findChildren<QLabel *>())
        if (l->text() == s(" Comando SQL de suporte á lista de dados"))
          visivel = !l->isHidden();
      qobject_cast<QDialog *>(d)->reject();
    });
    w->ComandoBarra(s("COLUNAS"));
    return visivel;
  };
  frm06VerListagem *w = abreListagem(
      20033, definicaoGrelha(20033, s("Oculta"), s("/* <#SQLOFF#> */ SELECT Socio AS \"Socio\" FROM QuotasG")));
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->grelha()->rowCount() == 5; }, 5000));
  EXPECT_FALSE(sqlVisivel(w));
  w->close();
  w = abreListagem(20034, definicaoGrelha(20034, s("Visível"), s("SELECT Socio AS \"Socio\" FROM QuotasG")));
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->grelha()->rowCount() == 5; }, 5000));
  EXPECT_TRUE(sqlVisivel(w));
}

TEST_P(GrelhaListagemFluxo, AListingWithDocumentsStaysOnTheCurrentDocumentAcrossReloads) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreListagem(
      20035, definicaoGrelha(20035, s("Documentos"),
                             s("/* <#DOC#>Alterar<#/DOC#> */ SELECT Id AS \"IdDocumento\", Socio AS \"Socio\" "
                               "FROM QuotasG")));
  ASSERT_TRUE(w);
  LayoutGrid *g = w->grelha();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->rowCount() == 5; }, 5000));
  EXPECT_TRUE(w->accaoLateral(s("DOCUMENTO"))->isVisible());
  EXPECT_EQ(w->accaoLateral(s("DOCUMENTO"))->text(), s("Alterar"));
  g->setCurrentRow(g->findRow(s("Socio"), [](const QVariant &v) { return v.toString() == s("Eva"); }));
  EXPECT_EQ(w->IdDocumentoActual(), 3);
  // The row changed meanwhile: the reload comes back to Eva's document, not to the first row.
  exec("UPDATE QuotasG SET Socio = 'Eva Maria' WHERE Id = 3");
  w->ComandoBarra(s("REFRESCAR"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return g->currentRow() >= 0 && g->text(g->currentRow(), s("Socio")) == s("Eva Maria"); }, 3000))
      << g->currentRow();
  EXPECT_EQ(w->IdDocumentoActual(), 3);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(GrelhaListagemFluxo, RunAtOnceFollowsTheDefinitionBeforeTheCaller) {
  ScriptedDialogs dialogos;
  const QString sql = s("SELECT Socio AS \"Socio\" FROM QuotasG WHERE [!T!CodAsso:=:Asso{A01}]");
  const struct {
    int numero, autoVer, autoVerDisable;
    bool ver, pagina;
  } casos[] = {
      {20040, 1, 0, false, false}, // the definition runs it at once
      {20041, 2, 0, false, true},  // 2 is not 1
      {20042, 0, 0, true, false},  // the caller asks
      {20043, 0, 1, true, true},   // the definition refuses the caller's request
  };
  for (const auto &c : casos) {
    exec("DELETE FROM Listagens WHERE NumListagem >= 20040");
    ASSERT_TRUE(ligacao->exec(s("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, TemListagem, "
                                "ConfListagem) VALUES (?, 'Auto', 1, 0, ?)"),
                              {c.numero, definicaoGrelha(c.numero, s("Auto"), sql, c.autoVer, c.autoVerDisable)}));
    ContextoListagem ctx;
    ctx.utilizador = s("RUI");
    ctx.ligacaoAno = ligacao->info().toString();
    cls2023ListaVer entrada(ctx);
    Cls2004ListaParSql *p = nullptr;
    ASSERT_TRUE(entrada.MostrarListagem(nullptr, c.numero, p, c.ver, ligacao.get()));
    QPointer<frm06VerListagem> w = frm06VerListagem::UltimaJanela();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TemPaginaParametros(), c.pagina) << c.numero;
    (void)QTest::qWaitFor([&] { return w->grelha()->rowCount() > 0; }, c.pagina ? 500 : 5000);
    EXPECT_EQ(w->PaginaActual(), c.pagina ? 0 : 1) << c.numero;
    EXPECT_EQ(w->grelha()->rowCount() > 0, !c.pagina) << c.numero;
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000));
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(GrelhaListagemFluxo, TheEarlyViewerShowsTheStoredQueryAsItStands) {
  ScriptedDialogs dialogos;
  const auto abre = [&](const char *sql, int numero = 31000) {
    PedidoServico p;
    p.numero = numero;
    p.layout = definicaoGrelha(numero, s("Primeira"), s(sql));
    p.ligacao = ligacao.get();
    auto *w = new frm06VerListagem(frm06VerListagem::Variante::Inicial, p, {});
    w->show();
    return QPointer<frm06VerListagem>(w);
  };
  // Its ORDER BY stays: the rows come in the stored order.
  QPointer<frm06VerListagem> w = abre("SELECT Socio AS \"Socio\"\r\nFROM QuotasG ORDER BY Id DESC");
  EXPECT_EQ(w->objectName(), s("frm2004VerListagem"));
  EXPECT_EQ(w->windowTitle(), s("Primeira"));
  EXPECT_EQ(w->PaginaActual(), 1) << "no parameter page";
  // The rows and the side bar take no click until the grid is built.
  auto *lateral = w->findChild<QToolBar *>(s("BTBar"));
  ASSERT_TRUE(lateral);
  EXPECT_FALSE(w->grelha()->isEnabled());
  EXPECT_FALSE(lateral->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->grelha()->rowCount() == 5; }, 5000));
  EXPECT_TRUE(w->grelha()->isEnabled());
  EXPECT_TRUE(lateral->isEnabled());
  EXPECT_EQ(w->grelha()->text(0, s("Socio")), s("Fora"));
  EXPECT_EQ(w->SQLGrelha(), s("SELECT Socio AS \"Socio\"  FROM QuotasG ORDER BY Id DESC"));
  EXPECT_EQ(w->accaoBarra(s("EXPCSV")), nullptr);
  EXPECT_EQ(w->accaoBarra(s("ANTERIOR")), nullptr);
  EXPECT_EQ(w->accaoLateral(s("DATA")), nullptr);
  EXPECT_EQ(w->formularioVistas(), 31000);
  // Enter is no Tab here: it leaves the focus where it is.
  w->activateWindow();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QWidget *foco = QApplication::focusWidget();
  ASSERT_TRUE(foco);
  QTest::keyClick(foco, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), foco);
  // Its preview reads the stored query again: a row stored since the rows
  // showed is printed.
  exec("INSERT INTO QuotasG VALUES (6, 'A02', 'Nova', 1, '2026-01-05', '1', NULL, '')");
  const QWidgetList janelas = QApplication::topLevelWidgets();
  const QSet<QWidget *> antes(janelas.cbegin(), janelas.cend());
  w->accaoBarra(s("PREVIEW"))->trigger();
  frm2004ArPreview *previa = nullptr;
  for (QWidget *j : QApplication::topLevelWidgets())
    if (!antes.contains(j) && qobject_cast<frm2004ArPreview *>(j))
      previa = qobject_cast<frm2004ArPreview *>(j);
  ASSERT_TRUE(previa) << "a preview window of its own";
  ASSERT_TRUE(QTest::qWaitFor([&] { return previa->arv()->pageCount() > 0; }, 10000));
  QStringList impressos;
  for (const ReportPage &pg : previa->arv()->document().pages)
    impressos << pg.texts();
  EXPECT_TRUE(impressos.contains(s("Nova"))) << impressos.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(w->grelha()->rowCount(), 5) << "the grid keeps the rows it read";
  previa->close();
  exec("DELETE FROM QuotasG WHERE Id = 6");
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000));

  // A placeholder is sent as written, and the engine refuses it.
  dialogos.acknowledge(s("Comando SQL inválido."));
  w = abre("SELECT Socio AS \"Socio\" FROM QuotasG WHERE [!T!CodAsso:=:Asso{A01}]");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos.pending() == 0; }, 5000));
  EXPECT_EQ(dialogos.shown().last().caption, s("Primeira"));
  EXPECT_EQ(dialogos.shown().last().text, s("Comando SQL inválido.\n") + w->QueryGrelha())
      << "the query as built, nothing after it";
  w->close();
  {
    // A listing without a title: the caption and the stop box stay untitled.
    dialogos.acknowledge(s("Comando SQL inválido."));
    PedidoServico p;
    p.numero = 31001;
    p.layout = definicaoGrelha(31001, QString(), s("SELECT Nada FROM QuotasG"));
    p.ligacao = ligacao.get();
    QPointer<frm06VerListagem> t = new frm06VerListagem(frm06VerListagem::Variante::Inicial, p, {});
    t->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos.pending() == 0; }, 5000));
    EXPECT_EQ(t->windowTitle(), QString());
    EXPECT_EQ(dialogos.shown().last().caption, QString());
    t->close();
  }

  // Its title over the rows whatever the number.
  for (int numero : {0, 31002}) {
    QByteArray def = definicaoGrelha(numero, s("Primeira"), s("SELECT 1 AS \"X\""));
    PedidoServico p;
    p.numero = numero;
    p.layout = def;
    p.ligacao = ligacao.get();
    QPointer<frm06VerListagem> t = new frm06VerListagem(frm06VerListagem::Variante::Inicial, p, {});
    auto *rotulo = t->findChild<QLabel *>(s("lblTitulo0"));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), s("Primeira")) << numero;
    t->close();
    delete t;
  }

  // A number past 16 bits: told, and the views are those of 30000.
  dialogos.answerError(false, s("NUMERO DE LISTAGEM NÃO PODE SER SUPERIOR A 2000"));
  w = abre("SELECT Socio AS \"Socio\" FROM QuotasG", 40001);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos.pending() == 0; }, 5000));
  EXPECT_EQ(w->formularioVistas(), 30000);
  w->close();
}

// A column the clerk drags into the group box is hidden while its rows are
// grouped by it, and shows again when he takes its group out.
TEST_P(GrelhaListagemFluxo, AColumnGroupedInTheGroupBoxIsHiddenUntilItsGroupIsTakenOut) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  corre(w);
  ASSERT_EQ(socios(w).size(), 2);
  LayoutGrid *g = w->grelha();
  w->ComandoBarra(s("AGRUPAR"));
  ASSERT_TRUE(g->groupByBoxVisible());
  // A column heading dropped on the box (as its drop tells it).
  const auto arrasta = [&](const char *chave) { emit g->groupByBox()->columnDropped(s(chave)); };
  arrasta("CodAsso");
  arrasta("Socio");
  ASSERT_EQ(g->groups().size(), 2);
  EXPECT_FALSE(g->column(s("CodAsso")).visible);
  EXPECT_FALSE(g->column(s("Socio")).visible);
  EXPECT_TRUE(g->column(s("Valor (T)")).visible) << "the other columns stay";
  // Turning a group's order round hides or shows nothing.
  QTest::mouseClick(g->groupByBox()->findChild<QToolButton *>(s("Grupo_0")), Qt::LeftButton);
  EXPECT_EQ(g->groups().first().order, -1);
  EXPECT_FALSE(g->column(s("CodAsso")).visible);
  // Taken out of the box: the column shows again, the other stays hidden.
  QTest::mouseClick(g->groupByBox()->findChild<QToolButton *>(s("RemoverGrupo_0")), Qt::LeftButton);
  ASSERT_EQ(g->groups().size(), 1);
  EXPECT_TRUE(g->column(s("CodAsso")).visible);
  EXPECT_FALSE(g->column(s("Socio")).visible);
  QTest::mouseClick(g->groupByBox()->findChild<QToolButton *>(s("RemoverGrupo_0")), Qt::LeftButton);
  EXPECT_TRUE(g->groups().isEmpty());
  EXPECT_TRUE(g->column(s("Socio")).visible);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The associations' list previewed from its window opens the preview window
// of its own, whose zoom keys, help and exit show no tip, not even their names.
TEST_P(GrelhaListagemFluxo, ThePreviewWindowsKeysWithoutATipShowNone) {
  abreDoMenu("mnuOpTabInst", 0, "Associações Patronais");
  ASSERT_TRUE(tabela);
  carrega("PREVIEW");
  frm2004ArPreview *previa = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (previa = tabela->findChild<frm2004ArPreview *>()) != nullptr; }, 5000));
  ASSERT_TRUE(previa->isWindow());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(previa));
  auto *barra = previa->findChild<QToolBar *>(s("Toolbar1"));
  ASSERT_TRUE(barra);
  const auto dica = [&](const char *chave) {
    QWidget *b = barra->widgetForAction(previa->botao(s(chave)));
    EXPECT_TRUE(b) << chave;
    if (!b)
      return s("?");
    QHelpEvent pedido(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(b, &pedido);
    const QString texto = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return texto;
  };
  for (const char *chave : {"ZOOM-", "ZOOM+", "HELP", "SAIR"})
    EXPECT_EQ(dica(chave), QString()) << chave;
  EXPECT_EQ(dica("FIRSTPAGE"), s("1ª Página"));
  EXPECT_EQ(dica("EXPORT"), s("Exportar Documento"));
  previa->close();
}

// The main viewer tells a query the database refuses in the common error
// dialog: the query as built, and the database's reason as the error's own
// description.
TEST_P(GrelhaListagemFluxo, TheMainViewerTellsARefusedQueryInTheErrorDialogWithTheDatabasesReason) {
  ScriptedDialogs dialogos;
  dialogos.answerError(false, s("Comando SQL inválido."));
  frm06VerListagem *w =
      abreListagem(20036, definicaoGrelha(20036, s("Recusada"), s("SELECT Nada AS \"X\" FROM TabelaQueNaoExiste")));
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos.pending() == 0; }, 5000));
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text, s("Comando SQL inválido.\n") + w->QueryGrelha())
      << "the query as built, nothing after it";
  EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(s("TabelaQueNaoExiste"), Qt::CaseInsensitive))
      << dialogos.errors().first().errorDescription.toStdString();
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

// F5 on the parameter page, before the listing ever ran, is a build with no
// query: refused in the error dialog with nothing after the message.
TEST_P(GrelhaListagemFluxo, ABuildBeforeTheFirstRunIsRefusedWithAnEmptyQuery) {
  ScriptedDialogs dialogos;
  dialogos.answerError(false, s("Comando SQL inválido."));
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->PaginaActual(), 0);
  QTest::keyClick(w->controloParametro(0), Qt::Key_F5);
  QApplication::processEvents();
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text, s("Comando SQL inválido.\n"));
  EXPECT_EQ(w->PaginaActual(), 0);
  EXPECT_EQ(w->grelha()->columnCount(), 0);
}

// Deleting the only view in the views manager empties the views box: the view
// object lets the view go, the grid stays as it is, and the next refresh
// builds the default presentation, the view's hidden column shown again.
TEST_P(GrelhaListagemFluxo, EmptyingTheViewsBoxLetsTheViewGoAndTheRefreshTakesTheDefault) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreListagem(
      20038, definicaoGrelha(20038, s("Vista única"), s("SELECT Socio AS \"Socio\", Valor AS \"Valor\" FROM QuotasG")));
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->grelha()->rowCount() == 5; }, 5000));
  w->grelha()->setColumnVisible(s("Valor"), false);
  fluxo::modal([&] { w->accaoBarra(s("LAYOUT"))->trigger(); },
               [&](QWidget *d) {
                 fluxo::controlo<QLineEdit>(d, s("txtVista"))->setText(s("Sem valor"));
                 fluxo::controlo<QPushButton>(d, s("botao_2"))->click(); // "&Nova"
               });
  auto *vistas = w->findChild<QComboBox *>(s("cbViews"));
  ASSERT_TRUE(vistas);
  ASSERT_EQ(vistas->count(), 1);
  ASSERT_FALSE(w->grelha()->column(s("Valor")).visible);
  fluxo::modal([&] { w->accaoBarra(s("LAYOUT"))->trigger(); },
               [&](QWidget *d) { fluxo::controlo<QPushButton>(d, s("botao_1"))->click(); }); // "&Eliminar"
  EXPECT_EQ(vistas->count(), 0);
  EXPECT_FALSE(w->grelha()->column(s("Valor")).visible) << "the grid does not change";
  w->accaoBarra(s("REFRESCAR"))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->grelha()->rowCount() == 5; }, 5000));
  EXPECT_TRUE(w->grelha()->column(s("Valor")).visible) << "the default presentation";
  EXPECT_EQ(w->grelha()->frozenColumns(), 2);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// Without a saved view the columns take the grid's own widths: a long text
// does not widen its column.
TEST_P(GrelhaListagemFluxo, TheColumnsOfTheDefaultPresentationAreNotWidenedToTheirLongTexts) {
  ScriptedDialogs dialogos;
  const QString longo = s("Sociedade Comercial do Norte"); // past the short values a column fits
  ASSERT_TRUE(ligacao->exec(s("UPDATE QuotasG SET Socio = ? WHERE Id = 1"), {longo}));
  frm06VerListagem *w = abreListagem(
      20037, definicaoGrelha(20037, s("Larguras"), s("SELECT Id AS \"Id\", Socio AS \"Socio\" FROM QuotasG")));
  ASSERT_TRUE(w);
  LayoutGrid *g = w->grelha();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->rowCount() == 5; }, 5000));
  EXPECT_EQ(g->text(g->findRow(s("Id"), [](const QVariant &v) { return v.toInt() == 1; }), s("Socio")), longo);
  const QFontMetrics fl(g->rowFont());
  EXPECT_LT(g->column(s("Socio")).width, fl.horizontalAdvance(longo) * 15);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(GrelhaListagemFluxo, TheViewerAndTheCsvWindowFitTheScreenAndSpeakPortuguese) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  QStringList faltas = aspecto::verifica(w, s("frm06VerListagem (parâmetros)"));
  corre(w);
  QApplication::processEvents();
  faltas << aspecto::verifica(w, s("frm06VerListagem (dados)"));
  naJanelaCsv([&](frmExportCSV *d) { faltas << aspecto::verifica(d, s("frmExportCSV")); });
  w->ComandoBarra(s("EXPCSV"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

static QByteArray definicaoValores();

// The parameter toolbar's keys and the side bar's items show the main
// window's pictures: each its own key's, the document's and the drill-down's
// those of "ALTERAR" and "VERCFG".
TEST_P(GrelhaListagemFluxo, TheParameterToolbarAndTheSideBarShowTheirPictures) {
  ScriptedDialogs dialogos;
  auto &imagens = CV2004RotinasBase::ListaImgGlobal();
  const QHash<QString, QIcon> antes = imagens;
  const auto repoe = qScopeGuard([&] { imagens = antes; });
  int tom = 0;
  for (const char *k :
       {"LISTAR", "HELP", "SAIR", "DATA", "GRUPO", "IMPRIMIR", "PREVER", "ALTERAR", "VERCFG", "EMAIL"}) {
    QPixmap p(16, 16);
    p.fill(QColor(tom += 20, 0, 0));
    imagens.insert(s(k), QIcon(p));
  }
  frm06VerListagem *w = abreListagem(20042, definicaoValores());
  ASSERT_TRUE(w);
  auto *par = w->findChild<QToolBar *>(s("TbarPar"));
  ASSERT_TRUE(par);
  for (const char *k : {"LISTAR", "HELP", "SAIR"}) {
    QAction *a = par->findChild<QAction *>(s(k));
    ASSERT_TRUE(a) << k;
    EXPECT_EQ(a->icon().cacheKey(), imagens.value(s(k)).cacheKey()) << k;
  }
  const QList<QPair<const char *, const char *>> lateral{
      {"DATA", "DATA"},         {"GRUPO", "GRUPO"},   {"IMPRIMIR", "IMPRIMIR"}, {"PREVER", "PREVER"},
      {"DOCUMENTO", "ALTERAR"}, {"IMPVER", "VERCFG"}, {"EMAIL", "EMAIL"}};
  for (const auto &[item, figura] : lateral) {
    QAction *a = w->accaoLateral(s(item));
    ASSERT_TRUE(a) << item;
    EXPECT_EQ(a->icon().cacheKey(), imagens.value(s(figura)).cacheKey()) << item;
  }
  w->close();
}

// The toolbar's groups stand between separators and its buttons show the
// main window's pictures; a view kept with "Guardar Vista" is offered again
// when the listing is opened the next time.
TEST_P(GrelhaListagemFluxo, TheToolbarShowsItsGroupsAndPicturesAndAViewKeptIsOfferedOnReopening) {
  ScriptedDialogs dialogos;
  QPixmap vermelho(16, 16);
  vermelho.fill(Qt::red);
  auto &imagens = CV2004RotinasBase::ListaImgGlobal();
  const QHash<QString, QIcon> antes = imagens;
  const auto repoe = qScopeGuard([&] { imagens = antes; });
  for (const char *k : {"REFRESCAR", "FILTRAR", "LAYOUT", "MOVETOP", "SAIR"})
    if (imagens.value(s(k)).isNull())
      imagens.insert(s(k), QIcon(vermelho));
  frm06VerListagem *w = abreListagem(
      20036, definicaoGrelha(20036, s("Vistas"), s("SELECT Socio AS \"Socio\", Valor AS \"Valor\" FROM QuotasG")));
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->grelha()->rowCount() == 5; }, 5000));
  auto *tbar = w->findChild<QToolBar *>(s("TBar"));
  ASSERT_TRUE(tbar);
  QStringList ordem;
  for (QAction *a : tbar->actions())
    ordem << (a->isSeparator() ? s("|") : a->objectName().isEmpty() ? s("COMBO") : a->objectName());
  EXPECT_EQ(ordem.join(QLatin1Char(' ')),
            s("REFRESCAR COLUNAS AGRUPAR | FILTRAR PROCURAR ORDENAR | PREVIEW IMPRIMIR | COMBO LAYOUT | "
              "MOVETOP MOVEPREV MOVENEXT MOVEBOTTOM | ANTERIOR | EXPCSV | ABOUT HELP SAIR"));
  for (const char *k : {"REFRESCAR", "FILTRAR", "LAYOUT", "MOVETOP", "SAIR"}) {
    EXPECT_FALSE(w->accaoBarra(s(k))->icon().isNull()) << k;
    EXPECT_EQ(w->accaoBarra(s(k))->icon().cacheKey(), imagens.value(s(k)).cacheKey()) << k;
  }

  // "Guardar Vista" keeps the grid's layout as a new view of this listing.
  fluxo::modal([&] { w->accaoBarra(s("LAYOUT"))->trigger(); },
               [&](QWidget *d) {
                 auto *nome = fluxo::controlo<QLineEdit>(d, s("txtVista"));
                 nome->setText(s("Só sócios"));
                 fluxo::controlo<QPushButton>(d, s("botao_2"))->click();
               });
  auto *vistas = w->findChild<QComboBox *>(s("cbViews"));
  ASSERT_TRUE(vistas);
  EXPECT_EQ(vistas->findText(s("Só sócios")), 0);
  w->close();
  QApplication::processEvents();

  ContextoListagem ctx;
  ctx.utilizador = s("RUI");
  ctx.ligacaoAno = ligacao->info().toString();
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql *p = nullptr;
  ASSERT_TRUE(
      entrada.MostrarListagem(nullptr, 20036, p, false, ligacao.get(), false, QString(), QString(), false, false))
      << entrada.MsgErro().toStdString();
  frm06VerListagem *outra = frm06VerListagem::UltimaJanela();
  ASSERT_TRUE(outra);
  ASSERT_TRUE(QTest::qWaitFor([&] { return outra->grelha()->rowCount() == 5; }, 5000));
  auto *reaberta = outra->findChild<QComboBox *>(s("cbViews"));
  ASSERT_TRUE(reaberta);
  EXPECT_TRUE(QTest::qWaitFor([&] { return reaberta->findText(s("Só sócios")) >= 0; }, 3000))
      << "the view kept is offered again";
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(GrelhaListagemFluxo, SobreOpensTheListingsAboutBoxFromTheViewerAndThePreview) {
  ScriptedDialogs dialogos;
  DefinitionContainer dc;
  cls2004ListaProp p;
  p.setNumero(20033);
  p.setTitulo(s("Com autor"));
  p.setVersao(s("1.01.0002"));
  p.setDATA(QDate(2026, 2, 3));
  p.setAutorNome(s("Ana Autora"));
  p.setAutorCopyright(s("Feito por Ana"));
  p.setTipoListagem(0);
  p.setcmdSQL(s("SELECT Socio AS \"Socio\" FROM QuotasG"));
  p.SaveDadosListagem(dc, QStringLiteral("Listagens"));
  frm06VerListagem *w = abreListagem(20033, dc.toBlock());
  ASSERT_TRUE(w);
  const auto confere = [](const char *numero, const char *versao, const char *data, const char *titulo,
                          const char *autor) {
    return [=](QWidget *caixa) {
      ASSERT_EQ(caixa->objectName(), s("frm2004ListaSobre"));
      // Number, version and date in that order.
      EXPECT_EQ(fluxo::controlo<QLabel>(caixa, s("lblInfo_0"))->text(), s(numero));
      EXPECT_EQ(fluxo::controlo<QLabel>(caixa, s("lblInfo_1"))->text(), s(versao));
      EXPECT_EQ(fluxo::controlo<QLabel>(caixa, s("lblInfo_2"))->text(), s(data));
      EXPECT_EQ(caixa->windowTitle(), s(titulo));
      EXPECT_EQ(fluxo::controlo<QLabel>(caixa, s("lblAutor"))->text(), s(autor));
      fluxo::controlo<QPushButton>(caixa, s("OKButton"))->click();
    };
  };
  auto *sobre = w->findChild<QPushButton *>(s("btAbout"));
  ASSERT_TRUE(sobre);
  EXPECT_EQ(sobre->text(), s("Sobre ..."));
  fluxo::modal([&] { sobre->click(); }, confere("Nº 20033", "v.1.01.0002", "03-02-2026", "Com autor", "Ana Autora"));
  ASSERT_TRUE(w->accaoBarra(s("ABOUT")));
  EXPECT_EQ(w->accaoBarra(s("ABOUT"))->toolTip(), s("Informações sobre a Listagem"));
  // The CSV export's button shows its caption and no tip.
  {
    auto *barra = w->findChild<QToolBar *>(s("TBar"));
    ASSERT_TRUE(barra);
    QWidget *b = barra->widgetForAction(w->accaoBarra(s("EXPCSV")));
    ASSERT_TRUE(b);
    QHelpEvent pedido(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(b, &pedido);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == s("Exportar CSV"));
    QToolTip::hideText();
  }
  fluxo::modal([&] { w->accaoBarra(s("ABOUT"))->trigger(); },
               confere("Nº 20033", "v.1.01.0002", "03-02-2026", "Com autor", "Ana Autora"));
  w->close();

  // The stand-alone viewer has no ABOUT key, and its "Sobre ..." does nothing.
  frm06VerListagem *v = abreListagem(20034, definicaoGrelha(20034, s("Isolada"), s("SELECT 1 AS \"X\"")), true);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->accaoBarra(s("ABOUT")), nullptr);
  v->findChild<QPushButton *>(s("btAbout"))->click();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  v->close();

  // A page-design listing's preview: its toolbar's ABOUT, before HELP.
  ContextoListagem ctx;
  ctx.utilizador = s("RUI");
  ctx.ligacaoAno = ligacao->info().toString();
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql *par = nullptr;
  ASSERT_TRUE(entrada.MostrarListagem(nullptr, 20028, par, false, ligacao.get())) << entrada.MsgErro().toStdString();
  frm2004ArPreview *previa = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(previa);
  const QList<QAction *> teclas = previa->Toolbar1()->actions();
  int sob = -1, ajuda = -1;
  for (int i = 0; i < teclas.size(); ++i) {
    if (teclas.at(i)->objectName() == s("ABOUT"))
      sob = i;
    if (teclas.at(i)->objectName() == s("HELP"))
      ajuda = i;
  }
  ASSERT_GE(sob, 0);
  EXPECT_EQ(sob + 1, ajuda);
  cls2004ListaProp desenho;
  {
    auto def = DefinitionContainer::fromBlock(
        ligacao->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 20028")).toByteArray());
    ASSERT_TRUE(def);
    desenho.LoadDadosListagem(*def);
  }
  const auto sobreDesenho = [&](QWidget *caixa) {
    ASSERT_EQ(caixa->objectName(), s("frm2004ListaSobre"));
    EXPECT_EQ(fluxo::controlo<QLabel>(caixa, s("lblInfo_0"))->text(), s("Nº 20028"));
    EXPECT_EQ(fluxo::controlo<QLabel>(caixa, s("lblInfo_1"))->text(), s("v.") + desenho.Versao());
    EXPECT_EQ(fluxo::controlo<QLabel>(caixa, s("lblInfo_2"))->text(), desenho.DATA().toString(s("dd-MM-yyyy")));
    EXPECT_EQ(caixa->windowTitle(), s("Quota do sócio"));
    fluxo::controlo<QPushButton>(caixa, s("OKButton"))->click();
  };
  fluxo::modal([&] { teclas.at(sob)->trigger(); }, sobreDesenho);
  // And its parameter screen's "Sobre ...".
  auto *botaoSobre = previa->findChild<QPushButton *>(s("btAbout"));
  ASSERT_TRUE(botaoSobre);
  EXPECT_EQ(botaoSobre->text(), s("Sobre ..."));
  fluxo::modal([&] { botaoSobre->click(); }, sobreDesenho);
  previa->close();
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The viewer counts among the main window's child windows: the main toolbar
// stays hidden while it is open, the record window that opened it closed.
TEST_P(GrelhaListagemFluxo, TheViewerCountsAmongTheMainWindowsChildWindows) {
  ScriptedDialogs dialogos;
  Aplicacao::registaJanelas();
  QPointer<frm06VerListagem> w = abreViewer();
  ASSERT_TRUE(w);
  auto *principal = qobject_cast<JanelaPrincipal *>(tabela->window());
  ASSERT_TRUE(principal);
  QApplication::processEvents();
  EXPECT_EQ(principal->Tag(), s("2"));
  EXPECT_FALSE(principal->ToolbarVisible());
  tabela->close();
  QApplication::processEvents();
  QTest::qWait(0);
  EXPECT_EQ(principal->Tag(), s("1"));
  EXPECT_FALSE(principal->ToolbarVisible()) << "the viewer is still open";
  w->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000));
  QApplication::processEvents();
  EXPECT_EQ(principal->Tag(), s("0"));
  EXPECT_TRUE(principal->ToolbarVisible());
  // The program's pickers stay out of the tests that follow in this process.
  EscolhaPeriodo::define(s("frmPeriodoReclass"), {});
}

// The viewer opens at its own size (10 600 x 7 000 twips at the least),
// centred over the main window, when that fits inside the main window;
// over a smaller main window it opens maximised. It is never left smaller.
TEST_P(GrelhaListagemFluxo, TheViewerOpensCentredOverTheMainWindowOrMaximisedWhenItDoesNotFit) {
  ScriptedDialogs dialogos;
  Aplicacao::registaJanelas();
  QPointer<frm06VerListagem> w = abreViewer();
  ASSERT_TRUE(w);
  QWidget *principal = tabela->window();
  ASSERT_TRUE(principal);
  // As the entry opened it: over the main window's area.
  // 10 600 x 7 000 twips, the pixel rounded up: the window opens at its least size.
  const QSize menor(10600 / 15 + 1, 7000 / 15 + 1);
  const QSize proprio = menor;
  const bool cabe =
      proprio.width() < principal->geometry().width() && proprio.height() < principal->geometry().height();
  EXPECT_EQ(w->isMaximized(), !cabe) << principal->geometry().width() << "x" << principal->geometry().height();
  const QRect grande(0, 0, 1400, 1000);
  w->showNormal();
  w->PosicionaJanela(grande);
  QApplication::processEvents();
  EXPECT_FALSE(w->isMaximized());
  EXPECT_EQ(w->size(), menor) << "not widened past its least size";
  EXPECT_LE(qAbs(w->frameGeometry().center().x() - grande.center().x()) +
                qAbs(w->frameGeometry().center().y() - grande.center().y()),
            40)
      << "centred over the main window";
  // Made smaller by the clerk, either way: back to exactly its least size, both at once
  // (a window too narrow loses its extra height too).
  for (const QSize &pedido : {QSize(500, 900), QSize(1200, 300), QSize(400, 300)}) {
    w->resize(pedido);
    QApplication::processEvents();
    EXPECT_EQ(w->frameGeometry().size(), menor) << pedido.width() << "x" << pedido.height();
  }
  w->resize(1000, 800); // larger is the clerk's own
  QApplication::processEvents();
  EXPECT_EQ(w->size(), QSize(1000, 800));
  w->PosicionaJanela(QRect(0, 0, 600, 400));
  QApplication::processEvents();
  EXPECT_TRUE(w->isMaximized());
  w->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000));

  // The stand-alone viewer keeps 11 000 x 7 200 twips, the early one 11 600 x 6 800.
  QPointer<frm06VerListagem> isolada =
      abreListagem(20033, definicaoGrelha(20033, s("Isolada"), s("SELECT Socio AS \"Socio\" FROM QuotasG")), true);
  ASSERT_TRUE(isolada);
  PedidoServico p;
  p.numero = 31001;
  p.layout = definicaoGrelha(31001, s("Primeira"), s("SELECT Socio AS \"Socio\" FROM QuotasG"));
  p.ligacao = ligacao.get();
  QPointer<frm06VerListagem> inicial = new frm06VerListagem(frm06VerListagem::Variante::Inicial, p, {});
  inicial->show();
  for (const auto &[janela, twips] : {std::pair{isolada, QSize(11000, 7200)}, std::pair{inicial, QSize(11600, 6800)}}) {
    janela->showNormal();
    janela->PosicionaJanela(grande);
    QApplication::processEvents();
    EXPECT_EQ(janela->size(), QSize(qRound(twips.width() / 15.0), qRound(twips.height() / 15.0)))
        << janela->objectName().toStdString();
    janela->resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(janela->frameGeometry().size(), QSize(qRound(twips.width() / 15.0), qRound(twips.height() / 15.0)))
        << janela->objectName().toStdString();
    janela->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.isNull(); }, 5000));
  }
  EscolhaPeriodo::define(s("frmPeriodoReclass"), {});
}

// A listing of whole numbers, amounts and dates, as the panel's toolbar and
// its boxes take them.
static QByteArray definicaoValores() {
  return definicaoGrelha(20042, s("Quotas por valor"),
                         s("SELECT Socio AS \"Socio\" FROM QuotasG WHERE [!N!Id:>=:Desde{0}] AND "
                           "[!M!Id:<:Até{1234,5}] AND [!D!DataDoc:<=:Dia{2026-06-30}] ORDER BY Socio"));
}

// The panel toolbar's "Ajuda" opens the program's help file.
TEST_P(GrelhaListagemFluxo, TheParameterToolbarsHelpOpensTheHelpFile) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreListagem(20042, definicaoValores());
  ASSERT_TRUE(w);
  auto *ajuda = w->findChild<QToolBar *>(s("TbarPar"))->findChild<QAction *>(s("HELP"));
  ASSERT_TRUE(ajuda);
  EXPECT_EQ(ajuda->text(), s("Ajuda"));
  ajuda->trigger();
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps().at(0).text, DialogService::currentHelpFile());
  EXPECT_EQ(w->PaginaActual(), 0) << "nothing runs";
}

// An amount shows its value in the working year's money format, a whole
// number in its own.
TEST_P(GrelhaListagemFluxo, AnAmountParameterShowsTheWorkingYearsMoneyFormat) {
  ScriptedDialogs dialogos;
  frm06VerListagem::Instala([] {
    ContextoSqlListagem c;
    c.utilizador = s("RUI");
    c.hoje = QDate(2026, 3, 1);
    c.formatoMoeda = s("#,##0.000");
    return c;
  });
  frm06VerListagem *w = abreListagem(20042, definicaoValores());
  ASSERT_TRUE(w);
  ASSERT_EQ(w->numeroParametros(), 3);
  EXPECT_EQ(qobject_cast<QLineEdit *>(w->controloParametro(1))->text(),
            CV2004RotinasBase::FormataNumero(CV2004RotinasBase::ValorDeTexto(s("1234,5")), s("#,##0.000")));
  EXPECT_NE(CV2004RotinasBase::FormataNumero(CV2004RotinasBase::ValorDeTexto(s("1234,5")), s("#,##0.000")),
            CV2004RotinasBase::FormataNumero(CV2004RotinasBase::ValorDeTexto(s("1234,5")), s("#,##0.00")));
  EXPECT_EQ(qobject_cast<QLineEdit *>(w->controloParametro(0))->text(), s("0"));
  corre(w);
  EXPECT_EQ(socios(w), (QStringList{s("Ana; Lda"), s("Eva"), s("Fora"), s("Rui \"o Velho\"")})) << "not after the day";
}

// The number boxes take only a number and the date boxes only a day that
// exists, so that whatever the clerk enters runs without a refusal.
TEST_P(GrelhaListagemFluxo, TheNumberAndDateBoxesHoldOnlyValuesThatRun) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreListagem(20042, definicaoValores());
  ASSERT_TRUE(w);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto *desde = qobject_cast<QLineEdit *>(w->controloParametro(0));
  ASSERT_TRUE(desde);
  desde->setFocus();
  desde->selectAll();
  QTest::keyClicks(desde, s("tres"));
  EXPECT_TRUE(desde->text().isEmpty() || desde->text() == s("0")) << desde->text().toStdString();
  QTest::keyClicks(desde, s("2x"));
  EXPECT_TRUE(desde->text().endsWith(u'2')) << desde->text().toStdString();
  auto *dia = qobject_cast<CaixaData *>(w->controloParametro(2));
  ASSERT_TRUE(dia);
  dia->setFocus();
  dia->setCurrentSection(QDateTimeEdit::DaySection);
  dia->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(dia, s("31022026"));
  desde->setFocus();
  QApplication::processEvents();
  QString erro;
  EXPECT_TRUE(dia->Verifica(erro)) << erro.toStdString();
  EXPECT_TRUE(dia->date().isValid());
  corre(w);
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "no value refused";
}
