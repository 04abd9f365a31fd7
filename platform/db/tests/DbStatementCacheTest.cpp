/*
 * Checks how a text with ? placeholders is read, and how a connection keeps prepared statements
 * and runs them again. The first test works on SqlPlaceholders alone, without a database. The
 * others run on each engine against a table L of 600 rows, and they repeat the same text because a
 * statement's first use, the one that prepares it and the later ones may take different paths.
 * They look for what a kept statement could carry over wrongly: old values or their types, an open
 * result, a failed transaction, old columns. The last one checks that the cache stays within its
 * limit.
 */
#include "platform/db/DbConnection.h"
#include "platform/db/SqlPlaceholders.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlRecord>

TEST(SqlPlaceholders, OnlyPlaceholdersOutsideQuotesAndCommentsAreReplaced) {
  struct Case {
    const char *sql;
    int count;
    const char *replaced;
  };
  // A quote or a block comment left open runs to the end of the text, so a ? after it is not a
  // placeholder. A doubled quote stays inside its string, and a lone - or / starts no comment.
  const Case cases[] = {
      {"SELECT ? , ?", 2, "SELECT #0 , #1"},
      {"SELECT '?', \"a?b\", ? FROM T", 1, "SELECT '?', \"a?b\", #0 FROM T"},
      {"SELECT 'it''s ?' , ?", 1, "SELECT 'it''s ?' , #0"},
      {"SELECT ? -- a ? comment\n, ?", 2, "SELECT #0 -- a ? comment\n, #1"},
      {"SELECT /* ? */ ? /* ?", 1, "SELECT /* ? */ #0 /* ?"},
      {"SELECT 'open ?", 0, "SELECT 'open ?"},
      {"SELECT ? - ?/2", 2, "SELECT #0 - #1/2"},
      {"", 0, ""},
      {"?", 1, "#0"},
  };
  for (const Case &c : cases) {
    // Starts at a value that no count can have, so that a replace() which leaves n unset fails
    // even on the empty text, where 0 is expected.
    int n = -1;
    const QString out = SqlPlaceholders::replace(
        QString::fromUtf8(c.sql), [](int i) { return QStringLiteral("#%1").arg(i); }, &n);
    EXPECT_EQ(n, c.count) << c.sql;
    EXPECT_EQ(SqlPlaceholders::count(QString::fromUtf8(c.sql)), c.count) << c.sql;
    EXPECT_EQ(out.toStdString(), c.replaced) << c.sql;
  }
}

class DbStatementCacheEngines : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Without a connection there is nothing to fill, and conn would be null below.
    if (!conn)
      return;
    ASSERT_TRUE(
        conn->exec("CREATE TABLE L (Id INTEGER PRIMARY KEY, Grupo INTEGER, Nome VARCHAR(20), Valor NUMERIC(19,4))"));
    DbTransaction t(*conn);
    // i % 3 puts 200 rows in each of the groups 0, 1 and 2, and Nome and Valor follow from the Id:
    // row 7 is group 1, n7, raw amount 86415. The tests work out what they expect from these
    // rules.
    for (int i = 1; i <= 600; ++i)
      ASSERT_TRUE(conn->exec("INSERT INTO L (Id, Grupo, Nome, Valor) VALUES (?, ?, ?, ?)",
                             {i, i % 3, QStringLiteral("n%1").arg(i), Money::fromRaw(int64_t(i) * 12345).toVariant()}))
          << conn->lastError().toStdString();
    ASSERT_TRUE(t.commit());
  }
  QList<int> ids(QSqlQuery &q) {
    QList<int> out;
    while (q.next())
      out << q.value(0).toInt();
    return out;
  }
};

