// The guard of the road users' SQL takes: the statements of a text as the
// server reads them, and the engine refusing what would end the road's
// transaction, whatever the text hides it in.
#include "platform/db/DbConnection.h"
#include "platform/db/SqlInstrucoes.h"
#include "platform/testsupport/TestDb.h"

#include <QFileInfo>

namespace {

// The sources hold accented text, so the literals are read as UTF-8 before they are compared.
QString s(const char *t) {
  return QString::fromUtf8(t);
}

} // namespace

TEST(SqlInstrucoes, SplitsWhereTheServerDoesAndNamesWhatControlsTheTransaction) {
  struct Caso {
    const char *sql;
    QStringList partes;
  };
  // The expected parts follow the server's reading. In SELECT $$ ' $$; COMMIT; -- ' the quote
  // inside the dollars opens nothing, so COMMIT stands alone as a statement, and the last part is
  // a comment and is dropped.
  const Caso casos[] = {
      {"SELECT 1; COMMIT; TRUNCATE t", {s("SELECT 1"), s("COMMIT"), s("TRUNCATE t")}},
      {"SELECT $$ ' $$; COMMIT; -- '", {s("SELECT $$ ' $$"), s("COMMIT")}},
      {"SELECT $f$ ; $$ ; $f$; END", {s("SELECT $f$ ; $$ ; $f$"), s("END")}},
      {"SELECT E'it\\'s'; COMMIT; SELECT '", {s("SELECT E'it\\'s'"), s("COMMIT"), s("SELECT '")}},
      {"SELECT 'it\\'; COMMIT", {s("SELECT 'it\\'"), s("COMMIT")}}, // no escapes in a standard text
      {"/* /* */ ' */; COMMIT; -- '", {s("COMMIT")}},               // block comments nest
      {"SELECT \"a;b\" FROM t;;", {s("SELECT \"a;b\" FROM t")}},
      {"SELECT a$b, $1 FROM t; ROLLBACK", {s("SELECT a$b, $1 FROM t"), s("ROLLBACK")}},
      {"-- só um comentário\n", {}},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(SqlInstrucoes::divide(s(c.sql)), c.partes) << c.sql;
  // With the listing's marks on, "#[" and "]#" cut just as ";" does, and the blank between the two
  // blocks yields no statement.
  EXPECT_EQ(SqlInstrucoes::divide(s("#[DELETE FROM t]# #[COMMIT]# SELECT 1"), true),
            (QStringList{s("DELETE FROM t"), s("COMMIT"), s("SELECT 1")}));

  // An empty second text means that the statement leaves the transaction and the role alone. Pairs
  // such as PREPARE TRANSACTION and PREPARE p AS show where the first word is not enough.
  const std::pair<const char *, const char *> comandos[] = {
      {"commit", "COMMIT"},
      {"  /* x */ END", "END"},
      {"begin", "BEGIN"},
      {"START TRANSACTION", "START"},
      {"ABORT", "ABORT"},
      {"SAVEPOINT a", "SAVEPOINT"},
      {"RELEASE a", "RELEASE"},
      {"ROLLBACK TO SAVEPOINT a", "ROLLBACK"},
      {"PREPARE TRANSACTION 'x'", "PREPARE"},
      {"PREPARE p AS SELECT 1", ""},
      {"SET ROLE qvtest", "SET ROLE"},
      {"set local role qvtest", "SET ROLE"},
      {"SET SESSION AUTHORIZATION qvtest", "SET SESSION AUTHORIZATION"},
      {"RESET ROLE", "RESET ROLE"},
      {"RESET ALL", "RESET ALL"},
      {"SET search_path TO x", ""},
      {"CALL p()", "CALL"},
      {"DO $$BEGIN COMMIT; END$$", "DO"},
      {"(SELECT 1)", ""},
      {"SELECT 'COMMIT'", ""},
      {"WITH d AS (DELETE FROM t RETURNING *) SELECT 1", ""},
  };
  for (const auto &[sql, esperado] : comandos)
    EXPECT_EQ(SqlInstrucoes::controlaTransaccao(s(sql)), s(esperado)) << sql;
}

class DbGuarda : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Without a connection there is nothing to fill, and going on would use a null pointer.
    if (!conn)
      return;
    ASSERT_TRUE(conn->exec(s("CREATE TABLE Base (Id INTEGER PRIMARY KEY, Nome VARCHAR(20))")));
    ASSERT_TRUE(conn->exec(s("INSERT INTO Base VALUES (1, 'Ana'), (2, 'Rui')")));
  }
  // Reads the table into one line, such as 1=Ana;2=Rui;, ordered by Id so that it can be compared
  // as text. It goes through the fixture's conn, a different connection from the one under test,
  // and so sees committed changes and not those still pending.
  QString base() {
    QString r;
    QSqlQuery q = conn->query(s("SELECT Id, Nome FROM Base ORDER BY Id"));
    while (q.next())
      r += q.value(0).toString() + QLatin1Char('=') + q.value(1).toString() + QLatin1Char(';');
    return r;
  }
};

