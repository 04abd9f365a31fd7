// Foundation figures: building SQL literals and formatting over a million
// values, and creating a database from the schema catalogue on each engine
// (PostgreSQL when QV_TEST_PG names a server, as `make bench` arranges).
#include "bench/BaseBench.h"
#include "core/RotinasFormato.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each table gets an identity, 20 columns of its own and the control columns. Where c divides by 3
// the column is Money (0, 3, ... 18, so 7 of the 20) and the other 13 are Text; the index falls on
// Campo1, a Text column.
SchemaCatalogue wideCatalogue() {
  // About the size of a company-year database: 80 tables of 25 columns.
  SchemaCatalogue cat(DatabaseKind::CompanyYear);
  for (int t = 0; t < 80; ++t) {
    TableDef d;
    d.name = QStringLiteral("Tabela%1").arg(t);
    d.identity(QStringLiteral("IdTabela%1").arg(t));
    for (int c = 0; c < 20; ++c)
      d.col(QStringLiteral("Campo%1").arg(c), c % 3 == 0 ? ColumnType::Money : ColumnType::Text, 50);
    d.control().index(QStringLiteral("IX_Tabela%1").arg(t), {QStringLiteral("Campo1")});
    cat.add(d);
  }
  return cat;
}

void BM_CreateDatabase(benchmark::State &state) {
  const DbEngine engine = state.range(0) == 1 ? DbEngine::SQLite : DbEngine::PostgreSQL;
  if (engine == DbEngine::PostgreSQL && qEnvironmentVariableIsEmpty("QV_TEST_PG")) {
    state.SkipWithError("QV_TEST_PG not set");
    return;
  }
  state.SetLabel(engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL");
  const SchemaCatalogue cat = wideCatalogue();
  QTemporaryDir dir;
  int n = 0;
  for (auto _ : state) {
    // The library may call this function several times to settle its iteration count, and n starts
    // from 0 each time. The process number keeps runs apart, and dropping each database frees its
    // name for the next call.
    const QString name = QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
    QString err;
    // Opening the connection counts in the measured time together with creating the tables.
    auto c = DbConnection::open(connectionFor(engine, dir.path(), name), {}, &err, true);
    if (!c || !cat.createDatabase(*c, &err, relogioBench())) {
      state.SkipWithError(err.toUtf8().constData());
      return;
    }
    // Clearing up stays off the clock. The schema is dropped while its connection is still open,
    // and the SQLite file is removed only once the connection is closed; on PostgreSQL that
    // removal finds no file and its result is ignored.
    state.PauseTiming();
    if (engine == DbEngine::PostgreSQL)
      c->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(name));
    c.reset();
    QFile::remove(QDir(dir.path()).filePath(name + QStringLiteral(".db")));
    state.ResumeTiming();
  }
  state.counters["tables"] = cat.tableNames().size();
}
BENCHMARK(BM_CreateDatabase)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MoneyParseAndText(benchmark::State &state) {
  for (auto _ : state) {
    int64_t acc = 0;
    for (int i = 0; i < 1000000; ++i) {
      // Raw values run from -3000000 to 7915992081, the first 379 of them negative. The last ones
      // exceed 32 bits, so i is widened before the multiplication.
      const Money m = Money::fromRaw(int64_t(i) * 7919 - 3000000);
      const QString s = m.toString(2);
      acc += Money::parse(s)->raw();
    }
    // Keeps the sum in use, so the compiler cannot drop the loop that makes it.
    benchmark::DoNotOptimize(acc);
  }
  state.counters["values/s"] = benchmark::Counter(1000000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MoneyParseAndText)->Unit(benchmark::kMillisecond);

// A million amounts through the format picture of money columns.
void BM_FormatMoney(benchmark::State &state) {
  // Built once, outside the timed loop. The amounts have both signs, but no raw value is exactly
  // zero, as 7919 does not divide 3000000.
  const QString picture = QStringLiteral("#,##0.00;-#,##0.00;0.00");
  for (auto _ : state) {
    qsizetype len = 0;
    for (int i = 0; i < 1000000; ++i)
      len += CV2004RotinasBase::FormataNumero(Money::fromRaw(int64_t(i) * 7919 - 3000000), picture).size();
    benchmark::DoNotOptimize(len);
  }
  state.counters["values/s"] = benchmark::Counter(1000000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FormatMoney)->Unit(benchmark::kMillisecond);

// A million text, date and date-time literals.
void BM_SqlLiterals(benchmark::State &state) {
  // The seconds added below carry it to 2024-01-12 21:46:39, so both day and time vary.
  const QDateTime base(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
  for (auto _ : state) {
    qsizetype len = 0;
    for (int i = 0; i < 1000000; ++i) {
      // The apostrophe makes every text need escaping; building the string is timed too.
      QString t = QStringLiteral("D'Ávila %1").arg(i);
      len += CV2004RotinasBase::SqlTexto(t).size();
      len += CV2004RotinasBase::SqlData(base.addSecs(i)).size();
      len += CV2004RotinasBase::SqlDataHora(base.addSecs(i)).size();
    }
    benchmark::DoNotOptimize(len);
  }
  // Three literals per turn, hence 3000000 for each iteration.
  state.counters["values/s"] = benchmark::Counter(3000000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SqlLiterals)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  // Must outlive the benchmarks: Qt needs it to load database drivers as plugins.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
