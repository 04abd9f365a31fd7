// Grid figures over a result of 100 000 rows: the time until the first screen
// shows (the query runs and its first blocks are read), and grouping every row
// on two levels with group sums. SQLite always; PostgreSQL when QV_TEST_PG
// names a server, as `make bench` arranges.
#include "platform/db/DbConnection.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/LayoutGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr int kRows = 100000;

QTemporaryDir &folder() {
  static QTemporaryDir dir;
  return dir;
}

std::map<DbEngine, std::unique_ptr<DbConnection>> &connections() {
  static std::map<DbEngine, std::unique_ptr<DbConnection>> open;
  return open;
}

// One database per engine with the table filled, kept for the whole run.
DbConnection *database(DbEngine engine, QString *error) {
  auto &open = connections();
  auto it = open.find(engine);
  if (it != open.end())
    return it->second.get();
  const QString name = QStringLiteral("bench_grid_%1").arg(QCoreApplication::applicationPid());
  const QString cs = engine == DbEngine::SQLite
                         ? QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=%2").arg(folder().path(), name)
                         : qEnvironmentVariable("QV_TEST_PG") + QStringLiteral(";DATABASE=") + name;
  auto c = DbConnection::open(cs, {}, error, true);
  if (!c)
    return nullptr;
  const DbDialect &d = c->dialect();
  c->exec(QStringLiteral("DROP TABLE IF EXISTS Movimentos"));
  if (!c->exec(
          QStringLiteral("CREATE TABLE Movimentos (Id %1, Nome %2, Dep %1, Sec %1, Valor %3)")
              .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 40), d.typeName(ColumnType::Money))) ||
      !c->exec(QStringLiteral("INSERT INTO Movimentos (Id, Nome, Dep, Sec, Valor) "
                              "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                              "SELECT n, 'Nome ' || CAST(n AS TEXT), n % 12, n % 5, n * 0.01 FROM s")
                   .arg(kRows))) {
    *error = c->lastError();
    return nullptr;
  }
  return (open[engine] = std::move(c)).get();
}

QVector<GridColumn> columns() {
  auto col = [](const char *key, GridValueType t) {
    GridColumn c;
    c.key = c.dataField = c.caption = QString::fromLatin1(key);
    c.valueType = t;
    return c;
  };
  GridColumn valor = col("Valor", GridValueType::Money);
  valor.aggregate = GridAggregate::Sum;
  valor.format = QStringLiteral("#,##0.00");
  return {col("Id", GridValueType::Integer), col("Nome", GridValueType::Text), col("Dep", GridValueType::Integer),
          col("Sec", GridValueType::Integer), valor};
}

DbConnection *engineFor(benchmark::State &state) {
  const DbEngine engine = state.range(0) == 1 ? DbEngine::SQLite : DbEngine::PostgreSQL;
  if (engine == DbEngine::PostgreSQL && qEnvironmentVariableIsEmpty("QV_TEST_PG")) {
    state.SkipWithError("QV_TEST_PG not set");
    return nullptr;
  }
  state.SetLabel(engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL");
  QString err;
  DbConnection *c = database(engine, &err);
  if (!c)
    state.SkipWithError(err.toUtf8().constData());
  return c;
}

void BM_GridFirstScreen(benchmark::State &state) {
  DbConnection *c = engineFor(state);
  if (!c)
    return;
  int shown = 0;
  for (auto _ : state) {
    LayoutGrid grid;
    grid.resize(1000, 700);
    grid.setColumns(columns());
    if (!grid.setQuery(*c, QStringLiteral("SELECT Id, Nome, Dep, Sec, Valor FROM Movimentos ORDER BY Id"))) {
      state.SkipWithError("query failed");
      return;
    }
    grid.show();
    QApplication::processEvents();
    shown = grid.rowCount();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["rows read"] = shown;
}
BENCHMARK(BM_GridFirstScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_GridGroupAllRows(benchmark::State &state) {
  DbConnection *c = engineFor(state);
  if (!c)
    return;
  int groups = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<LayoutGrid>();
    grid->setColumns(columns());
    grid->setQuery(*c, QStringLiteral("SELECT Id, Nome, Dep, Sec, Valor FROM Movimentos"));
    grid->fetchAll();
    state.ResumeTiming();
    grid->setGroups({{QStringLiteral("Dep"), 1, 0}, {QStringLiteral("Sec"), -1, 0}});
    groups = grid->groupModel()->groupRowCount();
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  state.counters["group rows"] = groups;
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_GridGroupAllRows)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The connections close while the application still exists.
  for (auto &[engine, c] : connections())
    if (engine == DbEngine::PostgreSQL && c)
      c->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(c->databaseName()));
  connections().clear();
  return 0;
}
