// The SQL console: the word test of a query, the one table a query reads, and
// on both engines the statements run each in its own transaction, the grid's
// changes written back by key all or nothing, and the window's access.
#include "listings/ConsolaSql.h"
#include "listings/frm2004Directo.h"

#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The check is on text, not on parsed SQL: a refused word counts in either case and wherever it
// stands, provided a blank follows it. So tablename passes, while the INSERT after a leading WITH
// is refused although the text opens like a query.
TEST(ConsolaSqlTexto, WordTestLooksAtTheWholeText) {
  const struct {
    const char *sql;
    bool valida;
  } casos[] = {
      {"SELECT * FROM Funcionario", true},
      {"select nome from t where x = 1", true},
      {"SELECT 'INTO ' AS a FROM t", false},    // in a literal too
      {"SELECT tablename FROM t", true},        // the word without its blank
      {"SELECT x AS \"TABLE \" FROM t", false}, // an alias with the blank
      {"SELECT * into copia FROM t", false},    // SELECT ... INTO
      {"UPDATE\nt SET x = 1", true},            // a line break is no blank
      {"delete from t", false},
      {"WITH a AS (SELECT 1) INSERT INTO t SELECT * FROM a", false},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ConsolaSql::ConsultaValida(QString::fromLatin1(c.sql)), c.valida) << c.sql;
}

// Edits made in the grid need a table to be written to, so a name comes back just for a statement
// with a single plain source. The alias in "FROM a x" is enough to lose the name, as are a join, a
// comma list, a sub-query and a grouping; WHERE, ORDER BY and a final semicolon are not.
TEST(ConsolaSqlTexto, OnlyAPlainQueryOfOneTableNamesItsTable) {
  const struct {
    const char *sql, *tabela;
  } casos[] = {
      {"SELECT * FROM Funcionario", "Funcionario"},
      {"  select Num, Nome from Pessoas where Num > 2 order by Nome ;", "Pessoas"},
      {"SELECT * FROM a JOIN b ON a.x = b.x", ""},
      {"SELECT * FROM a, b", ""},
      {"SELECT * FROM a x", ""},
      {"SELECT * FROM a WHERE x IN (SELECT y FROM b)", ""},
      {"SELECT (SELECT 1 FROM b) FROM a", ""},
      {"SELECT Sec, COUNT(*) FROM a GROUP BY Sec", ""},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ConsolaSql::TabelaDaConsulta(QString::fromLatin1(c.sql)), QString::fromLatin1(c.tabela)) << c.sql;
}

class ConsolaSqlTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one must test the
    // connection itself before using it.
    if (!conn)
      GTEST_SKIP() << "motor indisponível";
    // Num 2 stands in two years, so a row is found by Num and Ano together. Notas has no key, and
    // the two DT tables, spelled in different case, are there to be left out of the table list.
    for (const char *sql :
         {"CREATE TABLE Pessoas (Num INTEGER NOT NULL, Ano INTEGER NOT NULL, Nome VARCHAR(40), PRIMARY KEY (Num, Ano))",
          "CREATE TABLE Notas (Texto VARCHAR(20))", "CREATE TABLE DTemp (X INTEGER)",
          "CREATE TABLE dtOutra (X INTEGER)",
          "INSERT INTO Pessoas (Num, Ano, Nome) VALUES (1, 2026, 'Ana'), (2, 2026, 'Rui'), (2, 2025, 'Rui Velho')"})
      ASSERT_TRUE(conn->exec(QString::fromLatin1(sql))) << conn->lastError().toStdString();
  }
  // Reads on the fixture's own connection, so it would also see a change still waiting in an open
  // transaction there. Use nomeVistoDeFora to prove a commit.
  QString nome(int num, int ano) {
    return conn->scalar(QStringLiteral("SELECT Nome FROM Pessoas WHERE Num = ? AND Ano = ?"), {num, ano}).toString();
  }
  // A second connection sees only what was committed.
  QString nomeVistoDeFora(int num, int ano) {
    auto outra = DbConnection::open(testdb::connectionString(engine(), dbName));
    return outra->scalar(QStringLiteral("SELECT Nome FROM Pessoas WHERE Num = ? AND Ano = ?"), {num, ano}).toString();
  }
};

