// A connection closed clean leaves its handle to the next open of the same
// connection: no new login or file opened. One closed with anything of its own
// still on it (a transaction, a temporary table, an attached database, a
// statement still stepping, a session setting changed) closes as before, and
// an idle handle whose server session or file is gone is never handed out.
#include "platform/db/DbConnection.h"
#include "platform/db/LigacaoSqlite.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>

#include <functional>
#include <thread>

namespace {

// The tests give up the fixture's conn with reset(), which is what makes its handle idle, and then
// open the same string again. The counters aberturas() and livres() tell whether a handle was
// reused, opened or closed; they cover more than one connection, so the tests compare differences
// or empty the idle handles first.
class DbLivres : public DbTest {
protected:
  QString ligacao() const { return testdb::connectionString(engine(), dbName); }
  // What tells one handle from another: the server's process, or the library's handle.
  static qint64 sessao(DbConnection &c) {
    // The process number stays the same for as long as the server session lives, so an equal
    // number after a close and an open means the very same session.
    if (c.engine() == DbEngine::PostgreSQL)
      return c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    return qint64(reinterpret_cast<quintptr>(ligacaoSqlite(c)));
  }
  // Waits (a few seconds at most) for a server process to be gone.
  bool semProcesso(DbConnection &c, const QString &condicao, const QVariantList &valores) {
    // Polls every 20 ms, because the server ends a process some time after it was told to or after
    // its client left. The condition is pasted into the statement, so it holds ? for each of the
    // values. False means that the process was still there after 10 seconds.
    QElapsedTimer t;
    t.start();
    while (c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE ") + condicao, valores).toInt() > 0) {
      if (t.elapsed() > 10000)
        return false;
      QThread::msleep(20);
    }
    return true;
  }
};

TEST_P(DbLivres, AClosedConnectionsHandleServesTheNextOpenOfTheSameConnectionOnly) {
  const QString cs = ligacao();
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE T (Id INTEGER)")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO T VALUES (?)"), {1}));
  // Run with a value, so that the handle has a prepared statement to take along. The same text is
  // run again on the reopened connection below.
  ASSERT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE Id = ?"), {1}).toInt(), 1);
  // Read before the reset, which leaves conn null.
  const qint64 primeira = sessao(*conn);
  conn.reset();

  // Read after conn was opened and closed, so that the sums below count just the opens made from
  // here on.
  const quint64 antes = DbConnection::aberturas();
  auto a = DbConnection::open(cs);
  ASSERT_TRUE(a);
  EXPECT_EQ(DbConnection::aberturas(), antes) << "no login on the server, no file opened";
  EXPECT_EQ(sessao(*a), primeira);
  EXPECT_GT(a->cachedStatements(), 0) << "its statements still prepared";
  EXPECT_EQ(a->scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE Id = ?"), {1}).toInt(), 1)
      << a->lastError().toStdString();

  // A connection opened while that one is open has a handle of its own.
  auto b = DbConnection::open(cs);
  ASSERT_TRUE(b);
  // The one idle handle went to a, so b costs an open: antes + 1.
  EXPECT_EQ(DbConnection::aberturas(), antes + 1);
  EXPECT_NE(sessao(*b), primeira);
  // Two handles are now idle under the default time-outs. Neither may serve the open of c, which
  // asks for others.
  a.reset();
  b.reset();

  // Other time-outs are another connection: the command time-out is the session's.
  auto c = DbConnection::open(cs, DbTimeouts{45, 7});
  ASSERT_TRUE(c);
  EXPECT_EQ(DbConnection::aberturas(), antes + 2);
  if (engine() == DbEngine::PostgreSQL) {
    EXPECT_EQ(c->scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("7s"));
  }
  c.reset();

  // A worker thread's connection closes with it and is never left idle: a
  // handle serves the thread that opened it.
  const int livres = DbConnection::livres();
  bool leu = false;
  // w closes at the end of the lambda, on the worker's own thread, and join() waits for that. Both
  // counters and leu are therefore settled when they are read below.
  std::thread([&] {
    auto w = DbConnection::open(cs);
    leu = w && w->scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt() == 1;
  }).join();
  EXPECT_TRUE(leu);
  // The worker opened its own handle although idle ones matched its string, and the number of idle
  // ones neither fell nor rose.
  EXPECT_EQ(DbConnection::aberturas(), antes + 3);
  EXPECT_EQ(DbConnection::livres(), livres);
}