TEST_P(DbStatementCacheEngines, AStatementRunAgainGivesEachUseItsOwnValues) {
  // The first use, the one that prepares it and the later ones all read right.
  const QString sql = "SELECT Nome, Valor FROM L WHERE Id = ?";
  for (int round = 0; round < 3; ++round) {
    // The Ids go up and then down, so a value left from the previous run would show as the wrong
    // name.
    for (int id : {7, 599, 1}) {
      QSqlQuery q = conn->query(sql, {id});
      ASSERT_TRUE(q.next()) << conn->lastError().toStdString();
      EXPECT_EQ(q.value("Nome").toString(), QStringLiteral("n%1").arg(id));
      EXPECT_EQ(Money::fromVariant(q.value("Valor")).raw(), int64_t(id) * 12345);
      // One row and no more; this also reads the result to its end before the statement is used
      // again.
      EXPECT_FALSE(q.next());
    }
  }
  // A value means what it means written in: a fraction is not taken as an
  // integer because the same statement ran first with one.
  const QString dobro = "SELECT ? * 2 FROM L WHERE Id = 1";
  for (const auto &[v, expected] : std::vector<std::pair<QVariant, QString>>{
           {3, "6"}, {3, "6"}, {12.5, "25"}, {12.5, "25"}, {3, "6"}, {QVariant(qlonglong(5000000000)), "10000000000"}})
    EXPECT_EQ(Money::fromVariant(conn->scalar(dobro, {v})).toString(0), expected) << v.toString().toStdString();
  // Rows changed by the same statement count right each time.
  for (int g = 0; g < 3; ++g) {
    // The three groups share the 600 rows evenly, so each update must report 200, whichever run of
    // the statement it is.
    QSqlQuery u = conn->query("UPDATE L SET Nome = ? WHERE Grupo = ?", {QStringLiteral("g%1").arg(g), g});
    EXPECT_EQ(u.numRowsAffected(), 200);
  }
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM L WHERE Nome = ?", {"g2"}).toInt(), 200);
}

TEST_P(DbStatementCacheEngines, TheSameStatementInsideItsOwnOpenResult) {
  const QString sql = "SELECT Id FROM L WHERE Grupo = ? AND Id <= ? ORDER BY Id";
  for (int limite : {30, 600}) { // a short result, and one longer than what is read ahead
    SCOPED_TRACE(limite);
    // Stays open while the same text runs again below with another group. The inner run must
    // neither move this result nor change its values.
    QSqlQuery outer = conn->query(sql, {1, limite});
    QList<int> got;
    int inner = 0;
    while (outer.next()) {
      got << outer.value(0).toInt();
      // Three inner runs are enough to go through the first use, the preparing one and a kept one,
      // all in the middle of the outer result.
      if (got.size() <= 3) {
        QSqlQuery q = conn->query(sql, {2, limite});
        inner = int(ids(q).size());
      }
    }
    // The Ids up to limite that leave a remainder of 2: for 30 they are 2, 5 ... 29, which makes
    // 10, and for 600 they make 200.
    EXPECT_EQ(inner, limite / 3 + (limite % 3 >= 2 ? 1 : 0));
    ASSERT_EQ(got.size(), limite / 3 + (limite % 3 >= 1 ? 1 : 0));
    // Group 1 holds 1, 4, 7 and so on, so position i must hold 1 + 3 * i. A row lost, repeated or
    // taken from the inner result breaks the sequence.
    for (int i = 0; i < got.size(); ++i)
      ASSERT_EQ(got[i], 1 + 3 * i);
  }
}

TEST_P(DbStatementCacheEngines, AFailureInsideATransactionThenRollbackAndReuse) {
  // Group 9 is not used by the fixture's rows, so the final list holds just what this test
  // inserted.
  const QString ins = "INSERT INTO L (Id, Grupo, Nome) VALUES (?, 9, ?)";
  {
    DbTransaction outer(*conn);
    ASSERT_TRUE(conn->exec(ins, {1001, "a"}));
    ASSERT_TRUE(conn->exec(ins, {1002, "b"})); // prepared by now
    {
      // PostgreSQL refuses further statements after an error in a transaction. The nested one
      // takes the failure and is undone at the end of its block, so the outer one can go on to
      // insert 1003 and commit.
      DbTransaction inner(*conn);
      EXPECT_FALSE(conn->exec(ins, {1001, "duplicado"}));
      EXPECT_FALSE(conn->lastError().isEmpty());
    }
    ASSERT_TRUE(conn->exec(ins, {1003, "c"})) << conn->lastError().toStdString();
    ASSERT_TRUE(outer.commit());
  }
  {
    // No nested transaction this time: the duplicate spoils the whole of t, which leaves its block
    // without a commit and is rolled back.
    DbTransaction t(*conn);
    EXPECT_FALSE(conn->exec(ins, {1002, "duplicado"}));
    // PostgreSQL refuses everything else until the rollback.
    if (engine() == DbEngine::PostgreSQL) {
      EXPECT_FALSE(conn->exec(ins, {1004, "d"}));
    }
  }
  // The same kept statement must work again after the rollback. 1004 was refused or never tried,
  // so it is missing from the list below.
  ASSERT_TRUE(conn->exec(ins, {1005, "e"})) << conn->lastError().toStdString();
  QSqlQuery q = conn->query("SELECT Id FROM L WHERE Grupo = ? ORDER BY Id", {9});
  EXPECT_EQ(ids(q), (QList<int>{1001, 1002, 1003, 1005}));
  // A wrong number of values never runs with the last ones still bound.
  EXPECT_FALSE(conn->exec("UPDATE L SET Nome = ? WHERE Id = ?", {"x"}));
  // The value is written into this text, so the check does not lean on the binding that it is
  // checking.
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM L WHERE Nome = 'x'").toInt(), 0);
}

