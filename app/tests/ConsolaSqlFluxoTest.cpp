// The SQL console as a clerk uses it, from "Geral" > "Operações Especiais" >
// "Utilizar Comandos SQL" of the real main window, on both engines: the clerk
// holding the right confirms with their own password, runs a query and a
// change, keeps the change only when they confirm it; a wrong password closes
// the console; a clerk without the right never reaches it.
#include "FluxoApoio.h"
#include "MainTestApoio.h"
#include "platform/testsupport/AspectoJanela.h"

#include "dbupdate/frm2004TabManu.h"
#include "listings/ContextoImpressao.h"
#include "listings/frm2004Directo.h"
#include "listings/frm2004ImpEtiquetas.h"
#include "listings/frm2004Preview.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/sys/DialogService.h"
#include "shell/Cls2004Ano.h"
#include "shell/ContextoImpressaoSessao.h"
#include "shell/MainSchema.h"
#include "shell/Utilizadores.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

using namespace mainteste;

namespace {

class ConsolaSqlFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!testdb::available(GetParam()))
      GTEST_SKIP() << "motor indisponível";
    if (!montar(GetParam()))
      return;
    Utilizadores::UsarLimitesMinimos(true);
    registerMainSchema();
    QString erro;
    const TableDef *users = SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Users"));
    ASSERT_NE(users, nullptr);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *users, &erro)) << erro.toStdString();
    int id = 0;
    ASSERT_TRUE(Utilizadores::CriaUtilizador(*ligacao, QStringLiteral("RUI"), QStringLiteral("Rui Operador"),
                                             QStringLiteral("01000"), QStringLiteral("Rui-Segredo"), &id, &erro))
        << erro.toStdString();
    ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TABLE Pessoas (Num INTEGER PRIMARY KEY, Nome VARCHAR(40))")));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'Ana'), (2, 'Rui')")));
    estado = utilizador({9});
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
  }
  void TearDown() override { desmontar(); }
  // The console opened from its menu entry; null when it did not open.
  frm2004Directo *abre() {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    QAction *entrada = m.item(QStringLiteral("mnuOpEspeciais"), 9);
    EXPECT_NE(entrada, nullptr);
    if (!entrada)
      return nullptr;
    EXPECT_EQ(entrada->text(), QStringLiteral("&Utilizar Comandos SQL"));
    visivel = entrada->isVisible();
    m.clicaMenu(QStringLiteral("mnuOpEspeciais"), 9);
    QApplication::processEvents();
    auto *c = m.findChild<frm2004Directo *>();
    if (c) {
      EXPECT_NE(qobject_cast<QMdiSubWindow *>(c->parentWidget()), nullptr) << "a child of the main window";
    }
    return c;
  }
  static void entra(frm2004Directo *c, const QString &senha) {
    fluxo::escreve(fluxo::controlo<QLineEdit>(c, QStringLiteral("EcrSenha")), senha);
    QTest::mouseClick(fluxo::controlo<QPushButton>(c, QStringLiteral("btGoIn")), Qt::LeftButton);
    QApplication::processEvents();
  }
  static void corre(frm2004Directo *c, const char *botao, const QString &sql) {
    fluxo::controlo<QPlainTextEdit>(c, QStringLiteral("TxtSQL"))->setPlainText(sql);
    QTest::mouseClick(fluxo::controlo<QPushButton>(c, QString::fromLatin1(botao)), Qt::LeftButton);
  }
  QString nome(int num) {
    auto outra = DbConnection::open(sessao.LigacaoAno);
    return outra->scalar(QStringLiteral("SELECT Nome FROM Pessoas WHERE Num = ?"), {num}).toString();
  }
  bool visivel = false;
};