// Each case leaves a connection in some state, closes it and opens the same string again. The
// count of opens tells whether the handle was kept, and the case's own check looks at what the new
// connection finds.
TEST_P(DbLivres, AHandleLeftWithItsOwnStateClosesAndTheNextConnectionStartsClean) {
  const QString cs = ligacao();
  const bool pg = engine() == DbEngine::PostgreSQL;
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE T (Id INTEGER)")));
  QString outra;
  // Makes a second database for the attach cases and closes it at once; just its name is needed.
  testdb::openFresh(engine(), &outra).reset();
  const auto apagaOutra = qScopeGuard([&] { testdb::dropDatabase(engine(), outra); });
  // From here on at most one handle is idle for cs: each case takes it and leaves one at its end.
  // An unchanged count of opens can then mean only that the handle just closed was handed out
  // again.
  conn.reset();

  using Suja = std::function<bool(DbConnection &, std::unique_ptr<QSqlQuery> &)>;
  using Verifica = std::function<void(DbConnection &)>;
  const auto nada = [](DbConnection &) {};
  // Each transaction case inserts an Id of its own (5, 6, 7), so a row left by one cannot pass for
  // another's.
  const auto semLinha = [](int id) {
    return [id](DbConnection &d) {
      EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE Id = ?"), {id}).toInt(), 0) << "rolled back";
    };
  };
  // A missing table makes the statement fail and the scalar invalid. Were Tmp still there, the
  // count would be a valid 0, which is why validity is checked and not the number.
  const auto semTemporaria = [](DbConnection &d) {
    EXPECT_FALSE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Tmp")).isValid()) << "the temporary table went";
  };
  // The two engine flags say where a case runs; reutiliza is true when the next open must get the
  // same handle, with no new one opened.
  struct Caso {
    const char *nome;
    bool sqlite, postgres;
    bool reutiliza;
    Suja suja;
    Verifica verifica;
  };
  const std::vector<Caso> casos = {
      {"a transaction left open", true, true, false,
       [](DbConnection &c, auto &) { return c.begin() && c.exec(QStringLiteral("INSERT INTO T VALUES (5)")); },
       semLinha(5)},
      {"a transaction begun by a statement of its own", true, true, false,
       [](DbConnection &c, auto &) {
         // BEGIN goes as plain text, without a call to begin(), and the transaction must still be
         // noticed at the close.
         return c.exec(QStringLiteral("BEGIN")) && c.exec(QStringLiteral("INSERT INTO T VALUES (6)"));
       },
       semLinha(6)},
      {"a committed transaction", true, true, true,
       [](DbConnection &c, auto &) {
         // The commit leaves nothing open, so the handle is kept, and row 7 must be there for the
         // next connection.
         DbTransaction t(c);
         return c.exec(QStringLiteral("INSERT INTO T VALUES (7)")) && t.commit();
       },
       [](DbConnection &d) { EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE Id = 7")).toInt(), 1); }},
      {"a temporary table", true, true, false,
       [](DbConnection &c, auto &) { return c.exec(QStringLiteral("CREATE TEMPORARY TABLE Tmp (A INTEGER)")); },
       semTemporaria},
      {"a temporary table dropped again", true, true, true,
       [](DbConnection &c, auto &) {
         // What counts is what the session still holds at the close: a temporary table made and
         // dropped leaves nothing behind.
         return c.exec(QStringLiteral("CREATE TEMPORARY TABLE Tmp (A INTEGER)")) &&
                c.exec(QStringLiteral("DROP TABLE Tmp"));
       },
       nada},
      {"another database attached", true, false, false, [&outra](DbConnection &c, auto &) { return c.attach(outra); },
       nada},
      {"a database attached by a statement of its own", true, false, false,
       [&outra](DbConnection &c, auto &) {
         // The attach goes around attach(), by the file's path, and must keep the handle from
         // reuse just the same.
         return c.exec(QStringLiteral("ATTACH DATABASE ? AS Outra"), {c.info().sqliteFileFor(outra)});
       },
       nada},
      {"a statement still stepping", true, false, false,
       [](DbConnection &c, std::unique_ptr<QSqlQuery> &q) {
         // The query is handed out to the caller, so it is still alive, one row into its 2000,
         // when the connection closes.
         q = std::make_unique<QSqlQuery>();
         return c.query(*q, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                           "2000) SELECT i FROM n")) &&
                q->next();
       },
       nada},
      {"a setting of the library's changed", true, false, false,
       [](DbConnection &c, auto &) { return c.exec(QStringLiteral("PRAGMA foreign_keys = OFF")); },
       [](DbConnection &d) { EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1); }},
      {"a setting only read", true, false, true,
       [](DbConnection &c, auto &) { return c.exec(QStringLiteral("PRAGMA table_info(T)")); }, nada},
      {"the search path changed", false, true, false,
       [](DbConnection &c, auto &) { return c.exec(QStringLiteral("SET search_path TO public")); },
       [](DbConnection &d) { EXPECT_TRUE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).isValid()); }},
      {"a setting changed by function", false, true, false,
       [](DbConnection &c, auto &) {
         // The false makes the setting last for the session and not just for the transaction. It
         // is changed by a SELECT, so the text does not begin with SET.
         return c.scalar(QStringLiteral("SELECT set_config('statement_timeout', '1234', false)")).isValid();
       },
       [](DbConnection &d) {
         EXPECT_EQ(d.scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("45s"));
       }},
      {"a setting for its transaction only", false, true, true,
       [](DbConnection &c, auto &) {
         // SET LOCAL ends with its transaction. After the commit the session has its old time-out
         // back, so the handle may be kept, and the check expects 45s on that same handle.
         DbTransaction t(c);
         return c.exec(QStringLiteral("SET LOCAL statement_timeout = 1234")) && t.commit();
       },
       [](DbConnection &d) {
         EXPECT_EQ(d.scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("45s"));
       }},
      {"a session lock held", false, true, false,
       [](DbConnection &c, auto &) { return c.scalar(QStringLiteral("SELECT pg_advisory_lock(4242)")).isValid(); },
       [](DbConnection &d) {
         // The try form answers at once instead of waiting, so a lock still held by the old
         // session shows as false. Being a transaction lock, it goes when the statement ends and
         // leaves nothing on d.
         EXPECT_TRUE(d.scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(4242)")).toBool()) << "let go of";
       }},
  };
  for (const Caso &k : casos) {
    if (!(pg ? k.postgres : k.sqlite))
      continue;
    SCOPED_TRACE(k.nome);
    auto c = DbConnection::open(cs);
    ASSERT_TRUE(c);
    std::unique_ptr<QSqlQuery> aberta;
    ASSERT_TRUE(k.suja(*c, aberta)) << c->lastError().toStdString();
    const qint64 antiga = sessao(*c);
    // The order matters: the connection closes while the query in aberta is still alive, which is
    // the state that the stepping case is about. The query goes afterwards.
    c.reset();
    aberta.reset();
    const quint64 antes = DbConnection::aberturas();
    auto d = DbConnection::open(cs);
    ASSERT_TRUE(d);
    // Works both ways: a handle that should be kept must cost no open, and one that should close
    // must cost one.
    EXPECT_EQ(DbConnection::aberturas() == antes, k.reutiliza);
    // On SQLite the identity is an address, and a new handle may get the address of the one just
    // closed. The comparison therefore means something only with the server's process numbers.
    if (pg) {
      EXPECT_EQ(sessao(*d) == antiga, k.reutiliza);
    }
    EXPECT_EQ(d->transactionDepth(), 0);
    k.verifica(*d);
  }
}