TEST_P(ConsolaSqlTest, TablesAndKeysOfTheDatabase) {
  QStringList tabelas;
  ASSERT_TRUE(ConsolaSql::Tabelas(*conn, tabelas));
  QStringList minusculas;
  // PostgreSQL folds unquoted names to lower case and SQLite keeps them as written, so the names
  // are compared in lower case.
  for (const QString &t : tabelas)
    minusculas << t.toLower();
  if (engine() == DbEngine::SQLite)
    EXPECT_TRUE(minusculas.isEmpty()) << "the file database lists no tables";
  else
    EXPECT_EQ(minusculas, QStringList({"notas", "pessoas"})) << "in name order, without those beginning with DT";
  QStringList chave;
  for (const QString &k : ConsolaSql::ChavePrimaria(*conn, QStringLiteral("Pessoas")))
    chave << k.toLower();
  // The order of the key columns counts as well as their names: GravaAlteracoes is given the key
  // values of a row by position.
  EXPECT_EQ(chave, QStringList({"num", "ano"}));
  EXPECT_TRUE(ConsolaSql::ChavePrimaria(*conn, QStringLiteral("Notas")).isEmpty());
}

// Executa runs the statement in a transaction, hands the number of affected rows to the callback,
// and commits or undoes according to its answer. A refusal is a normal outcome: the call still
// returns true.
TEST_P(ConsolaSqlTest, AStatementIsKeptOnlyWhenConfirmed) {
  int n = -1;
  // Both counters start at -1, which no statement reports, so a callback that never ran would
  // show.
  int perguntado = -1;
  const QString sql = QStringLiteral("UPDATE Pessoas SET Nome = 'X' WHERE Num = 2");
  ASSERT_TRUE(ConsolaSql::Executa(
      *conn, sql,
      [&](int afectados) {
        perguntado = afectados;
        return false;
      },
      &n));
  EXPECT_EQ(perguntado, 2);
  // The count is reported even though the rows went back: Num = 2 matches the years 2026 and 2025,
  // hence 2.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(conn->transactionDepth(), 0) << "never left open";
  EXPECT_EQ(nome(2, 2026), "Rui");
  ASSERT_TRUE(ConsolaSql::Executa(
      *conn, sql, [](int) { return true; }, &n));
  // Reads the other of the two updated rows, from outside, so the commit is proved for the whole
  // statement.
  EXPECT_EQ(nomeVistoDeFora(2, 2025), "X");

  // A failing statement leaves the connection usable (on PostgreSQL an
  // aborted transaction would refuse everything after it).
  QString erro;
  EXPECT_FALSE(ConsolaSql::Executa(
      *conn, QStringLiteral("UPDATE Ninguem SET x = 1"), [](int) { return true; }, &n, &erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(conn->transactionDepth(), 0);
  ConsolaSql::Resultado r;
  // A query right after the failure shows that the connection still works. Sorted by Num and Ano,
  // the first row is (1, 2026), the one the update did not touch, so its name is still Ana.
  ASSERT_TRUE(
      ConsolaSql::Consulta(*conn, QStringLiteral("SELECT Num, Nome FROM Pessoas ORDER BY Num, Ano"), DbTimeouts{}, r));
  EXPECT_EQ(r.campos.size(), 2);
  ASSERT_EQ(r.linhas.size(), 3);
  EXPECT_EQ(r.linhas.at(0).at(1).toString(), "Ana");
  EXPECT_EQ(conn->transactionDepth(), 0);
}

TEST_P(ConsolaSqlTest, GridChangesAreWrittenByKeyAllOrNothing) {
  // The first list of each change below holds the values of these columns in this order: {2, 2025}
  // means Num = 2 and Ano = 2025.
  const QStringList chave{QStringLiteral("Num"), QStringLiteral("Ano")};
  // The second change reaches no row: the first is not kept either.
  QString erro;
  EXPECT_FALSE(ConsolaSql::GravaAlteracoes(*conn, QStringLiteral("Pessoas"), chave,
                                           {{{1, 2026}, QStringLiteral("Nome"), QStringLiteral("Ana Maria")},
                                            {{9, 2026}, QStringLiteral("Nome"), QStringLiteral("Ninguém")}},
                                           &erro));
  // Each change has to reach exactly one row. No row has the key (9, 2026), so the whole batch is
  // undone, the valid change to Ana included.
  EXPECT_EQ(erro, QStringLiteral("O registo a alterar em Pessoas já não existe ou não é único."));
  EXPECT_EQ(nome(1, 2026), "Ana");
  // A value with a quote travels bound; the key tells the two rows 2 apart.
  ASSERT_TRUE(ConsolaSql::GravaAlteracoes(*conn, QStringLiteral("Pessoas"), chave,
                                          {{{2, 2025}, QStringLiteral("Nome"), QStringLiteral("O'Neil")}}, &erro))
      << erro.toStdString();
  EXPECT_EQ(nomeVistoDeFora(2, 2025), "O'Neil");
  EXPECT_EQ(nome(2, 2026), "Rui");
  // A column the table does not have never reaches the statement.
  EXPECT_FALSE(ConsolaSql::GravaAlteracoes(*conn, QStringLiteral("Pessoas"), chave,
                                           {{{1, 2026}, QStringLiteral("Nome = 'x' --"), QStringLiteral("y")}}, &erro));
  EXPECT_EQ(nome(1, 2026), "Ana");
  // Without key columns no row can be told apart, so the call fails even with an empty list of
  // changes.
  EXPECT_FALSE(ConsolaSql::GravaAlteracoes(*conn, QStringLiteral("Notas"), {}, {}, &erro));
}

class ConsolaJanelaTest : public ConsolaSqlTest {
protected:
  // Builds the window with a connection string and two callbacks in place of the program's own
  // password and rights checks. The password must match to the letter, case included.
  frm2004Directo *abre(bool autorizado = true) {
    frm2004Directo::Contexto ctx;
    ctx.ligacao = testdb::connectionString(engine(), dbName);
    ctx.confirmaSenha = [](const QString &s) { return s == QStringLiteral("Senha Certa"); };
    // The argument is copied, but direito is read through the fixture at each call, so a test can
    // take the right away while the window is open.
    ctx.autorizado = [this, autorizado] { return autorizado && direito; };
    auto *w = new frm2004Directo(ctx);
    // The guarded pointer turns null when the window deletes itself; the plain pointer returned
    // here would then dangle, so tests check janela after a close.
    janela = w;
    w->show();
    return w;
  }
  void entra(frm2004Directo *w, const QString &senha) {
    w->findChild<QLineEdit *>(QStringLiteral("EcrSenha"))->setText(senha);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btGoIn")), Qt::LeftButton);
  }
  void escreve(frm2004Directo *w, const QString &sql) {
    w->findChild<QPlainTextEdit *>(QStringLiteral("TxtSQL"))->setPlainText(sql);
  }
  // The assertion leaves this helper alone, not the calling test: a wrong button name is reported
  // and the test goes on without the click.
  void clica(frm2004Directo *w, const char *nome) {
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void TearDown() override {
    // The window goes before the fixture's own clean-up, while its database is still in place. If
    // it has already closed itself the pointer is null and the delete does nothing.
    delete janela;
    ConsolaSqlTest::TearDown();
  }
  bool direito = true;
  QPointer<frm2004Directo> janela;
};

TEST_P(ConsolaJanelaTest, AWrongPasswordClosesTheWindowSilently) {
  ScriptedDialogs dialogos;
  frm2004Directo *w = abre();
  EXPECT_TRUE(w->windowTitle().startsWith("Utilizar T-SQL: SERVER="));
  EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("TxtSQL"))->isVisible()) << "locked until the password";
  // Differs from the accepted password in case alone.
  entra(w, QStringLiteral("senha certa"));
  // Pending events are run first, so that the closing is complete before the pointer is checked.
  QApplication::processEvents();
  EXPECT_TRUE(janela.isNull()) << "closed, and gone";
  EXPECT_TRUE(dialogos.shown().isEmpty());
  // Without the right even the right password does not open it.
  w = abre(false);
  entra(w, QStringLiteral("Senha Certa"));
  QApplication::processEvents();
  EXPECT_TRUE(janela.isNull());
}

TEST_P(ConsolaJanelaTest, QueryCommandAndGridEditAsTheUserRunsThem) {
  ScriptedDialogs dialogos;
  frm2004Directo *w = abre();
  entra(w, QStringLiteral("Senha Certa"));
  ASSERT_TRUE(w->desbloqueado());
  EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("TxtSQL"))->isVisible());
  EXPECT_EQ(w->findChild<QPlainTextEdit *>(QStringLiteral("TxtSQL"))->toPlainText(), "SELECT * FROM ...");
  EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("ListaTabelas"))->count(), engine() == DbEngine::SQLite ? 0 : 2)
      << "none on the file database";

  // Refused by the word test: nothing runs, nothing enters the history.
  escreve(w, QStringLiteral("SELECT * INTO Copia FROM Pessoas"));
  // Answers are queued before the click, because the dialogs come up while the click is being
  // handled.
  dialogos.acknowledge(QStringLiteral("Comando inválido para operação de SELECT"));
  clica(w, "BtSelect");
  EXPECT_TRUE(w->historico().isEmpty());

  // The query reads one table and brings both key columns, which is what lets the grid's changes
  // be written back.
  escreve(w, QStringLiteral("SELECT Num, Ano, Nome FROM Pessoas WHERE Ano = 2026 ORDER BY Num"));
  clica(w, "BtSelect");
  auto *g = w->findChild<LayoutGrid *>(QStringLiteral("grelha"));
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->text(1, QStringLiteral("Nome")), "Rui");
  EXPECT_EQ(conn->transactionDepth(), 0);

  // The name of row 2 changed in the grid is written by "Gravar Alterações".
  auto *m = g->dataModel();
  const int col = g->columnIndex(QStringLiteral("Nome"));
  // The key values locate the row when it is saved, so their cells take no edits.
  EXPECT_FALSE(m->flags(m->index(0, g->columnIndex(QStringLiteral("Num")))) & Qt::ItemIsEditable) << "the key stays";
  // The second row on screen is translated to its row in the data, since sorting or grouping can
  // make the two differ.
  ASSERT_TRUE(m->setData(m->index(g->dataRow(1), col), QStringLiteral("Rui Novo")));
  EXPECT_EQ(w->alteracoesPendentes(), 1);
  EXPECT_EQ(nomeVistoDeFora(2, 2026), "Rui");
  clica(w, "btSave");
  EXPECT_EQ(w->alteracoesPendentes(), 0);
  EXPECT_EQ(nomeVistoDeFora(2, 2026), "Rui Novo");
  // The same Num in another year keeps its name, so the save used the full key.
  EXPECT_EQ(nome(2, 2025), "Rui Velho");

  // A command not confirmed changes nothing; confirmed, it is kept.
  escreve(w, QStringLiteral("UPDATE Pessoas SET Nome = 'Z' WHERE Ano = 2026"));
  dialogos.acknowledge(QStringLiteral("Comando Concluído! Foram afectados 2 registos."));
  dialogos.answer(false, QStringLiteral("Gravar as alterações"));
  clica(w, "BtExecute");
  EXPECT_EQ(nomeVistoDeFora(1, 2026), "Ana");
  dialogos.acknowledge(QStringLiteral("Comando Concluído! Foram afectados 2 registos."));
  dialogos.answer(true, QStringLiteral("Gravar as alterações"));
  clica(w, "BtExecute");
  EXPECT_EQ(nomeVistoDeFora(1, 2026), "Z");
  EXPECT_EQ(dialogos.pending(), 0);
  // The three are the SELECT and the UPDATE run twice. The run that was not confirmed counts too,
  // while the SELECT INTO refused earlier does not.
  EXPECT_EQ(w->historico().size(), 3) << "every statement that ran, duplicates kept";

  // A failing statement says so and is not kept in the history.
  escreve(w, QStringLiteral("UPDATE Ninguem SET x = 1"));
  dialogos.answerError(false, QStringLiteral("Falha ao executar o Comando"));
  clica(w, "BtExecute");
  EXPECT_EQ(w->historico().size(), 3);

  // The right lost while the window is open: the next run is refused.
  direito = false;
  escreve(w, QStringLiteral("DELETE FROM Pessoas"));
  dialogos.acknowledge(QStringLiteral("Não tem permissão para utilizar esta opção."));
  clica(w, "BtExecute");
  // All three rows remain: the right is asked for again at each run, not just when the window is
  // unlocked.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoas")).toInt(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A heading click reverses the group of a grouped column and leaves the sort
