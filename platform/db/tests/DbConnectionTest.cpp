/*
 * Checks the connection layer from its connection strings up to its catalogue queries. The plain
 * tests parse strings or open connections themselves, while the DbConnectionEngines tests run on
 * the conn that the DbTest fixture provides for the engine under test. Tests that need a second
 * database open it with testdb::openFresh, close that connection, reach the database through conn
 * by a qualified name and drop it at the end. The PostgreSQL catalogue tests hold the connection's
 * own queries against information_schema, run in the same session and under the same role.
 */
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "platform/sys/SecretBox.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>
#include <thread>

// Provider names and keys are read whatever their case, and several keys mean the same thing, such
// as Initial Catalog and DATABASE.
TEST(DbConnectionInfo, ParsesBothProvidersAndTheirSpellings) {
  DbConnectionInfo i;
  QString err;
  ASSERT_TRUE(DbConnectionInfo::parse("Provider=SQLite;Data Source=/tmp/qvdata;DATABASE=QvMain", i, &err))
      << err.toStdString();
  EXPECT_EQ(i.engine, DbEngine::SQLite);
  // Data Source is a folder for SQLite and each database is a file in it: /tmp/qvdata with QvMain
  // gives /tmp/qvdata/QvMain.db. A name passed in takes the place of the one in the string.
  EXPECT_EQ(i.sqliteFileFor(), "/tmp/qvdata/QvMain.db");
  EXPECT_EQ(i.sqliteFileFor("Emp1_2024"), "/tmp/qvdata/Emp1_2024.db");

  // For PostgreSQL one Data Source value carries three facts: db.local:5433/escritorio splits into
  // host, port and cluster.
  ASSERT_TRUE(DbConnectionInfo::parse("provider=postgresql;data source=db.local:5433/escritorio;Initial Catalog=QvMain;"
                                      "User ID=ana;Password=s3;DATABASE=Emp1_2024",
                                      i, &err));
  EXPECT_EQ(i.engine, DbEngine::PostgreSQL);
  EXPECT_EQ(i.host, "db.local");
  EXPECT_EQ(i.port, 5433);
  EXPECT_EQ(i.cluster, "escritorio");
  EXPECT_EQ(i.database, "Emp1_2024"); // DATABASE= wins over Initial Catalog
  EXPECT_EQ(i.user, "ana");
  EXPECT_EQ(i.password, "s3");
  DbConnectionInfo back;
  // The written form has to parse back to the same facts, password included. With false the
  // password is left out, which is the form fit for showing.
  ASSERT_TRUE(DbConnectionInfo::parse(i.toString(), back));
  EXPECT_EQ(back.toString(), i.toString());
  EXPECT_FALSE(i.toString(false).contains("s3"));
}

// An IPv6 address is itself full of colons, so the port has to be told apart from the last group.
// In these cases a last group after a single colon is the port (fe80::2:1 is host fe80::2, port
// 1), while one right after "::" belongs to the address (2001:db8::5 keeps the default 5432).
// Brackets settle it outright.
TEST(DbConnectionInfo, Ipv6ServersReadBackWithTheirPort) {
  struct Case {
    const char *source;
    const char *host;
    int port;
  } cases[] = {
      {"::1", "::1", 5432},           {"::1:5433", "::1", 5433},
      {"[::1]", "::1", 5432},         {"[::1]:5433", "::1", 5433},
      {"fe80::2:1", "fe80::2", 1},    {"2001:db8::5", "2001:db8::5", 5432},
      {"db.local", "db.local", 5432}, {"127.0.0.1:5433", "127.0.0.1", 5433},
  };
  for (const auto &c : cases) {
    DbConnectionInfo i, back;
    const QString cs =
        QStringLiteral("Provider=PostgreSQL;Data Source=%1;DATABASE=Qv").arg(QString::fromLatin1(c.source));
    QString err;
    ASSERT_TRUE(DbConnectionInfo::parse(cs, i, &err)) << c.source << " " << err.toStdString();
    EXPECT_EQ(i.host, QString::fromLatin1(c.host)) << c.source;
    EXPECT_EQ(i.port, c.port) << c.source;
    // Writing the parsed facts out and reading them again must not move a group between host and
    // port, as could happen to ::1 with 5433 if they were joined carelessly.
    ASSERT_TRUE(DbConnectionInfo::parse(i.toString(), back)) << i.toString().toStdString();
    EXPECT_EQ(back.host, i.host) << i.toString().toStdString();
    EXPECT_EQ(back.port, i.port) << i.toString().toStdString();
  }
  DbConnectionInfo i;
  // A bracket that is not closed and a port that is not a number are refused, not read as part of
  // a host name.
  EXPECT_FALSE(DbConnectionInfo::parse(QStringLiteral("Provider=PostgreSQL;Data Source=[::1"), i));
  EXPECT_FALSE(DbConnectionInfo::parse(QStringLiteral("Provider=PostgreSQL;Data Source=[::1]:x"), i));
}