// The text reaches the engine as the road sends it, past no reading of the
// listing's: each refusal is the guard's.
TEST_P(DbGuarda, TheEngineRefusesWhatWouldEndTheTransactionWhereverTheTextHidesIt) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  // The two flags limit a case to one engine, for syntax that the other lacks; with neither set
  // the case runs on both.
  struct Caso {
    const char *sql;
    const char *recusa; // what the message names
    bool soPg = false, soSqlite = false;
  };
  const QString ficheiro = testdb::sqliteFolder() + s("/anexada_hostil.db");
  // Kept in a variable of its own because the case below stores just a pointer to its bytes; a
  // temporary would be gone before the loop.
  const QByteArray anexa = (s("ATTACH DATABASE '") + ficheiro + s("' AS h")).toUtf8();
  const Caso casos[] = {
      {"SELECT 1; COMMIT; DELETE FROM Base", "COMMIT"},
      {"SELECT $$ ' $$; COMMIT; DELETE FROM Base; -- '", "COMMIT", true},
      {"SELECT E'it\\'s'; COMMIT; DELETE FROM Base", "COMMIT", true},
      {"/* /* */ ' */; COMMIT; DELETE FROM Base; -- '", "COMMIT", true},
      {"END; DELETE FROM Base", "END"},
      {"ROLLBACK; DELETE FROM Base", "ROLLBACK"},
      {"SAVEPOINT s", "SAVEPOINT"},
      {"RELEASE SAVEPOINT qv_sp1", "RELEASE"},
      {"BEGIN", "BEGIN"},
      {"DO $$BEGIN DELETE FROM Base; COMMIT; END$$", "DO", true},
      {"SET ROLE NONE", "SET ROLE", true},
      {"SET SESSION AUTHORIZATION DEFAULT", "SET SESSION AUTHORIZATION", true},
      {"CALL qv_nao_existe()", "CALL", true},
      {anexa.constData(), "ATTACH", false, true},
      {"DETACH DATABASE main", "DETACH", false, true},
      {"PRAGMA writable_schema = ON", "PRAGMA writable_schema", false, true},
      {"PRAGMA journal_mode = WAL", "PRAGMA journal_mode", false, true},
      {"SELECT load_extension('/tmp/nada.so')", "load_extension", false, true},
  };
  for (const Caso &c : casos) {
    if ((c.soPg && !pg) || (c.soSqlite && pg))
      continue;
    // Each case gets a new connection, so that a refusal or an open transaction left by one cannot
    // colour the next.
    auto estrada = DbConnection::open(testdb::connectionString(engine(), dbName));
    ASSERT_TRUE(estrada);
    ASSERT_TRUE(estrada->begin());
    // Switched on after begin, since from here on a BEGIN inside the text is among the things
    // refused.
    estrada->ligaGuarda(30);
    QSqlQuery q;
    EXPECT_FALSE(estrada->query(q, s(c.sql))) << c.sql;
    // A failure alone would prove little: CALL qv_nao_existe() would fail anyway for want of the
    // procedure. This tells the guard's refusal from an ordinary error of the engine.
    EXPECT_TRUE(estrada->recusouGuarda()) << c.sql << ": " << estrada->lastError().toStdString();
    EXPECT_TRUE(estrada->lastError().contains(s(c.recusa))) << c.sql << ": " << estrada->lastError().toStdString();
    // The road's own statements go on past the guard.
    EXPECT_TRUE(estrada->begin()) << c.sql;
    // This begin and rollback are nested in the transaction opened above, so they undo just their
    // own level and the outer one stays open.
    EXPECT_TRUE(estrada->rollback()) << c.sql;
    // Empties the table on purpose, inside the transaction. If the hostile text had managed to end
    // it, the rollback below could not bring the rows back.
    EXPECT_TRUE(estrada->query(q, s("DELETE FROM Base"))) << estrada->lastError().toStdString();
    estrada->desligaGuarda();
    EXPECT_TRUE(estrada->rollback());
    // The connection is closed before conn reads the table, so it holds no lock on it.
    estrada.reset();
    // Both rows are back, so neither the DELETE in the text nor the one above was ever committed.
    EXPECT_EQ(base(), s("1=Ana;2=Rui;")) << c.sql;
  }
  // The refused ATTACH left no file behind.
  EXPECT_FALSE(QFileInfo::exists(ficheiro));

  // A sound text of several statements runs one at a time on PostgreSQL.
  auto estrada = DbConnection::open(testdb::connectionString(engine(), dbName));
  ASSERT_TRUE(estrada && estrada->begin());
  estrada->ligaGuarda(30);
  QSqlQuery q;
  if (pg) {
    // The values are shared out among the statements in order: 4 and 5 go to the INSERT and 0 to
    // the SELECT. q ends on the result of the last one, 4 + 5 = 9.
    ASSERT_TRUE(estrada->query(q,
                               s("CREATE TEMPORARY TABLE Z_t (N INTEGER); INSERT INTO Z_t VALUES (?), (?); "
                                 "SELECT SUM(N) FROM Z_t WHERE N > ?"),
                               {4, 5, 0}))
        << estrada->lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 9);
  } else {
    // On SQLite a text of more than one statement is refused as a whole, and the message says how
    // many were found.
    EXPECT_FALSE(estrada->query(q, s("SELECT 1; SELECT 2")));
    EXPECT_TRUE(estrada->lastError().contains(s("2 instruções"))) << estrada->lastError().toStdString();
  }
  // Pragmas that read pass.
  if (!pg) {
    EXPECT_TRUE(estrada->query(q, s("PRAGMA table_info(Base)"))) << estrada->lastError().toStdString();
    EXPECT_TRUE(q.next());
  }
}

TEST_P(DbGuarda, ARunawayStatementStopsAtTheTimeOutWithAMessage) {
  auto estrada = DbConnection::open(testdb::connectionString(engine(), dbName));
  ASSERT_TRUE(estrada && estrada->begin());
  // The argument is in seconds, as the message expected below shows.
  estrada->ligaGuarda(1);
  QSqlQuery q;
  // The recursion has no condition to stop it, so nothing but the time-out can end this query.
  EXPECT_FALSE(
      estrada->query(q, s("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c")));
  // Tells a time-out apart from other failures, so that a caller need not read the message.
  EXPECT_TRUE(estrada->excedeuTempo());
  EXPECT_EQ(estrada->lastError(), s("A SQL excedeu o tempo limite de 1 segundos e foi interrompida."));
  estrada->desligaGuarda();
  // The rollback has to come before the next query: on PostgreSQL the interrupted statement leaves
  // the transaction failed, and it would refuse even SELECT 1.
  EXPECT_TRUE(estrada->rollback());
  // The interruption ends the statement and not the connection, which can go on being used.
  EXPECT_TRUE(estrada->query(q, s("SELECT 1")));
}

QV_INSTANTIATE_DB_TEST(DbGuarda);