TEST_P(DbStatementCacheEngines, AStatementTheServerCannotPrepareStillRunsInATransaction) {
  DbTransaction t(*conn);
  for (int i = 0; i < 3; ++i) {
    // Nothing in ? IS NULL tells the server the type of the first value, so preparing can fail,
    // and inside a transaction such a failure must not spoil what follows. With a null all 600
    // rows match; with 1 only the row with Id 5 does.
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM L WHERE ? IS NULL OR Id = ?", {QVariant(), 5}).toInt(), 600);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM L WHERE ? IS NULL OR Id = ?", {1, 5}).toInt(), 1);
  }
  // Several statements in one text, without values: PostgreSQL prepares no
  // such text, and it runs whole each time.
  if (engine() == DbEngine::PostgreSQL) {
    // The two updates cancel out, so row 6 ends in the group it started in if both of them ran.
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(
          conn->exec("UPDATE L SET Grupo = Grupo + 3 WHERE Id = 6; UPDATE L SET Grupo = Grupo - 3 WHERE Id = 6"))
          << conn->lastError().toStdString();
  }
  // Would be refused on PostgreSQL if any of the failed attempts above had left the transaction in
  // error.
  ASSERT_TRUE(conn->exec("UPDATE L SET Nome = 'feito' WHERE Id = 5")) << conn->lastError().toStdString();
  ASSERT_TRUE(t.commit());
  EXPECT_EQ(conn->scalar("SELECT Nome FROM L WHERE Id = ?", {5}).toString(), "feito");
}

TEST_P(DbStatementCacheEngines, ATableChangeIsSeenByTheStatementsKept) {
  const QString sql = "SELECT * FROM L WHERE Id = ?";
  // Three runs, so that the statement is already kept when the table changes.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(conn->query(sql, {i + 1}).record().count(), 4);
  ASSERT_TRUE(conn->exec("ALTER TABLE L ADD COLUMN Extra INTEGER")) << conn->lastError().toStdString();
  // PostgreSQL refuses to run a prepared SELECT * whose columns have changed, so the kept
  // statement has to be prepared anew, and the caller must see no error.
  QSqlQuery q = conn->query(sql, {2});
  ASSERT_TRUE(q.next()) << conn->lastError().toStdString();
  EXPECT_EQ(q.record().count(), 5);
}

TEST_P(DbStatementCacheEngines, OneOffStatementsDoNotGrowTheCache) {
  // Each i gives a text of its own, 50 more than the cache holds, so the oldest ones have to make
  // room.
  for (int i = 0; i < DbConnection::StatementCacheSize + 50; ++i)
    for (int twice = 0; twice < 2; ++twice) // so that PostgreSQL prepares them too
      ASSERT_EQ(conn->scalar(QStringLiteral("SELECT %1 + Id FROM L WHERE Id = ?").arg(i), {1}).toInt(), i + 1)
          << conn->lastError().toStdString();
  EXPECT_LE(conn->cachedStatements(), DbConnection::StatementCacheSize);
  if (engine() == DbEngine::PostgreSQL) {
    // The server keeps its own list of prepared statements for the session. One dropped from the
    // cache must be released there too, or the list would go on growing.
    EXPECT_LE(conn->scalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt(), DbConnection::StatementCacheSize);
  }
  // The first ones, dropped long ago, run again as new.
  EXPECT_EQ(conn->scalar("SELECT 0 + Id FROM L WHERE Id = ?", {4}).toInt(), 4);
}

QV_INSTANTIATE_DB_TEST(DbStatementCacheEngines);