TEST(DbConnectionInfo, ASealedPasswordOpensForTheDriver) {
  // The password holds "=", "$" and a letter outside ASCII, so the test also covers characters
  // that mean something in a connection string or take more than one byte.
  const QString selada = SecretBox::seal(QStringLiteral("pä$s=w"));
  DbConnectionInfo i;
  QString err;
  ASSERT_TRUE(DbConnectionInfo::parse(QStringLiteral("Provider=PostgreSQL;Data Source=h;UID=u;PWD=") + selada, i, &err))
      << err.toStdString();
  EXPECT_EQ(i.password, QStringLiteral("pä$s=w"));
  QString estragada = selada;
  // The replacement depends on what is there, so the sealed text is sure to change; writing a
  // fixed A would change nothing when the character was already an A.
  estragada[6] = estragada[6] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_FALSE(DbConnectionInfo::parse(QStringLiteral("Provider=PostgreSQL;Data Source=h;PWD=") + estragada, i, &err));
  // A seal that does not open makes the whole parse fail and names the password, so the damaged
  // text is not passed on as if it were the password.
  EXPECT_TRUE(err.contains(QStringLiteral("SENHA"))) << err.toStdString();
}

// Each case pairs a string with a word its message must hold. An empty fragment marks the one
// string that must be accepted: in DATABASE=a;b the ";" ends the value, and the stray b does not
// make the parse fail.
TEST(DbConnectionInfo, RefusesBadStringsWithPortugueseMessages) {
  struct Case {
    const char *cs;
    const char *fragment;
  } cases[] = {
      {"", "VAZIA"},
      {"Data Source=x", "FORNECEDOR"},
      {"Provider=Oracle;Data Source=x", "DESCONHECIDO"},
      {"Provider=PostgreSQL;DATABASE=a", "SERVIDOR"},
      {"Provider=PostgreSQL;Data Source=h:99999", "PORTA"},
      {"Provider=SQLite;Data Source=/tmp;DATABASE=a;b", ""},
      {"Provider=SQLite;Data Source=/tmp;DATABASE=x-- DROP TABLE y", "INVÁLIDO"},
      {"Provider=PostgreSQL;Data Source=h;DATABASE=1abc", "INVÁLIDO"},
  };
  for (const auto &c : cases) {
    DbConnectionInfo i;
    QString err;
    // Decoded as UTF-8, as are the fragments, because words such as INVÁLIDO go beyond ASCII.
    const bool ok = DbConnectionInfo::parse(QString::fromUtf8(c.cs), i, &err);
    if (*c.fragment == 0) {
      EXPECT_TRUE(ok) << c.cs;
      continue;
    }
    EXPECT_FALSE(ok) << c.cs;
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.fragment))) << c.cs << " -> " << err.toStdString();
  }
}