TEST_P(ConsolaSqlFluxo, TheClerkQueriesAndKeepsOnlyTheConfirmedChange) {
  ScriptedDialogs dialogos;
  QPointer<frm2004Directo> c = abre();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(visivel);
  EXPECT_FALSE(fluxo::controlo(c, QStringLiteral("TxtSQL"))->isVisible());
  entra(c, QStringLiteral("Rui-Segredo"));
  ASSERT_TRUE(c) << "the clerk's own password opens it";
  ASSERT_TRUE(c->desbloqueado());

  corre(c, "BtSelect", QStringLiteral("SELECT Num, Nome FROM Pessoas ORDER BY Num"));
  auto *g = fluxo::controlo<LayoutGrid>(c, QStringLiteral("grelha"));
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->text(0, QStringLiteral("Nome")), "Ana");
  // The working face as a new user meets it on a 1 024 x 768 screen.
  const QStringList faltas = aspecto::verifica(c, QStringLiteral("frm2004Directo (desbloqueada)"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();

  dialogos.acknowledge(QStringLiteral("Comando Concluído! Foram afectados 1 registos."));
  dialogos.answer(false, QStringLiteral("Gravar as alterações"));
  corre(c, "BtExecute", QStringLiteral("UPDATE Pessoas SET Nome = 'Ana Maria' WHERE Num = 1"));
  EXPECT_EQ(nome(1), "Ana") << "not confirmed: the database is as it was";
  dialogos.acknowledge(QStringLiteral("Comando Concluído! Foram afectados 1 registos."));
  dialogos.answer(true, QStringLiteral("Gravar as alterações"));
  corre(c, "BtExecute", QStringLiteral("UPDATE Pessoas SET Nome = 'Ana Maria' WHERE Num = 1"));
  EXPECT_EQ(nome(1), "Ana Maria") << "confirmed: committed";
  EXPECT_EQ(dialogos.pending(), 0);
  QTest::mouseClick(fluxo::controlo<QPushButton>(c, QStringLiteral("BtExit")), Qt::LeftButton);
  EXPECT_TRUE(fluxo::espera([&] { return c.isNull(); }));
}

// The grid tools are pictures; the name lists are ready as soon as the table
// list loads (empty on the file database); the console makes the general help
// file current when it comes to the front.
TEST_P(ConsolaSqlFluxo, TheConsoleOpensWithPicturedToolsReadyListsAndTheGeneralHelp) {
  sessao.AjudaGeral = QStringLiteral("geral.chm");
  ScriptedDialogs dialogos;
  QPointer<frm2004Directo> c = abre();
  ASSERT_NE(c, nullptr);
  entra(c, QStringLiteral("Rui-Segredo"));
  ASSERT_TRUE(c && c->desbloqueado());
  for (int i = 0; i < 7; ++i) {
    auto *b = fluxo::controlo<QToolButton>(c, QStringLiteral("botao_%1").arg(i));
    EXPECT_FALSE(b->icon().isNull()) << i;
    EXPECT_TRUE(b->text().isEmpty()) << i;
  }
  auto *tabelas = fluxo::controlo<QComboBox>(c, QStringLiteral("ListaTabelas"));
  EXPECT_TRUE(tabelas->isEnabled());
  EXPECT_TRUE(fluxo::controlo(c, QStringLiteral("ListaCampos"))->isEnabled());
  if (GetParam() == DbEngine::SQLite)
    EXPECT_EQ(tabelas->count(), 0) << "the file database lists no tables";
  else
    EXPECT_GE(tabelas->findText(QStringLiteral("pessoas"), Qt::MatchFixedString), 0);

  auto *sub = qobject_cast<QMdiSubWindow *>(c->parentWidget());
  ASSERT_NE(sub, nullptr);
  auto *outra = sub->mdiArea()->addSubWindow(new QWidget);
  outra->show();
  sub->mdiArea()->setActiveSubWindow(outra);
  QApplication::processEvents();
  DialogService::setCurrentHelpFile(QStringLiteral("programa.chm"));
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("geral.chm")) << "activated";
  outra->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The console's one preview, closed and shown again after another query,
// loads afresh: that query's rows, the default titles, "Rever" off.
TEST_P(ConsolaSqlFluxo, APreviewShownAgainLoadsTheGridAsItIsNow) {
  sessao.AjudaGeral = QStringLiteral("geral.chm");
  ScriptedDialogs dialogos;
  QPointer<frm2004Directo> c = abre();
  ASSERT_NE(c, nullptr);
  entra(c, QStringLiteral("Rui-Segredo"));
  ASSERT_TRUE(c && c->desbloqueado());
  auto previsao = []() -> frm2004Preview * {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<frm2004Preview *>(w); p && p->isVisible())
        return p;
    return nullptr;
  };
  auto textos = [](frm2004Preview *p) {
    QStringList t;
    if (!fluxo::espera([&] { return p->grPrev()->isLoaded(); }, 30000))
      return t;
    for (const ReportPage &pg : p->grPrev()->document().pages)
      t << pg.texts();
    return t;
  };
  corre(c, "BtSelect", QStringLiteral("SELECT Num, Nome FROM Pessoas WHERE Num = 1"));
  QTest::mouseClick(fluxo::controlo<QToolButton>(c, QStringLiteral("botao_2")), Qt::LeftButton);
  QPointer<frm2004Preview> p = previsao();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), QStringLiteral("Pre-Visualizar"));
  QStringList t = textos(p);
  EXPECT_TRUE(t.contains(QStringLiteral("Ana"))) << t.join(u'|').toStdString();
  c->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(c->window()));
  DialogService::setCurrentHelpFile(QStringLiteral("programa.chm"));
  p->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(p));
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("geral.chm")) << "the preview activated";
  auto *titulo = fluxo::controlo<QLineEdit>(p, QStringLiteral("TxtTitulo_0"));
  fluxo::escreve(titulo, QStringLiteral("Um titulo"));
  EXPECT_TRUE(fluxo::controlo(p, QStringLiteral("btRever"))->isEnabled());
  p->close();
  QApplication::processEvents();

  corre(c, "BtSelect", QStringLiteral("SELECT Num, Nome FROM Pessoas WHERE Num = 2"));
  QTest::mouseClick(fluxo::controlo<QToolButton>(c, QStringLiteral("botao_2")), Qt::LeftButton);
  ASSERT_EQ(previsao(), p.data()) << "the console keeps its one preview";
  EXPECT_EQ(p->windowTitle(), QStringLiteral("Pre-Visualizar"));
  EXPECT_TRUE(titulo->text().isEmpty()) << "the titles come from the grid again";
  EXPECT_FALSE(fluxo::controlo(p, QStringLiteral("btRever"))->isEnabled());
  t = textos(p);
  EXPECT_TRUE(t.contains(QStringLiteral("Rui"))) << t.join(u'|').toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Ana"))) << "not the earlier query's rows";
  EXPECT_EQ(dialogos.pending(), 0);
  c->close();
  QApplication::processEvents();
  EXPECT_TRUE(p.isNull()) << "closed with the console";
}

