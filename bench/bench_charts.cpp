// A bar chart over 100 000 slip lines: its SQL with a period parameter bound,
// run on the listing road (a connection of its own, rolled back at its end)
// and read into the chart's series, beside the same SELECT run straight on an
// open connection and read into a vector. Counters: drawings a second
// ("graficos/s") and how many times the plain SELECT outruns the chart's road
// ("x simples"; the goal is within 2).
// SQLite always; PostgreSQL when QV_TEST_PG names a server.
#include "bench/BaseBench.h"
#include "custom/charts/DadosGrafico.h"
#include "custom/charts/ParametrosGrafico.h"

#include <QElapsedTimer>

namespace {

int linhasPedidas() {
  const int n = qEnvironmentVariableIntValue("QV_BENCH_GRAFICO");
  return n > 0 ? n : 100000;
}

QTemporaryDir &pasta() {
  static QTemporaryDir d;
  return d;
}

bool enche(DbConnection &c, int n, QString &erro) {
  if (!c.exec(QStringLiteral("CREATE TABLE LinhasGraf (IdLinha INTEGER, Seccao VARCHAR(10), NumPeriodo INTEGER, "
                             "Valor NUMERIC(19,4))")) ||
      !c.begin()) {
    erro = c.lastError();
    return false;
  }
  for (int i = 0; i < n; ++i)
    if (!c.exec(QStringLiteral("INSERT INTO LinhasGraf VALUES (?, ?, ?, ?)"),
                {i, QStringLiteral("S%1").arg(i % 12, 2, 10, QLatin1Char('0')), 1 + (i / 12) % 3,
                 QStringLiteral("%1.%2").arg(100 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'))})) {
      erro = c.lastError();
      return false;
    }
  return c.commit();
}

const QString SqlGrafico = QStringLiteral("SELECT Seccao, SUM(Valor) AS Bruto FROM LinhasGraf WHERE "
                                          "[!N!NumPeriodo:=:Período{2}] GROUP BY Seccao ORDER BY Seccao");
const QString SqlSimples = QStringLiteral(
    "SELECT Seccao, SUM(Valor) AS Bruto FROM LinhasGraf WHERE NumPeriodo = ? GROUP BY Seccao ORDER BY Seccao");

void BM_Grafico(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QString erro;
  auto c = openFresh(*engine, pasta(), QStringLiteral("graf%1").arg(state.range(0)), erro);
  if (!c || !enche(*c, linhasPedidas(), erro) || !estatisticas(state, *c)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  const QString cadeia = connectionFor(*engine, pasta().path(), c->databaseName());
  qint64 nanosGrafico = 0, nanosSimples = 0, n = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    ParametrosGrafico p;
    p.Constroi(SqlGrafico, nullptr, QDate(2031, 2, 28));
    QString sql;
    QVariantList valores;
    p.ConstroiSQL({QStringLiteral("2")}, sql, valores, erro);
    ContextoSqlListagem ctx;
    ctx.hoje = QDate(2031, 2, 28);
    ExecucaoListagem e(cadeia, {}, DadosGrafico::Contexto(ctx), QStringLiteral("Gráfico"));
    DadosGrafico d;
    if (!DadosGrafico::Carrega(e, sql, valores, d, erro) || d.pontos.size() != 12) {
      erro += QStringLiteral(" (%1 pontos)").arg(d.pontos.size());
      state.SkipWithError(erro.toUtf8().constData());
      return;
    }
    nanosGrafico += t.nsecsElapsed();

    t.restart();
    QSqlQuery q;
    QList<std::pair<QString, Money>> linhas;
    if (!c->query(q, SqlSimples, {2})) {
      state.SkipWithError(c->lastError().toUtf8().constData());
      return;
    }
    while (q.next())
      linhas.append({q.value(0).toString(), Money::fromVariant(q.value(1))});
    q.finish();
    nanosSimples += t.nsecsElapsed();
    benchmark::DoNotOptimize(linhas);
    ++n;
  }
  state.counters["graficos/s"] = porSegundo(n, nanosGrafico);
  state.counters["x simples"] = nanosSimples > 0 ? double(nanosGrafico) / double(nanosSimples) : 0.0;
}
BENCHMARK(BM_Grafico)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