TEST(DbConnection, UnreachableServerAndMissingDatabaseFailCleanly) {
  QString err;
  // The server is sought on port 1 of the local machine with short time-outs, so the failure comes
  // quickly and needs no network.
  auto c = DbConnection::open("Provider=PostgreSQL;Data Source=127.0.0.1:1;DATABASE=x;UID=u;PWD=p", {1, 1}, &err);
  EXPECT_FALSE(c);
  EXPECT_TRUE(err.startsWith("NÃO FOI POSSÍVEL LIGAR AO SERVIDOR")) << err.toStdString();
  // SQLite by itself can create a file that is not there. Here a missing database must be an
  // error, or a mistyped name would open an empty one.
  c = DbConnection::open(testdb::connectionString(DbEngine::SQLite, "nao_existe"), {}, &err);
  EXPECT_FALSE(c);
  EXPECT_TRUE(err.contains("NÃO EXISTE")) << err.toStdString();
}

// Two workstations on one SQLite file, each reading a counter and writing it
// back in one transaction while the other is at it: the second waits for the
// write lock at the start of its transaction, and neither change is lost nor
// refused with "database is locked" after the first read.
TEST(DbConnection, SqliteWritersWaitForEachOtherFromTheStartOfTheirTransactions) {
  if (!testdb::available(DbEngine::SQLite))
    GTEST_SKIP();
  QString nome;
  auto a = testdb::openFresh(DbEngine::SQLite, &nome);
  ASSERT_TRUE(a);
  ASSERT_TRUE(a->exec("CREATE TABLE Contador (Id INTEGER PRIMARY KEY, N INTEGER)"));
  ASSERT_TRUE(a->exec("INSERT INTO Contador VALUES (1, 0)"));
  // The sum is done in C++ between a read and a write, so two connections that both read 0 would
  // both write 1. Nothing but the transaction around the two statements prevents that.
  const auto soma = [](DbConnection &c) {
    const int n = c.scalar("SELECT N FROM Contador WHERE Id = 1").toInt();
    return c.exec("UPDATE Contador SET N = ? WHERE Id = 1", {n + 1});
  };
  const QString cs = testdb::connectionString(DbEngine::SQLite, nome);
  // ligado is read while the thread runs and so has to be atomic. okB and erroB are plain
  // variables, because they are read after the join.
  std::atomic<bool> ligado{false};
  bool okB = false;
  QString erroB;
  {
    DbTransaction primeiro(*a);
    // The first connection now holds an uncommitted 1, and with it SQLite's write lock, before the
    // second one starts.
    ASSERT_TRUE(soma(*a)) << a->lastError().toStdString();
    std::thread b([&] {
      // The thread opens its own connection, since a Qt SQL connection may be used only in the
      // thread that created it.
      auto c = DbConnection::open(cs, DbTimeouts{20, 20}, &erroB);
      // Set before the result is looked at, so that a failed open still releases the loop waiting
      // outside.
      ligado = true;
      if (!c)
        return;
      DbTransaction t(*c);
      okB = t.isOpen() && soma(*c) && t.commit();
      if (!okB)
        erroB = c->lastError();
    });
    while (!ligado)
      QThread::msleep(10);
    // The pause makes the overlap likely, not certain. If the thread is late it reads the
    // committed 1 and still writes 2, so a slow machine does not fail the test; it just proves
    // less.
    QThread::msleep(300); // the second workstation is in its transaction by now
    // This has to be EXPECT: an ASSERT would return with the thread still joinable, and destroying
    // a joinable std::thread terminates the program.
    EXPECT_TRUE(primeiro.commit()) << a->lastError().toStdString();
    b.join();
  }
  EXPECT_TRUE(okB) << erroB.toStdString();
  // 0 becomes 1 in the first transaction and 2 in the second; a lost change would leave 1.
  EXPECT_EQ(a->scalar("SELECT N FROM Contador WHERE Id = 1").toInt(), 2) << "neither change is lost";
}

