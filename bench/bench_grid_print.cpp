// Printing a grid of 10 000 rows to PDF: the grid printing report reads its
// rows from the database in group and sort order, lays them out in two group
// levels with subtotals and grand totals, and the pages are written to a PDF.
// SQLite always; PostgreSQL when QV_TEST_PG names a server, as `make bench`
// arranges.
#include "core/Sessao.h"
#include "listings/ContextoImpressao.h"
#include "listings/ar2004Mapas.h"
#include "platform/db/DbConnection.h"
#include "platform/report/ReportPdfWriter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr int kRows = 10000;

QTemporaryDir &folder() {
  static QTemporaryDir dir;
  return dir;
}

std::map<DbEngine, std::unique_ptr<DbConnection>> &connections() {
  static std::map<DbEngine, std::unique_ptr<DbConnection>> open;
  return open;
}

// One database per engine with the table filled; its connection string.
QString database(DbEngine engine, QString *error) {
  auto &open = connections();
  auto it = open.find(engine);
  if (it != open.end())
    return it->second->info().toString();
  const QString name = QStringLiteral("bench_gprint_%1").arg(QCoreApplication::applicationPid());
  const QString cs = engine == DbEngine::SQLite
                         ? QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=%2").arg(folder().path(), name)
                         : qEnvironmentVariable("QV_TEST_PG") + QStringLiteral(";DATABASE=") + name;
  auto c = DbConnection::open(cs, {}, error, true);
  if (!c)
    return QString();
  const DbDialect &d = c->dialect();
  c->exec(QStringLiteral("DROP TABLE IF EXISTS Pessoal"));
  if (!c->exec(
          QStringLiteral("CREATE TABLE Pessoal (Id %1, Nome %2, Dep %1, Sec %1, Valor %3, VerCorLetra %1)")
              .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 40), d.typeName(ColumnType::Money))) ||
      !c->exec(QStringLiteral("INSERT INTO Pessoal (Id, Nome, Dep, Sec, Valor, VerCorLetra) "
                              "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                              "SELECT n, 'Nome ' || CAST(n AS TEXT), n % 12, n % 5, n * 0.01, n % 2 FROM s")
                   .arg(kRows))) {
    *error = c->lastError();
    return QString();
  }
  open[engine] = std::move(c);
  return cs;
}

QVector<GridColumn> columns() {
  auto col = [](const char *key, GridValueType t, int width) {
    GridColumn c;
    c.key = c.dataField = c.caption = QString::fromLatin1(key);
    c.valueType = t;
    c.width = width;
    return c;
  };
  GridColumn valor = col("Valor", GridValueType::Money, 1500);
  valor.format = QStringLiteral("#,##0.00");
  valor.aggregate = GridAggregate::Sum;
  GridColumn nome = col("Nome", GridValueType::Text, 3000);
  nome.aggregate = GridAggregate::Count;
  return {col("Id", GridValueType::Integer, 900), nome, col("Dep", GridValueType::Integer, 900),
          col("Sec", GridValueType::Integer, 900), valor};
}

void BM_GridPrintToPdf(benchmark::State &state) {
  const auto engine = DbEngine(state.range(0));
  if (engine == DbEngine::PostgreSQL && qEnvironmentVariableIsEmpty("QV_TEST_PG")) {
    state.SkipWithError("PostgreSQL not started (QV_TEST_PG)");
    return;
  }
  QString error;
  const QString cs = database(engine, &error);
  if (cs.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  Sessao sessao;
  sessao.LigacaoAno = cs;
  Sessao::definir(&sessao);
  ContextoImpressao ctx;
  ctx.AppEmpresa = QStringLiteral("Empresa de Teste");
  ContextoImpressao::definir(&ctx);
  GridLayout layout;
  layout.groups = {{QStringLiteral("Dep"), 1}, {QStringLiteral("Sec"), 1}};
  layout.sorts = {{QStringLiteral("Nome"), 1}};
  layout.print.header1 = QStringLiteral("\rMovimentos");
  // Grid lines, grand totals and the footers of both group levels.
  layout.print.header2 = QString(40, QLatin1Char('0'));
  for (int n : {9, 11, 20, 21})
    layout.print.header2[n - 1] = QLatin1Char('1');
  const QString pdf = folder().filePath(QStringLiteral("grelha.pdf"));
  int pages = 0;
  for (auto _ : state) {
    ctx.SqlGrelha = QStringLiteral("SELECT Id, Nome, Dep, Sec, Valor, VerCorLetra FROM Pessoal");
    ar2004Mapas report(layout, columns());
    const ReportDocument doc = report.run();
    pages = doc.pageCount();
    if (!ReportPdfWriter::write(doc, pdf, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
  }
  state.counters["rows"] = kRows;
  state.counters["pages"] = pages;
  ContextoImpressao::definir(nullptr);
  Sessao::definir(nullptr);
}
BENCHMARK(BM_GridPrintToPdf)->Arg(int(DbEngine::SQLite))->Arg(int(DbEngine::PostgreSQL))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto &[engine, c] : connections())
    if (engine == DbEngine::PostgreSQL && c)
      c->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(c->databaseName()));
  connections().clear();
  return 0;
}
