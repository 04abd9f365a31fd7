#pragma once
// The database a benchmark measures on: argument 1 is SQLite in a temporary
// folder, 2 the PostgreSQL server that QV_TEST_PG names (the benchmark is
// skipped without one), each database fresh and named after the benchmark.
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

inline QString connectionFor(DbEngine e, const QString &folder, const QString &name) {
  if (e == DbEngine::SQLite)
    return QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=%2").arg(folder, name);
  return qEnvironmentVariable("QV_TEST_PG") + QStringLiteral(";DATABASE=") + name;
}

// The engine of the benchmark's first argument, with the label set; nullopt
// (the benchmark skipped) when PostgreSQL is asked for and there is none.
inline std::optional<DbEngine> engineOf(benchmark::State &state) {
  const DbEngine engine = state.range(0) == 1 ? DbEngine::SQLite : DbEngine::PostgreSQL;
  if (engine == DbEngine::PostgreSQL && qEnvironmentVariableIsEmpty("QV_TEST_PG")) {
    state.SkipWithError("QV_TEST_PG not set");
    return std::nullopt;
  }
  state.SetLabel(engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL");
  return engine;
}

// A new database of that engine (its file in dir on SQLite); nullptr with err.
inline std::unique_ptr<DbConnection> openFresh(DbEngine engine, const QTemporaryDir &dir, const QString &prefix,
                                               QString &err) {
  const QString name = QStringLiteral("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid());
  return DbConnection::open(connectionFor(engine, dir.path(), name), {}, &err, true);
}

// The clock the benchmarks hand to the engines: a fixed moment, every run
// stamping the same day.
inline const Relogio &relogioBench() {
  static const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  return relogio;
}

// Rows (or employees) a second, from a count and the nanoseconds they took.
inline double porSegundo(qint64 n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

// The number of employees a benchmark makes: QV_BENCH_FUNCIONARIOS when set
// to a positive number, the benchmark's own default otherwise.
inline int funcionariosBench(int omissao) {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("QV_BENCH_FUNCIONARIOS", &ok);
  return ok && n > 0 ? n : omissao;
}

// The statistics a working database has: a PostgreSQL server plans its joins
// on them, and a database filled a moment ago would not have them yet. False,
// the benchmark skipped with the server's error, when the server refuses.
inline bool estatisticas(benchmark::State &state, DbConnection &c) {
  if (!c.dialect().isPostgres() || c.exec(QStringLiteral("ANALYZE")))
    return true;
  state.SkipWithError(c.lastError().toUtf8().constData());
  return false;
}