// Adds nothing to DbTest but a name of its own, under which the tests below are grouped and run
// for each engine.
class DbConnectionEngines : public DbTest {};

TEST_P(DbConnectionEngines, BoundValuesRoundTripExactly) {
  ASSERT_TRUE(conn->exec("CREATE TABLE Valores (Id INTEGER, Texto VARCHAR(40), Valor NUMERIC(19,4), Dia " +
                         conn->dialect().typeName(ColumnType::Date) + ")"));
  // The text holds both kinds of quote, a ";" and a comment mark, so it survives only if it
  // travels as a value and not as part of the SQL.
  const QString nasty = "O'Neil\"; DROP TABLE Valores; --";
  ASSERT_TRUE(conn->exec("INSERT INTO Valores (Id, Texto, Valor, Dia) VALUES (?, ?, ?, ?)",
                         {1, nasty, Money::parse("1234567.8912")->toVariant(), "2024-02-29 17:30:09"}));
  // The same text is bound again as the filter, so finding the row already shows that it was
  // stored unchanged.
  QSqlQuery q = conn->query("SELECT Id, Texto, Valor, Dia FROM Valores WHERE Texto = ?", {nasty});
  ASSERT_TRUE(q.next()) << conn->lastError().toStdString();
  EXPECT_EQ(q.value("texto").toString(), nasty); // names read case-insensitively
  EXPECT_EQ(Money::fromVariant(q.value("VALOR")).toString(), "1234567.8912");
  // The value bound for Dia also has a time, so just the day at its start is compared.
  EXPECT_TRUE(q.value("Dia").toString().startsWith("2024-02-29")) << q.value("Dia").toString().toStdString();
  EXPECT_EQ(conn->scalar("SELECT SUM(Valor) FROM Valores").isValid(), true);
}

// A failure the engine reports keeps the engine's own code beside its words;
// one the connection reports itself has none.
TEST_P(DbConnectionEngines, AnEnginesFailureKeepsItsOwnCode) {
  QSqlQuery q;
  EXPECT_FALSE(conn->query(q, QStringLiteral("SELECT * FROM TabelaQueNaoHa"), {}));
  // 42P01 is PostgreSQL's SQLSTATE for an undefined table. SQLite has no code of its own for that
  // and gives its general error, 1.
  const QString esperado = conn->dialect().isPostgres() ? QStringLiteral("42P01") : QStringLiteral("1");
  EXPECT_EQ(conn->lastErrorCode(), esperado) << conn->lastError().toStdString();
  // Setting a message by hand must clear the code left by the failed query, or the new words would
  // stand beside an old code.
  conn->setLastError(QStringLiteral("outra falha"));
  EXPECT_TRUE(conn->lastErrorCode().isEmpty());
}

TEST_P(DbConnectionEngines, NestedTransactionsUseSavepoints) {
  ASSERT_TRUE(conn->exec("CREATE TABLE T (Id INTEGER PRIMARY KEY)"));
  {
    DbTransaction outer(*conn);
    ASSERT_TRUE(conn->exec("INSERT INTO T VALUES (1)"));
    {
      // Opened while outer is still open, so it becomes a savepoint inside the same transaction
      // and not a second transaction.
      DbTransaction inner(*conn);
      ASSERT_TRUE(conn->exec("INSERT INTO T VALUES (2)"));
      // A failing statement inside the savepoint (duplicate key) ...
      EXPECT_FALSE(conn->exec("INSERT INTO T VALUES (1)"));
      EXPECT_FALSE(conn->lastError().isEmpty());
    } // ... is rolled back with it, and the outer work goes on, also on PostgreSQL.
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, at least to a savepoint. This insert works because the end of inner did that.
    ASSERT_TRUE(conn->exec("INSERT INTO T VALUES (3)")) << conn->lastError().toStdString();
    ASSERT_TRUE(outer.commit());
  }
  // Rows 1 and 3 remain; row 2 went with the savepoint, although its own insert had succeeded.
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM T").toInt(), 2);
  {
    // Going out of scope without a commit rolls the work back, which is also what protects callers
    // that return early.
    DbTransaction tx(*conn);
    conn->exec("INSERT INTO T VALUES (9)");
  } // never committed
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM T WHERE Id = 9").toInt(), 0);
}