TEST_P(DbLivres, IdleHandlesCloseOnRequestSoThatTheirDatabaseCanGo) {
  if (engine() == DbEngine::SQLite) {
    // Taken while conn is still there to ask.
    const QString ficheiro = conn->info().sqliteFileFor();
    // The handles open on the file: the process's descriptors that name it.
    const auto abertos = [&ficheiro] {
      // Each entry of /proc/self/fd is a link to what a descriptor has open, with its path already
      // resolved, so the file's name is made canonical before it is compared.
      int n = 0;
      for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        n += fd.symLinkTarget() == QFileInfo(ficheiro).canonicalFilePath() ? 1 : 0;
      return n;
    };
    conn.reset();
    EXPECT_EQ(abertos(), 1) << "left idle";
    DbConnection::fechaLivres();
    EXPECT_EQ(DbConnection::livres(), 0);
    EXPECT_EQ(abertos(), 0);
    return;
  }
  DbConnectionInfo base;
  ASSERT_TRUE(DbConnectionInfo::parse(qEnvironmentVariable("QV_TEST_PG"), base));
  // The name goes unquoted into CREATE DATABASE, and the server folds such names to lower case. It
  // has to be lower case here too, or the comparisons with datname and current_database() would
  // miss it.
  const QString nome = testdb::uniqueName(QStringLiteral("qvlivre")).toLower();
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE DATABASE %1").arg(nome))) << conn->lastError().toStdString();
  // Runs when an ASSERT leaves the test early as well. Idle handles go first, and IF EXISTS covers
  // the usual end, where the test has already dropped the database.
  const auto apaga = qScopeGuard([&] {
    DbConnection::fechaLivres();
    conn->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
  });
  // The same server and login, but on the new database: cluster is what the server calls a
  // database, as current_database() confirms below.
  DbConnectionInfo outra = base;
  outra.cluster = nome;
  outra.database.clear();
  {
    // Closed at the end of this block, which leaves its handle idle as the one session on the new
    // database.
    auto c = DbConnection::open(outra);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT current_database()")).toString(), nome);
  }
  const QString naBase = QStringLiteral("datname = ?");
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE ") + naBase, {nome}).toInt(), 1)
      << "left idle";
  EXPECT_FALSE(conn->exec(QStringLiteral("DROP DATABASE %1").arg(nome))) << "an idle handle is a session on it";
  DbConnection::fechaLivres();
  EXPECT_EQ(DbConnection::livres(), 0);
  // The server's process may outlive the closed handle for a moment, and a DROP DATABASE without
  // FORCE is refused while it does.
  ASSERT_TRUE(semProcesso(*conn, naBase, {nome}));
  EXPECT_TRUE(conn->exec(QStringLiteral("DROP DATABASE %1").arg(nome))) << conn->lastError().toStdString();
}