// keys; any other column's heading sorts it, ascending first.
TEST_P(ConsolaJanelaTest, AHeadingClickReversesAGroupOrSortsTheColumn) {
  frm2004Directo *w = abre();
  entra(w, QStringLiteral("Senha Certa"));
  escreve(w, QStringLiteral("SELECT Num, Ano, Nome FROM Pessoas"));
  clica(w, "BtSelect");
  auto *g = w->findChild<LayoutGrid *>(QStringLiteral("grelha"));
  ASSERT_NE(g, nullptr);
  g->addGroup(QStringLiteral("Ano"));
  // An order of 1 is ascending and -1 descending, for groups and sort keys alike.
  g->setSortKeys({GridLayout::Level{QStringLiteral("Nome"), 1, 0}});
  QHeaderView *h = g->tableView()->header();
  // Clicks the middle of the heading, away from the edges where a press would resize the column.
  // The column index is looked up at each call rather than kept.
  const auto cabecalho = [&](const char *chave) {
    const int c = g->columnIndex(QString::fromLatin1(chave));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    QApplication::processEvents();
  };
  cabecalho("Ano");
  ASSERT_EQ(g->groups().size(), 1);
  EXPECT_EQ(g->groups().first().order, -1);
  ASSERT_EQ(g->sortKeys().size(), 1);
  EXPECT_EQ(g->sortKeys().first().key.toLower(), QStringLiteral("nome")) << "nothing else changes";
  cabecalho("Ano");
  EXPECT_EQ(g->groups().first().order, 1);
  // Num is not grouped, so its click replaces the sort key Nome instead of adding a second one.
  cabecalho("Num");
  ASSERT_EQ(g->sortKeys().size(), 1);
  EXPECT_EQ(g->sortKeys().first().key.toLower(), QStringLiteral("num"));
  EXPECT_EQ(g->sortKeys().first().order, 1);
  cabecalho("Num");
  EXPECT_EQ(g->sortKeys().first().order, -1);
  // Sorting by another column leaves the grouping by Ano in place.
  EXPECT_EQ(g->groups().size(), 1);
}

TEST_P(ConsolaJanelaTest, TimeOutBelowThirtyBecomesThirty) {
  frm2004Directo *w = abre();
  entra(w, QStringLiteral("Senha Certa"));
  auto *t = w->findChild<QSpinBox *>(QStringLiteral("TimeOut"));
  EXPECT_EQ(t->value(), 45);
  t->setValue(10);
  clica(w, "btTime");
  // The value is raised in the box itself, so the user sees the limit in force, and the window is
  // still connected afterwards.
  EXPECT_EQ(t->value(), 30);
  EXPECT_TRUE(w->ligado());
}

// TEST_P cases run through these lines, for each engine. The derived window fixture needs its own
// line; the plain text tests need none.
QV_INSTANTIATE_DB_TEST(ConsolaSqlTest);
QV_INSTANTIATE_DB_TEST(ConsolaJanelaTest);

} // namespace