TEST_P(DbConnectionEngines, CatalogueFactsAndCrossDatabaseNames) {
  ASSERT_TRUE(conn->exec("CREATE TABLE Pessoas (IdPessoa INTEGER, NomePessoa VARCHAR(10))"));
  // Tables and columns are found whatever the case of the name asked for, though the two engines
  // keep the case of unquoted names differently.
  EXPECT_TRUE(conn->tableExists("pessoas"));
  EXPECT_FALSE(conn->tableExists("Ausente"));
  EXPECT_TRUE(conn->columnExists("Pessoas", "NOMEPESSOA"));
  EXPECT_FALSE(conn->columnExists("Pessoas", "Outra"));
  EXPECT_EQ(conn->columns("Pessoas").size(), 2);

  // A second database of the same installation, reached as <name>.<table>.
  QString other;
  auto second = testdb::openFresh(engine(), &other);
  ASSERT_TRUE(second);
  ASSERT_TRUE(second->exec("CREATE TABLE Empresas (IdEmpresa INTEGER)"));
  ASSERT_TRUE(second->exec("INSERT INTO Empresas VALUES (7)"));
  // The second connection is closed before its database is attached, so what follows is read
  // through conn alone.
  second.reset();
  EXPECT_TRUE(conn->databaseExists(other));
  ASSERT_TRUE(conn->attach(other)) << conn->lastError().toStdString();
  // The dialect writes the qualified name, so the same test serves both engines; the 7 can come
  // from nowhere but the other database.
  EXPECT_EQ(conn->scalar("SELECT IdEmpresa FROM " + conn->dialect().tableInDatabase(other, "Empresas")).toInt(), 7);
  EXPECT_TRUE(conn->tableExists(other + ".Empresas"));
  // A name that is no plain identifier is refused, since it would otherwise end up inside the SQL.
  EXPECT_FALSE(conn->attach("x; DROP"));
  conn->exec("SELECT 1");
  testdb::dropDatabase(engine(), other);
}