TEST_P(DbLivres, AnIdleHandleWhoseSessionOrFileIsGoneIsReplaced) {
  const QString cs = ligacao();
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE T (Nome VARCHAR(10))")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO T VALUES ('velho')")));
  const qint64 antiga = sessao(*conn);
  conn.reset();
  if (engine() == DbEngine::PostgreSQL) {
    // The session ended by the server's administrator while idle.
    auto admin = DbConnection::open(cs, DbTimeouts{45, 46});
    // The time-outs differ from the default ones so that this open does not take the idle handle
    // itself; otherwise it would end its own session.
    ASSERT_TRUE(admin);
    ASSERT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {antiga}).toBool());
    // pg_terminate_backend only sends the signal. Waiting for the process to go makes sure that
    // the open below meets a session that has really ended.
    ASSERT_TRUE(semProcesso(*admin, QStringLiteral("pid = ?"), {antiga}));
  } else {
    // The file replaced by another database while idle (as a restore would).
    QString outra;
    auto o = testdb::openFresh(engine(), &outra);
    ASSERT_TRUE(o && o->exec(QStringLiteral("CREATE TABLE T (Nome VARCHAR(10))")) &&
                o->exec(QStringLiteral("INSERT INTO T VALUES ('novo')")));
    const QString deOutra = o->info().sqliteFileFor();
    o.reset();
    DbConnectionInfo info;
    ASSERT_TRUE(DbConnectionInfo::parse(cs, info));
    // The idle handle still has the removed file open and could go on reading 'velho' from it.
    // With another file then put under the same name, finding that the path exists is not enough
    // to tell.
    ASSERT_TRUE(QFile::remove(info.sqliteFileFor()));
    ASSERT_TRUE(QFile::rename(deOutra, info.sqliteFileFor()));
  }
  const quint64 antes = DbConnection::aberturas();
  auto c = DbConnection::open(cs);
  ASSERT_TRUE(c);
  EXPECT_EQ(DbConnection::aberturas(), antes + 1);
  if (engine() == DbEngine::PostgreSQL) {
    EXPECT_NE(sessao(*c), antiga);
  }
  // On the server the data outlived the session, so the old row is read. On SQLite the row must
  // come from the file that now has the name.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT Nome FROM T")).toString(),
            engine() == DbEngine::PostgreSQL ? QStringLiteral("velho") : QStringLiteral("novo"))
      << c->lastError().toStdString();
  if (engine() == DbEngine::SQLite) {
    // The file removed while idle: the database is missing, as it is.
    c.reset();
    DbConnectionInfo info;
    ASSERT_TRUE(DbConnectionInfo::parse(cs, info));
    ASSERT_TRUE(QFile::remove(info.sqliteFileFor()));
    QString erro;
    // Without the fourth argument, open() does not make a missing database; it returns null and
    // gives the reason in erro.
    EXPECT_FALSE(DbConnection::open(cs, {}, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("NÃO EXISTE"))) << erro.toStdString();
  }
}

