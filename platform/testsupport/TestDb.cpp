#include "TestDb.h"

#include <QThread>
#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace testdb {

const Relogio &relogio() {
  static const RelogioFixo fixo(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  return fixo;
}

QString engineName(DbEngine e) {
  return e == DbEngine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

QString sqliteFolder() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qv-test-XXXXXX"));
  return dir.path();
}

QString uniqueName(const QString &prefix) {
  static int counter = 0;
  return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++counter);
}

bool available(DbEngine engine) {
  if (engine == DbEngine::SQLite)
    return true;
  return !qEnvironmentVariableIsEmpty("QV_TEST_PG");
}

QString connectionString(DbEngine engine, const QString &database) {
  const QString name = database.isEmpty() ? uniqueName() : database;
  if (engine == DbEngine::SQLite)
    return QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=%2").arg(sqliteFolder(), name);
  const QString base = qEnvironmentVariable("QV_TEST_PG");
  if (base.isEmpty())
    return QString();
  return base + QStringLiteral(";DATABASE=") + name;
}

void dropDatabase(DbEngine engine, const QString &database) {
  if (database.isEmpty())
    return;
  // Idle handles on it close first, as the program closes them before it drops a database.
  DbConnection::fechaLivres();
  if (engine == DbEngine::SQLite) {
    QFile::remove(QDir(sqliteFolder()).filePath(database + QStringLiteral(".db")));
    return;
  }
  DbConnectionInfo info;
  DbConnectionInfo::parse(qEnvironmentVariable("QV_TEST_PG"), info);
  auto c = DbConnection::open(info);
  if (c && DbConnectionInfo::isValidDatabaseName(database))
    c->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(database));
}

std::unique_ptr<DbConnection> openFresh(DbEngine engine, QString *database) {
  const QString name = uniqueName();
  if (database)
    *database = name;
  QString err;
  auto c = DbConnection::open(connectionString(engine, name), {}, &err, true);
  if (!c)
    ADD_FAILURE() << "cannot open test database: " << err.toStdString();
  return c;
}

bool doisPostos(const QString &cs, const QStringList &primeiro, const std::function<void(DbConnection &)> &segundo) {
  QString erro;
  auto um = DbConnection::open(cs, {}, &erro);
  if (!um || !um->begin()) {
    ADD_FAILURE() << "first workstation: " << (um ? um->lastError() : erro).toStdString();
    return false;
  }
  for (const QString &sql : primeiro)
    if (!um->exec(sql)) {
      ADD_FAILURE() << "first workstation: " << um->lastError().toStdString() << " in " << sql.toStdString();
      return false;
    }
  std::atomic<bool> terminou{false};
  QString erroDois;
  std::thread dois([&] {
    auto cn = DbConnection::open(cs, {}, &erroDois);
    if (cn)
      segundo(*cn);
    terminou = true;
  });
  // Long enough for a save that does not wait to be done.
  QThread::msleep(400);
  const bool esperou = !terminou;
  const bool gravou = um->commit();
  dois.join();
  EXPECT_TRUE(gravou) << um->lastError().toStdString();
  EXPECT_TRUE(erroDois.isEmpty()) << "second workstation: " << erroDois.toStdString();
  return esperou;
}

} // namespace testdb

void DbTest::SetUp() {
  if (!testdb::available(engine()))
    GTEST_SKIP() << "PostgreSQL not started (run through make test)";
  conn = testdb::openFresh(engine(), &dbName);
  ASSERT_TRUE(conn);
}

void DbTest::TearDown() {
  conn.reset();
  testdb::dropDatabase(engine(), dbName);
}