// The columns read from the server's own catalogue are those the standard catalogue views list: the
// same tables, views and order, no dropped column, nothing of another schema's table of the same name.
TEST_P(DbConnectionEngines, ColumnsAreThoseTheStandardCatalogueLists) {
  if (!conn->dialect().isPostgres())
    GTEST_SKIP();
  QString other;
  auto second = testdb::openFresh(engine(), &other);
  ASSERT_TRUE(second);
  // Another schema gets a table of the same name with a different column. A query that forgot to
  // filter by schema would mix Outra into the list for Fichas.
  ASSERT_TRUE(second->exec("CREATE TABLE Fichas (Outra INTEGER)"));
  second.reset();
  // Dropping Apagada leaves a gap in the server's column numbers and Ultima is added after it, so
  // the expected list is idficha, nomeficha, ultima. The view lists its columns in an order other
  // than the table's.
  for (const char *s : {"CREATE TABLE Fichas (IdFicha INTEGER, Apagada INTEGER, NomeFicha VARCHAR(10))",
                        "ALTER TABLE Fichas DROP COLUMN Apagada", "ALTER TABLE Fichas ADD COLUMN Ultima DATE",
                        "CREATE VIEW VFichas AS SELECT NomeFicha, IdFicha FROM Fichas",
                        "CREATE TEMPORARY TABLE Passagem (IdPassagem INTEGER)"})
    ASSERT_TRUE(conn->exec(QString::fromLatin1(s))) << s << " " << conn->lastError().toStdString();
  // The reference list. An empty or null schema turns into NULL through NULLIF, and COALESCE then
  // takes the current schema; LOWER matches the way PostgreSQL folds unquoted names.
  const auto vista = [&](const QString &esquema, const QString &tabela) {
    QStringList out;
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            "SELECT column_name FROM information_schema.columns WHERE table_schema = "
                            "COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND table_name = LOWER(?) "
                            "ORDER BY ordinal_position",
                            {esquema, tabela}));
    while (q.next())
      out << q.value(0).toString();
    return out;
  };
  // On PostgreSQL a database of the installation is a schema, so its name can be compared with
  // table_schema.
  const QString proprio = conn->databaseName();
  EXPECT_EQ(conn->columns("Fichas"), QStringList({"idficha", "nomeficha", "ultima"}));
  EXPECT_EQ(conn->columns("Fichas"), vista(proprio, "Fichas"));
  EXPECT_EQ(conn->columns("vfichas"), QStringList({"nomeficha", "idficha"}));
  EXPECT_EQ(conn->columns(other + ".Fichas"), QStringList({"outra"}));
  EXPECT_EQ(conn->columns(other + ".Fichas"), vista(other, "Fichas"));
  EXPECT_TRUE(conn->columns("Ausente").isEmpty());
  // A temporary table lives in a schema of its session, not in proprio, so both lists are empty
  // here.
  EXPECT_EQ(conn->columns("Passagem"), vista(proprio, "Passagem"));
  QSqlQuery q;
  // Runs the query text directly with a null schema, to check that it too falls back to the
  // current one.
  ASSERT_TRUE(conn->query(q, DbConnection::postgresColumnsSql(), {QString(), "Fichas"}));
  QStringList corrente;
  while (q.next())
    corrente << q.value(0).toString();
  EXPECT_EQ(corrente, vista(QString(), "Fichas"));
  testdb::dropDatabase(engine(), other);
}

