#pragma once
// Test databases on both engines. SQLite databases live in a temporary folder
// of the test process; PostgreSQL ones are schemas in the throwaway cluster that
// `make test` starts (QV_TEST_PG). Without that cluster PostgreSQL cases skip.
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testdb {

// Connection string of a fresh, not yet created database of that engine with a
// unique name (pass a name to choose it, e.g. to reopen one). Empty when the
// engine is not available.
QString connectionString(DbEngine engine, const QString &database = QString());
// A unique database name for this process.
QString uniqueName(const QString &prefix = QStringLiteral("t"));
bool available(DbEngine engine);
// Folder of this process's SQLite databases.
QString sqliteFolder();
// Removes a database made by a test (schema or file).
void dropDatabase(DbEngine engine, const QString &database);
// Opens (creating) a fresh database and returns it.
std::unique_ptr<DbConnection> openFresh(DbEngine engine, QString *database = nullptr);

QString engineName(DbEngine e);

// Two workstations saving at once. The first one's save is held open on a
// connection of its own: `primeiro` runs in a transaction there and stays
// uncommitted while `segundo` runs on another connection to the same database
// in a thread of its own (a connection lives in the thread that opened it).
// After a moment the first commits, and the second is waited for. Returns
// whether the second was still running when the first committed: a save that
// takes what the first holds waits for it. A failure is a test failure.
bool doisPostos(const QString &connectionString, const QStringList &primeiro,
                const std::function<void(DbConnection &)> &segundo);

// The clock the tests hand to engines and sessions: a fixed moment, 28-02-2031
// 09:30, a day the machine's clock does not show, so that a stamp taken from the
// machine instead of the caller's clock fails the test that reads it.
const Relogio &relogio();

} // namespace testdb

// Base of tests that run on both engines: conn is a fresh, empty database.
class DbTest : public ::testing::TestWithParam<DbEngine> {
protected:
  void SetUp() override;
  void TearDown() override;
  DbEngine engine() const { return GetParam(); }
  std::unique_ptr<DbConnection> conn;
  QString dbName;
};

#define QV_INSTANTIATE_DB_TEST(Suite)                                                                                  \
  INSTANTIATE_TEST_SUITE_P(                                                                                            \
      Engines, Suite, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),                                       \
      [](const ::testing::TestParamInfo<DbEngine> &i) { return testdb::engineName(i.param).toStdString(); })