// A database dropped behind an idle handle's back (by another workstation)
// and made again under its name: the open that makes it checks it again.
TEST_P(DbLivres, AnOpenThatMayMakeItsDatabaseFindsItAgain) {
  const QString cs = ligacao();
  conn.reset();
  if (engine() == DbEngine::PostgreSQL) {
    // Different time-outs again, so that another session does the dropping and the idle handle for
    // cs stays idle, its session alive but its schema gone.
    auto outra = DbConnection::open(cs, DbTimeouts{45, 46});
    ASSERT_TRUE(outra && outra->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(dbName)));
  } else {
    DbConnectionInfo info;
    ASSERT_TRUE(DbConnectionInfo::parse(cs, info));
    ASSERT_TRUE(QFile::remove(info.sqliteFileFor()));
  }
  QString erro;
  // The last argument lets the open make its database. An idle handle matches this string, so the
  // database has to be looked for again even if that handle is used.
  auto c = DbConnection::open(cs, {}, &erro, true);
  ASSERT_TRUE(c) << erro.toStdString();
  EXPECT_TRUE(c->exec(QStringLiteral("CREATE TABLE Nova (A INTEGER)"))) << c->lastError().toStdString();
  EXPECT_TRUE(c->tableExists(QStringLiteral("Nova")));
}

TEST_P(DbLivres, IdleHandlesAreFewPerConnectionAndInAll) {
  const QString cs = ligacao();
  // livres() counts the idle handles of every connection, so those left by earlier tests are
  // closed first. conn stays open and is not among them.
  DbConnection::fechaLivres();
  std::vector<std::unique_ptr<DbConnection>> abertas;
  // Held open together, so that each needs a handle of its own. When they close, two more than the
  // limit come back, and those two must close for good.
  for (int i = 0; i < DbConnection::LivresPorLigacao + 2; ++i)
    abertas.push_back(DbConnection::open(cs));
  abertas.clear();
  EXPECT_EQ(DbConnection::livres(), DbConnection::LivresPorLigacao);
  // Each number of seconds makes a different connection, closed at the end of its statement. The
  // limit per connection is thus not what stops them; the one for the total is.
  for (int segundos = 1; segundos <= DbConnection::LivresNoTotal + 2; ++segundos)
    ASSERT_TRUE(DbConnection::open(cs, DbTimeouts{45, segundos}));
  EXPECT_EQ(DbConnection::livres(), DbConnection::LivresNoTotal);
  DbConnection::fechaLivres();
  EXPECT_EQ(DbConnection::livres(), 0);
}

QV_INSTANTIATE_DB_TEST(DbLivres);

} // namespace