// Whether a table or a schema exists, read from the server's own catalogue: the count the standard
// catalogue views give, for every kind of relation, another schema, a temporary table, and a role
// with no right, a right on the table, on one column or on the schema.
TEST_P(DbConnectionEngines, TableAndSchemaChecksAreThoseTheStandardCatalogueGives) {
  if (!conn->dialect().isPostgres())
    GTEST_SKIP();
  QString other;
  auto second = testdb::openFresh(engine(), &other);
  ASSERT_TRUE(second);
  ASSERT_TRUE(second->exec("CREATE TABLE SoOutra (Outra INTEGER)"));
  second.reset();
  // Roles belong to the whole server, not to one database, so the name is built from this test's
  // database to keep runs apart. The cut at 60 stays under PostgreSQL's limit of 63 bytes for a
  // name.
  const QString papel = QStringLiteral("qv_papel_%1").arg(conn->databaseName()).left(60);
  // One relation of each kind: information_schema.tables counts tables, partitioned tables and
  // views, but not materialized views, sequences or indexes, and the connection's query must agree
  // on each.
  for (const QString &s :
       {QString("CREATE TABLE Fichas (IdFicha INTEGER, NomeFicha VARCHAR(10))"),
        QString("CREATE VIEW VFichas AS SELECT NomeFicha FROM Fichas"),
        QString("CREATE MATERIALIZED VIEW MFichas AS SELECT IdFicha FROM Fichas"), QString("CREATE SEQUENCE SFichas"),
        QString("CREATE INDEX IFichas ON Fichas (IdFicha)"),
        QString("CREATE TABLE PFichas (Ano INTEGER) PARTITION BY RANGE (Ano)"),
        QString("CREATE TABLE Coluna (A INTEGER, B INTEGER)"), QString("CREATE TABLE Nada (A INTEGER)"),
        QString("CREATE TEMPORARY TABLE Passagem (IdPassagem INTEGER)")})
    ASSERT_TRUE(conn->exec(s)) << s.toStdString() << " " << conn->lastError().toStdString();
  // The session's temporary schema exists once a temporary table has been made, so this must come
  // after the statements above.
  const QString temporario =
      conn->scalar("SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema()").toString();
  const QString proprio = conn->databaseName();
  // Both sides of each comparison run under the role in force at the call, so the same cases can
  // be repeated after SET ROLE. No count is written down here, as the views show a role only what
  // it has some right to.
  const auto compara = [&](const char *quem) {
    SCOPED_TRACE(quem);
    const QList<QStringList> casos = {{proprio, "Fichas"},   {QString(), "fichas"},    {proprio, "VFichas"},
                                      {proprio, "MFichas"},  {proprio, "SFichas"},     {proprio, "IFichas"},
                                      {proprio, "PFichas"},  {proprio, "Coluna"},      {proprio, "Nada"},
                                      {proprio, "Ausente"},  {other, "SoOutra"},       {proprio, "SoOutra"},
                                      {proprio, "Passagem"}, {temporario, "Passagem"}, {"pg_catalog", "pg_class"}};
    for (const QStringList &c : casos) {
      const QVariant vista = conn->scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                          "COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND table_name = LOWER(?)",
                                          {c.at(0), c.at(1)});
      // A failed query would turn into 0 through toInt and could pass for "not there", so the
      // reference must be valid first.
      ASSERT_TRUE(vista.isValid()) << conn->lastError().toStdString();
      EXPECT_EQ(conn->scalar(DbConnection::postgresTableSql(), {c.at(0), c.at(1)}).toInt(), vista.toInt())
          << c.join('.').toStdString();
    }
    for (const QString &esquema : {proprio, other, QString("Ausente"), QString("pg_catalog"), temporario}) {
      const QVariant vista =
          conn->scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = LOWER(?)", {esquema});
      ASSERT_TRUE(vista.isValid()) << conn->lastError().toStdString();
      EXPECT_EQ(conn->scalar(DbConnection::postgresSchemaSql(), {esquema}).toInt(), vista.toInt())
          << esquema.toStdString();
    }
  };
  compara("the owner");
  EXPECT_TRUE(conn->tableExists("Fichas"));
  EXPECT_TRUE(conn->tableExists(other + ".SoOutra"));
  // A name without a schema means the connection's own one; the table of that name in the other
  // schema is not found.
  EXPECT_FALSE(conn->tableExists("SoOutra"));
  EXPECT_FALSE(conn->tableExists("SFichas"));
  EXPECT_TRUE(conn->databaseExists(other));
  EXPECT_FALSE(conn->databaseExists("ausente"));
  {
    // A role of its own, for this transaction only: the rights it is given are what the views count.
    DbTransaction t(*conn);
    // The order matters: SET LOCAL ROLE comes last, because the new role could not give itself
    // these rights. CREATE ROLE is transactional on PostgreSQL, so leaving the block without a
    // commit removes the role, its grants and the change of role together.
    for (const QString &s :
         {QString("CREATE ROLE %1").arg(papel), QString("GRANT SELECT ON Fichas TO %1").arg(papel),
          QString("GRANT SELECT (B) ON Coluna TO %1").arg(papel),
          QString("GRANT USAGE ON SCHEMA %1 TO %2").arg(proprio, papel), QString("SET LOCAL ROLE %1").arg(papel)})
      ASSERT_TRUE(conn->exec(s)) << s.toStdString() << " " << conn->lastError().toStdString();
    // Fichas is seen through a right on the table and Coluna through a right on column B alone.
    // Nada is not seen at all, although it is in the same schema.
    compara("a role with some rights");
    EXPECT_TRUE(conn->tableExists("Fichas"));
    EXPECT_TRUE(conn->tableExists("Coluna"));
    EXPECT_FALSE(conn->tableExists("Nada"));
    EXPECT_FALSE(conn->databaseExists(other));
  }
  // Done after the block, when the session is again the owner and may drop the schema.
  testdb::dropDatabase(engine(), other);
}

