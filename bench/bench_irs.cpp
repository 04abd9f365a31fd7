// IRS withholding figures: the shipped tables loaded into a year database
// (each engine, PostgreSQL when QV_TEST_PG names a server), then the
// withholding of 100 000 monthly remunerations spread over every table of the
// 2026 edition (dependent work I-VII, pensions VIII-XI), with the tables read
// once into memory: no statement per employee. Reports lookups per second.
// Also the bracket lines of a spreadsheet .csv of 12 500 to 50 000 rows read
// and checked, beside the plain limit of decoding the same bytes and splitting
// them into fields: the time grows with the rows, not with their square.
#include "bench/BaseBench.h"
#include "payroll/FolhaCalculo.h"
#include "payroll/LinhasTabIRSFolha.h"
#include "payroll/PayrollSchema.h"
#include "payroll/RetencaoIRS.h"
#include "payroll/TabelasIRS.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QCoreApplication>
#include <QFile>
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
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &err, relogioBench()) ||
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

QString folhaCsv(const QTemporaryDir &dir, int linhas) {
  QByteArray csv = "Controlo;Limite;0;1;2;3;4;5\n";
  for (int i = 1; i < linhas; ++i)
    csv += "x;" + QByteArray::number(i * 10) + ",25;1,5;2;3;4;5;6\n";
  csv += "text1;;20;19;18;17;16;15\n";
  const QString caminho = dir.filePath(QStringLiteral("folha%1.csv").arg(linhas));
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
    return QString();
  return caminho;
}

void BM_LinhasDeFolhaCsv(benchmark::State &state) {
  QTemporaryDir dir;
  const QString caminho = folhaCsv(dir, int(state.range(0)));
  for (auto _ : state) {
    FolhaCalculo::Folha folha;
    QList<LinhasTabIRSFolha::Linha> linhas;
    QString erro;
    if (!FolhaCalculo::Le(caminho, QString(), folha, erro) || !LinhasTabIRSFolha::LeLinhas(folha, {}, linhas, erro))
      state.SkipWithError(erro.toUtf8().constData());
    benchmark::DoNotOptimize(linhas.size());
  }
  state.counters["linhas/s"] =
      benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LinhasDeFolhaCsv)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The plain limit: the bytes read, decoded and split into fields.
void BM_LinhasDeFolhaCsvLimite(benchmark::State &state) {
  QTemporaryDir dir;
  const QString caminho = folhaCsv(dir, int(state.range(0)));
  for (auto _ : state) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
      state.SkipWithError("ficheiro");
    qsizetype campos = 0;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
      campos += l.split(QLatin1Char(';')).size();
    benchmark::DoNotOptimize(campos);
  }
  state.counters["linhas/s"] =
      benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LinhasDeFolhaCsvLimite)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
