// IRS withholding figures: the shipped tables loaded into a year database
// (each engine, PostgreSQL when QV_TEST_PG names a server), then the
// withholding of 100 000 monthly remunerations spread over every table of the
// 2026 edition (dependent work I-VII, pensions VIII-XI), with the tables read
// once into memory: no statement per employee. Reports lookups per second.
#include "bench/BaseBench.h"
#include "payroll/PayrollSchema.h"
#include "payroll/RetencaoIRS.h"
#include "payroll/TabelasIRS.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRemuneracoes = 100000;

// Situations that reach each of the eleven 2026 tables, and more.
QVector<SituacaoIRS> situacoes() {
  QVector<SituacaoIRS> v;
  for (int pensionista = 0; pensionista <= 1; ++pensionista)
    for (int deficiente = 0; deficiente <= 1; ++deficiente)
      for (int estado = 0; estado < 3; ++estado)
        for (int dependentes : {0, 1, 3}) {
          SituacaoIRS s;
          s.funcionario = QStringLiteral("bench");
          s.pensionista = pensionista;
          s.deficiente = deficiente;
          s.casado = estado > 0;
          s.titulares = estado == 2 ? 2 : 1;
          s.dependentes = dependentes;
          s.dependentesDeficientes = dependentes == 3 ? 1 : 0;
          v << s;
        }
  return v;
}

void BM_RetencaoIRS(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QTemporaryDir dir;
  QString err;
  auto c = openFresh(*engine, dir, QStringLiteral("bench_irs"), err);
  PayrollSchema::registerSchema();
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &err) ||
      !TabelasIRS::CarregaReferencia(*c, 2026, err)) {
    state.SkipWithError(err.toUtf8().constData());
    return;
  }
  const QVector<SituacaoIRS> sits = situacoes();
  QVector<Money> remuneracoes(kRemuneracoes);
  for (int i = 0; i < kRemuneracoes; ++i) // 0 to 25 000 €, every line of every table
    remuneracoes[i] = Money::fromRaw(int64_t(i) * 2500037LL % 250000000LL / 100 * 100);
  Money total;
  int falhas = 0;
  for (auto _ : state) {
    RetencaoIRS r;
    if (!r.Carrega(*c, 2026, err)) {
      state.SkipWithError(err.toUtf8().constData());
      return;
    }
    const QDate mes(2026, 3, 1);
    for (int i = 0; i < kRemuneracoes; ++i) {
      const ResultadoRetencaoIRS x = r.Calcula(sits.at(i % sits.size()), remuneracoes.at(i), mes);
      total += x.valor;
      falhas += x.ok ? 0 : 1;
    }
  }
  benchmark::DoNotOptimize(total);
  if (falhas > 0)
    state.SkipWithError("situações sem tabela");
  state.counters["consultas/s"] =
      benchmark::Counter(double(kRemuneracoes) * double(state.iterations()), benchmark::Counter::kIsRate);
  if (*engine == DbEngine::PostgreSQL)
    c->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(c->databaseName()));
}
BENCHMARK(BM_RetencaoIRS)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