TEST_P(DbConnectionEngines, InsertReturnsTheEnginesId) {
  TableDef t;
  t.name = "Linhas";
  t.identity("IdLinha").col("Descricao", ColumnType::Text, 20);
  // The identity column is written differently on each engine, so the table comes from the
  // catalogue's statements and not from fixed SQL.
  for (const QString &s : SchemaCatalogue::createStatements(t, conn->dialect()))
    ASSERT_TRUE(conn->exec(s)) << conn->lastError().toStdString();
  const QVariant a = conn->insertReturningId("INSERT INTO Linhas (Descricao) VALUES (?)", {"a"}, "IdLinha");
  const QVariant b = conn->insertReturningId("INSERT INTO Linhas (Descricao) VALUES (?)", {"b"}, "IdLinha");
  ASSERT_TRUE(a.isValid()) << conn->lastError().toStdString();
  // Two inserts in a row into a fresh table give neighbouring ids, which shows that each call
  // returned the id of its own row.
  EXPECT_EQ(b.toInt(), a.toInt() + 1);
}

QV_INSTANTIATE_DB_TEST(DbConnectionEngines);

// GoogleTest expands parameterized tests when the program starts, so a test written below the
// instantiation belongs to the suite as well.
TEST_P(DbConnectionEngines, ParametersOfEveryKindAndPlaceholdersInsideQuotes) {
  ASSERT_TRUE(conn->exec("CREATE TABLE P (A VARCHAR(20), B INTEGER, C NUMERIC(19,4), D " +
                         conn->dialect().typeName(ColumnType::Date) + ", E " +
                         conn->dialect().typeName(ColumnType::Blob) + ", F VARCHAR(20))"));
  // The length is given because the first byte is zero, and a plain C string would end there. The
  // rest has a quote and a backslash, which a badly escaped value would trip over.
  const QByteArray bytes("\x00\x01\xff'\\", 5);
  ASSERT_TRUE(conn->exec(
      "INSERT INTO P (A, B, C, D, E, F) VALUES (?, ?, ?, ?, ?, ?)",
      {QString(""), QVariant(), QStringLiteral("-0.0001"), QDate(2024, 2, 29), bytes, QStringLiteral("a\\b'c?")}))
      << conn->lastError().toStdString();
  // Of the three "?" just the one after A = is a placeholder, so one value is enough. The "?" in
  // the LIKE pattern is an ordinary character and matches the one stored in F.
  QSqlQuery q = conn->query("SELECT A, B, C, D, E, F, '?' AS Q FROM P WHERE A = ? AND F LIKE '%?%'", {QString("")});
  ASSERT_TRUE(q.next()) << conn->lastError().toStdString();
  // An empty text must come back as empty and not as NULL, while the unset B must come back as
  // NULL.
  EXPECT_FALSE(q.value("A").isNull());
  EXPECT_EQ(q.value("A").toString(), "");
  EXPECT_TRUE(q.value("B").isNull());
  // raw() counts ten-thousandths, so -0.0001 is -1; the sign is kept even though the whole part is
  // zero.
  EXPECT_EQ(Money::fromVariant(q.value("C")).raw(), -1);
  EXPECT_TRUE(q.value("D").toString().startsWith("2024-02-29")) << q.value("D").toString().toStdString();
  EXPECT_EQ(q.value("E").toByteArray(), bytes);
  EXPECT_EQ(q.value("F").toString(), "a\\b'c?");
  EXPECT_EQ(q.value("Q").toString(), "?");
  // A wrong number of values is an error, not a statement run with holes.
  EXPECT_FALSE(conn->exec("UPDATE P SET B = ? WHERE A = ?", {1}));
  // The refused update had one value for two placeholders; B is still NULL, so nothing of it ran.
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM P WHERE B IS NULL").toInt(), 1);
}