// The console's queries run on its own time-outs: the program's at opening,
// then the one the clerk types and applies with "...".
TEST_P(ConsolaSqlFluxo, AQueryRunsOnTheTimeOutOfTheConsole) {
  sessao.TempoComando = 1;
  ScriptedDialogs dialogos;
  frm2004TabManu::Regista();
  QPointer<frm2004Directo> c = abre();
  ASSERT_NE(c, nullptr);
  entra(c, QStringLiteral("Rui-Segredo"));
  ASSERT_TRUE(c && c->desbloqueado());
  auto *tempo = fluxo::controlo<QSpinBox>(c, QStringLiteral("TimeOut"));
  EXPECT_EQ(tempo->value(), 1);
  // A query of a few seconds.
  const QString lenta = GetParam() == DbEngine::PostgreSQL
                            ? QStringLiteral("SELECT pg_sleep(3)")
                            : QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                                             "25000000) SELECT COUNT(*) FROM c");
  dialogos.answerError(false, QStringLiteral("SELECT Inválido"));
  corre(c, "BtSelect", lenta);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(QStringLiteral("tempo limite de 1 segundos")))
      << dialogos.errors().first().errorDescription.toStdString();
  EXPECT_TRUE(c->historico().isEmpty());

  fluxo::escreve(tempo, QStringLiteral("40"));
  QTest::mouseClick(fluxo::controlo<QPushButton>(c, QStringLiteral("btTime")), Qt::LeftButton);
  EXPECT_EQ(tempo->value(), 40);
  corre(c, "BtSelect", lenta);
  EXPECT_EQ(dialogos.errors().size(), 1) << "ran to its end";
  EXPECT_EQ(fluxo::controlo<LayoutGrid>(c, QStringLiteral("grelha"))->rowCount(), 1);
  EXPECT_EQ(c->historico(), QStringList{lenta});

  // Back from "Manutenção Tabelas" the console connects on the box's value as it stands, not applied with
  // "..." and not raised to 30.
  fluxo::escreve(tempo, QStringLiteral("1"));
  fluxo::modal([&] { QTest::mouseClick(fluxo::controlo<QPushButton>(c, QStringLiteral("Command1")), Qt::LeftButton); },
               [&](QWidget *d) { fluxo::controlo<QPushButton>(d, QStringLiteral("CancelButton"))->click(); });
  ASSERT_TRUE(c);
  EXPECT_EQ(tempo->value(), 1);
  dialogos.answerError(false, QStringLiteral("SELECT Inválido"));
  corre(c, "BtSelect", lenta);
  ASSERT_EQ(dialogos.errors().size(), 2) << "stopped on the box's time-out";
  EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(QStringLiteral("tempo limite de 1 segundos")))
      << dialogos.errors().last().errorDescription.toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
}

