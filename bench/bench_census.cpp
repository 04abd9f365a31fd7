// The staff census of 10 000 workers: the calculation of the period under the
// Quadro de Pessoal rules and under the later annex A rules (the census
// tables emptied and refilled in one transaction), the Quadro de Pessoal
// file built from them and the worker pool's file, beside the plain library
// read of the same rows (the workers' selection and their pay lines of the
// period, through libsqlite3 or libpq). Target: 10 000 workers a second.
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "declarations/BolsaTrabalhadores.h"
#include "declarations/CensoCalculo.h"
#include "declarations/CensoEmpresa.h"
#include "declarations/DeclarationsModule.h"
#include "declarations/FicheiroQPessoal.h"
#include "declarations/tests/CensoTeste.h"
#include "employees/EmployeesModule.h"
#include "payroll/PayrollModule.h"
#include "platform/db/SchemaCatalogue.h"
#include "tables/TablesModule.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

// Only a default: funcionariosBench can put another number in its place, and the rates further
// down divide the count of workers that the calculation reports, not this constant.
constexpr int kTrabalhadores = 10000;

// Runs once per engine on a database filled before the clock starts. The stages share the census
// tables, so their order matters: the first calculation fills them, the Quadro de Pessoal file is
// built from them, and the second calculation then refills them under the other rules. The
// library's read comes last and serves only for comparison.
void BM_Census(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  // The modules register their tables before SchemaCatalogue is asked to create the year database
  // further down.
  TablesModule::registerSchema();
  EmployeesModule::registerSchema();
  PayrollModule::registerSchema();
  DeclarationsModule::registerSchema();
  // Declared before the connection, so it is destroyed after it: the connection closes before the
  // temporary directory is removed.
  QTemporaryDir dir;
  QString erro;
  std::unique_ptr<DbConnection> c = openFresh(*engine, dir, QStringLiteral("bench_census"), erro);
  CensoTeste::Empresa empresa;
  const int n = funcionariosBench(kTrabalhadores);
  // The order of the tests counts: a null connection stops the chain before it is dereferenced,
  // and the company row is written only once the tables exist and the workers are in. Whichever
  // step fails, its message is left in erro.
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, relogioBench()) ||
      !CensoTeste::preenche(*c, empresa, erro, n) ||
      !CensoEmpresa::garanteLinha(
          *c, {QStringLiteral("Exemplo"), {}, {}, {}, QStringLiteral("62010"), QStringLiteral("503456789")},
          QDate(2012, 4, 2), erro)) {
    state.SkipWithError(qPrintable(erro));
    return;
  }
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  // A year's tables have their statistics, as the server's own upkeep gives them.
  if (*engine == DbEngine::PostgreSQL)
    c->exec(QStringLiteral("ANALYZE"));
  Censo::Contexto ctx;
  ctx.periodo = CensoTeste::kPeriodo;
  ctx.utilizador = QStringLiteral("BENCH");
  ctx.hoje = QDate(2012, 4, 2);
  FicheiroQPessoal::Contexto qp;
  qp.nif = QStringLiteral("503456789");
  qp.niss = QStringLiteral("20012345678");
  qp.ano = 2009;
  QElapsedTimer relogio;
  for (auto _ : state) {
    Censo::Resultado res;
    relogio.start();
    if (!Censo::calcular(*c, ctx, Censo::Regras::QuadroPessoal, res, erro)) {
      state.SkipWithError(qPrintable(erro));
      return;
    }
    const qint64 nsCalculo = relogio.nsecsElapsed();
    relogio.restart();
    FicheiroFixo f;
    QList<FicheiroQPessoal::Erro> erros;
    QString paragem;
    // A refusal to build the file is explained in paragem, not in erro. The entries in erros do
    // not stop the run; they are only counted in the printed line.
    if (!FicheiroQPessoal::prepara(*c, qp, f, erros, paragem)) {
      state.SkipWithError(qPrintable(paragem));
      return;
    }
    // Taken before the clock is read, so turning the records into bytes counts as part of the
    // file's time.
    const QByteArray bytes = f.bytes();
    const qint64 nsFicheiro = relogio.nsecsElapsed();
    relogio.restart();
    Censo::Resultado res12;
    QString csv;
    // This must stay after the Quadro de Pessoal file, because the calculation replaces the census
    // rows which that file reads. One time covers both calculation and text, and the text is not
    // attempted if the calculation fails.
    if (!Censo::calcular(*c, ctx, Censo::Regras::Bolsa2012, res12, erro) ||
        !BolsaTrabalhadores::texto(*c, Censo::Regras::Bolsa2012, qp.nif, csv, erro)) {
      state.SkipWithError(qPrintable(erro));
      return;
    }
    const qint64 nsBolsa = relogio.nsecsElapsed();

    // The same rows read through the library: the census workers and their pay lines.
    const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*c);
    qint64 linhas = 0;
    // Counts rows and ignores their cells. Both queries share it, so linhas is their sum: 10
    // workers with 3 pay lines each would give 10 + 30 = 40.
    auto conta = [&linhas](const EscritaBiblioteca::Celula *, int) { ++linhas; };
    relogio.restart();
    const QByteArray periodo = QByteArray::number(CensoTeste::kPeriodo);
    // The second query runs only if the first succeeded, and the result is tested after the clock
    // has been read.
    const bool lido =
        EscritaBiblioteca::percorre(
            biblioteca,
            "SELECT F.IdPessoa, F.IdEstabelecimento, F.IdIRC, MAX(F.HorasSemanaPessoa), MAX(HR.HorasPeriodoEfectivo) "
            "FROM Funcionario F INNER JOIN Recibos R ON F.IdPessoa = R.IdPessoa "
            "INNER JOIN HorasRecibo HR ON R.IdRecibo = HR.IdRecibo "
            "INNER JOIN Estabelecimento E ON F.IdEstabelecimento = E.IdEstabelecimento "
            "INNER JOIN IRC I ON F.IdIRC = I.IdIRC WHERE R.NumPeriodo = " +
                periodo + " GROUP BY F.IdPessoa, F.NomePessoa, F.IdIRC, F.IdEstabelecimento ORDER BY F.NomePessoa",
            conta, erro) &&
        EscritaBiblioteca::percorre(biblioteca,
                                    "SELECT R.IdPessoa, L.ValorRem, L.HorasRem, L.DescFaltasRem, C.RVB, C.HE, C.SR "
                                    "FROM LinhasRecibos L INNER JOIN Recibos R ON L.IdRecibo = R.IdRecibo "
                                    "LEFT JOIN CodRemuneracoes C ON C.CodRem = L.CodRemLinha WHERE R.NumPeriodo = " +
                                        periodo,
                                    conta, erro);
    const qint64 nsBiblioteca = relogio.nsecsElapsed();
    if (!lido) {
      state.SkipWithError(qPrintable(QStringLiteral("leitura pela biblioteca: ") + erro));
      return;
    }
    const double calculoS = porSegundo(res.trabalhadores, nsCalculo);
    const double ficheiroS = porSegundo(res.trabalhadores, nsFicheiro);
    const double bolsaS = porSegundo(res12.trabalhadores, nsBolsa);
    // Divided by workers rather than by rows read, so that it compares directly with the
    // calculation's rate: 10 000 workers in 500 ms are 20 000 a second, however many pay lines
    // were read.
    const double bibliotecaS = porSegundo(res.trabalhadores, nsBiblioteca);
    std::printf("%s: cálculo do Quadro de Pessoal de %d trabalhadores: %.0f trabalhadores/s (%.0f ms)\n", motor,
                res.trabalhadores, calculoS, double(nsCalculo) / 1e6);
    std::printf(
        "%s: ficheiro do Quadro de Pessoal (%d linhas, %lld bytes, %lld erros): %.0f trabalhadores/s (%.0f ms)\n",
        motor, f.linhas(), qlonglong(bytes.size()), qlonglong(erros.size()), ficheiroS, double(nsFicheiro) / 1e6);
    std::printf("%s: cálculo e ficheiro da bolsa do anexo A (regras posteriores): %.0f trabalhadores/s (%.0f ms)\n",
                motor, bolsaS, double(nsBolsa) / 1e6);
    std::printf("%s: as mesmas linhas lidas pela biblioteca (%s, %lld linhas): %.0f trabalhadores/s (%.0f ms); "
                "a leitura simples é %.1f x mais rápida que o cálculo\n",
                motor, biblioteca.biblioteca(), linhas, bibliotecaS, double(nsBiblioteca) / 1e6,
                calculoS > 0 ? bibliotecaS / calculoS : 0.0);
    // In seconds, and without the pool's stage or the library's read: 400 ms of calculation and
    // 100 ms of file report 0.5 s.
    state.SetIterationTime(double(nsCalculo + nsFicheiro) / 1e9);
    state.counters["calculo/s"] = calculoS;
    state.counters["ficheiro/s"] = ficheiroS;
    state.counters["bolsa/s"] = bolsaS;
    state.counters["biblioteca/s"] = bibliotecaS;
  }
  std::fflush(stdout);
}
// The argument, 1 or 2, is what engineOf turns into an engine. UseManualTime makes the report use
// the time set in the loop, and the single iteration keeps the library from repeating the whole
// function, database filling included, to reach its minimum time.
BENCHMARK(BM_Census)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