// A double click on the table list's text inserts it at the caret of the
// statement box; text the box has selected stays.
TEST_P(ConsolaSqlFluxo, ADoubleClickOnTheTableInsertsItAtTheCaret) {
  ScriptedDialogs dialogos;
  QPointer<frm2004Directo> c = abre();
  ASSERT_NE(c, nullptr);
  entra(c, QStringLiteral("Rui-Segredo"));
  ASSERT_TRUE(c && c->desbloqueado());
  auto *sql = fluxo::controlo<QPlainTextEdit>(c, QStringLiteral("TxtSQL"));
  sql->setPlainText(QStringLiteral("SELECT Nome FROM "));
  QTextCursor cursor = sql->textCursor();
  cursor.setPosition(7);
  cursor.setPosition(17, QTextCursor::KeepAnchor); // "Nome FROM " selected, the caret at the end
  sql->setTextCursor(cursor);
  auto *tabelas = fluxo::controlo<QComboBox>(c, QStringLiteral("ListaTabelas"));
  fluxo::escreve(tabelas->lineEdit(), QStringLiteral("Pessoas"));
  // As typed, or as the list completes it (the server lists its tables in lower case).
  const QString nome = tabelas->currentText();
  EXPECT_EQ(nome.toLower(), QStringLiteral("pessoas"));
  QTest::mouseDClick(tabelas->lineEdit(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(sql->toPlainText(), QStringLiteral("SELECT Nome FROM ") + nome);
  EXPECT_EQ(sql->textCursor().position(), 24) << "the caret right after the name";
  EXPECT_TRUE(sql->hasFocus());
  // With the caret at the start the name goes before the whole text.
  cursor.setPosition(0);
  sql->setTextCursor(cursor);
  QTest::mouseDClick(tabelas->lineEdit(), Qt::LeftButton);
  EXPECT_EQ(sql->toPlainText(), tabelas->currentText() + QStringLiteral("SELECT Nome FROM ") + nome);
  // The Insert key in the table list does the same.
  sql->setPlainText(QStringLiteral("FROM "));
  sql->moveCursor(QTextCursor::End);
  tabelas->lineEdit()->setFocus();
  QTest::keyClick(tabelas->lineEdit(), Qt::Key_Insert);
  EXPECT_EQ(sql->toPlainText(), QStringLiteral("FROM ") + tabelas->currentText());
  // In the field list a double click inserts the field; the Insert key does nothing there.
  auto *campos = fluxo::controlo<QListWidget>(c, QStringLiteral("ListaCampos"));
  if (campos->count() == 0) // the file database lists no tables, so no fields
    campos->addItem(QStringLiteral("Nome"));
  campos->setCurrentRow(0);
  const QString antes = sql->toPlainText();
  campos->setFocus();
  QTest::keyClick(campos, Qt::Key_Insert);
  EXPECT_EQ(sql->toPlainText(), antes);
  EXPECT_EQ(dialogos.pending(), 0);
}

// "Manutenção Tabelas" lets the console's connection go while the maintenance
// window works and connects again after it: the name lists stay as they were,
// the table chosen too, and a table made meanwhile is not listed.
TEST_P(ConsolaSqlFluxo, AfterTheMaintenanceTheConsoleConnectsAgainAndKeepsItsLists) {
  ScriptedDialogs dialogos;
  frm2004TabManu::Regista();
  QPointer<frm2004Directo> c = abre();
  ASSERT_NE(c, nullptr);
  entra(c, QStringLiteral("Rui-Segredo"));
  ASSERT_TRUE(c && c->desbloqueado());
  auto *tabelas = fluxo::controlo<QComboBox>(c, QStringLiteral("ListaTabelas"));
  fluxo::escreve(tabelas->lineEdit(), QStringLiteral("Pessoas"));
  const QString escolhida = tabelas->currentText();
  const auto nomes = [tabelas] {
    QStringList l;
    for (int i = 0; i < tabelas->count(); ++i)
      l << tabelas->itemText(i);
    return l;
  };
  const QStringList antes = nomes();
  auto *manutencao = fluxo::controlo<QPushButton>(c, QStringLiteral("Command1"));
  ASSERT_TRUE(manutencao);
  fluxo::modal([&] { QTest::mouseClick(manutencao, Qt::LeftButton); },
               [&](QWidget *d) {
                 EXPECT_EQ(d->objectName(), QStringLiteral("frm2004TabManu"));
                 auto outra = DbConnection::open(sessao.LigacaoAno);
                 ASSERT_TRUE(outra && outra->exec(QStringLiteral("CREATE TABLE Novas (N INTEGER)")));
                 fluxo::controlo<QPushButton>(d, QStringLiteral("CancelButton"))->click();
               });
  ASSERT_TRUE(c);
  // (as typed, or as the list completes it: the server lists its tables in lower case)
  EXPECT_EQ(tabelas->currentText().toLower(), escolhida.toLower()) << "the table chosen stays chosen";
  EXPECT_EQ(nomes(), antes) << "the table list is not read again";
  corre(c, "BtSelect", QStringLiteral("SELECT Num, Nome FROM Pessoas"));
  EXPECT_EQ(fluxo::controlo<LayoutGrid>(c, QStringLiteral("grelha"))->rowCount(), 2) << "connected again";
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(ConsolaSqlFluxo, AnotherPasswordClosesTheConsole) {
  ScriptedDialogs dialogos;
  QPointer<frm2004Directo> c = abre();
  ASSERT_NE(c, nullptr);
  // The user's password is compared as at the log-in, letters' case not counting.
  entra(c, QStringLiteral("Rui-Segredo-2"));
  EXPECT_TRUE(fluxo::espera([&] { return c.isNull(); }));
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "silently";
}

TEST_P(ConsolaSqlFluxo, WithoutTheRightTheConsoleIsRefused) {
  estado = utilizador({8, 10});
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Não tem permissão para utilizar esta opção."));
  EXPECT_EQ(abre(), nullptr);
  EXPECT_FALSE(visivel);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(nome(1), "Ana");
}

// The character-mode printing window, which no menu opens, over a template with parameters.
TEST_P(ConsolaSqlFluxo, TheCharacterModeWindowFitsTheScreen) {
  QTemporaryDir pasta;
  QFile f(pasta.filePath(QStringLiteral("ETIQ.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("NOME=Etiquetas\r\nSQL=SELECT Nome AS L1 FROM Pessoas WHERE [!D!Num:>=:Desde{}] AND "
          "[!T!Nome:<>:Excepto{x}] AND [!N!Num:<:Até{9}]\r\nPRINTER=etiq.txt\r\n");
  f.close();
  frm2004ImpEtiquetas::Contexto ctx = frm2004ImpEtiquetas::ContextoSessao();
  ctx.pastaModelos = ctx.pastaSaida = pasta.path();
  frm2004ImpEtiquetas w(ctx, 3, QStringLiteral("ETIQ"));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(aspecto::verifica(&w, QStringLiteral("frm2004ImpEtiquetas")), QStringList());
}

// Over the main window: opened at its minimum size where such a window stands
// centred in the client area, a text input taking its whole text on the focus,
// the general help file current once it is active.
TEST_P(ConsolaSqlFluxo, TheCharacterModeWindowStandsOverTheMainWindowAndTakesTheGeneralHelp) {
  sessao.AjudaGeral = QStringLiteral("geral.chm");
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  QTemporaryDir pasta;
  QFile f(pasta.filePath(QStringLiteral("ETIQ.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("NOME=Etiquetas\r\nSQL=SELECT Nome AS L1 FROM Pessoas WHERE [!T!Nome:<>:Excepto{Rui}] AND "
          "[!N!Num:<:Até{9}]\r\nPRINTER=etiq.txt\r\n");
  f.close();
  frm2004ImpEtiquetas::Contexto ctx = frm2004ImpEtiquetas::ContextoSessao();
  ctx.pastaModelos = ctx.pastaSaida = pasta.path();
  frm2004ImpEtiquetas w(ctx, 3, QStringLiteral("ETIQ"));
  DialogService::setCurrentHelpFile(QStringLiteral("programa.chm"));
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("geral.chm"));
  EXPECT_EQ(w.size(), w.minimumSize());
  const QWidget *area = m.centralWidget();
  const QPoint centro = area->mapToGlobal(area->rect().center());
  const QRect r = w.frameGeometry();
  EXPECT_LE(qAbs(r.center().x() - centro.x()), 1) << r.x() << " " << centro.x();
  EXPECT_LE(qAbs(r.center().y() - centro.y()), 1) << r.y() << " " << centro.y();
  w.resize(w.minimumSize() + QSize(200, 100));
  QApplication::processEvents();
  EXPECT_EQ(w.frameGeometry().topLeft(), r.topLeft()) << "where a window of the minimum size stands";

  for (const char *nome : {"ptext_1", "pNum_2"}) {
    auto *t = fluxo::controlo<QLineEdit>(&w, QString::fromLatin1(nome));
    t->setCursorPosition(0);
    t->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t->selectedText(), t->text()) << nome;
    EXPECT_FALSE(t->text().isEmpty()) << nome;
  }
}

// The cash-closing report writes its amounts in the working year's money
// format: a year of whole escudos prints no decimals.
TEST_P(ConsolaSqlFluxo, TheCashClosingReportWritesAmountsInTheYearsMoneyFormat) {
  Cls2004Ano &ano = Cls2004Ano::atual();
  const QString antes = ano.FormatoMoeda() + QStringLiteral(":%1").arg(ano.CasasDecimais());
  const auto repoe = qScopeGuard([&] {
    ano.setFormatoMoeda(antes);
    PreencheContextoImpressao();
  });
  ano.setFormatoMoeda(QStringLiteral("#,##0:0"));
  PreencheContextoImpressao(); // as the choice of the working year leaves it
  QTemporaryDir pasta;
  QStringList colunas{QStringLiteral("Nome AS CDOC"), QStringLiteral("1.25 AS CIVA"), QStringLiteral("5 AS CMERC"),
                      QStringLiteral("1 AS CESTADO")};
  for (int n = 1; n <= 4; ++n)
    colunas << QStringLiteral("%1 AS CINC%2").arg(n == 1 ? 4 : 0).arg(n) << QStringLiteral("23 AS CTX%1").arg(n)
            << QStringLiteral("%1 AS CVal%2").arg(n == 1 ? 1 : 0).arg(n);
  QFile f(pasta.filePath(QStringLiteral("FECHO.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write((QStringLiteral("NOME=Fecho\r\nSQL=SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM Pessoas ORDER BY Num\r\nPRINTER=fecho.txt\r\nTIPO=1\r\n"))
              .toUtf8());
  f.close();
  frm2004ImpEtiquetas::Contexto ctx = frm2004ImpEtiquetas::ContextoSessao();
  ctx.pastaModelos = ctx.pastaSaida = pasta.path();
  ScriptedDialogs dialogos;
  frm2004ImpEtiquetas w(ctx, 7, QStringLiteral("FECHO"));
  w.show();
  dialogos.acknowledge(QStringLiteral("Fim de Impressão de LISTAGEM."));
  QTest::mouseClick(fluxo::controlo<QPushButton>(&w, QStringLiteral("botao_1")), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  QFile saida(pasta.filePath(QStringLiteral("fecho.txt")));
  ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
  const QString texto = QString::fromLatin1(saida.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("Ana").leftJustified(16) + QStringLiteral("1").rightJustified(12) +
                             QStringLiteral("5").rightJustified(12)))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("TOTAIS:").leftJustified(16) + QStringLiteral("3").rightJustified(12) +
                             QStringLiteral("10").rightJustified(12)))
      << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral(",00"))) << "no amount in the default format";
}

QV_INSTANTIATE_DB_TEST(ConsolaSqlFluxo);

} // namespace
