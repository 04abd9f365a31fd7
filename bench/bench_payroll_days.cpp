// Payroll days-and-hours figures: for 10 000 employees of one period, the pay
// data, the days and hours (calendar, absences, holidays, meal movements) and
// the value of each standing pay line, on each engine (PostgreSQL when
// QV_TEST_PG names a server, as `make bench` arranges). Reports employees per
// second. The run reads the period once for all employees, as a pay run does.
#include "bench/BaseBench.h"
#include "payroll/PayrollContext.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsCalculo.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsFeriados.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times one pass of a pay calculation over a database the benchmark fills itself. The preparation
// step writes a year of periods and the employees' rows, and the measured loop then loads the
// period, loads each employee, and hands both to one calculator that values the pay lines one by
// one. Everything works through the connection held in the shared context, so that context has to
// be filled before the preparation runs. The count below sets both the rows inserted and the ids
// later read, which run from 1 without gaps.
constexpr int kFuncionarios = 10000;

// A year database with 10 000 employees, two standing lines each, the
// national holidays, and an absence, a holiday and a meal movement for every
// tenth employee.
bool prepara(DbConnection &c, const PayrollContext &ctx, QString &err) {
  PayrollSchema::registerSchema();
  if (!SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(c, &err, relogioBench()))
    return false;
  DbTransaction tr(c);
  for (int m = 1; m <= 12; ++m) {
    // The end of the month is the day before the next month's first, so its length needs no table:
    // for February, 2025-02-01 becomes 2025-03-01 and then 2025-02-28.
    const QDate ini(2025, m, 1);
    c.exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                          "AbertoPeriodo) VALUES (?, ?, ?, ?, 1, 1)"),
           {m, QStringLiteral("Mês %1").arg(m), ini.toString(Qt::ISODate),
            ini.addMonths(1).addDays(-1).toString(Qt::ISODate)});
  }
  c.exec(QStringLiteral("INSERT INTO SegSocial (IdSegSocial, CodSegSocial, DescSegSocial, TxFuncSegSocial, "
                        "TxEmpresaSegSocial) VALUES (1, 'GER', 'Regime geral', 11, 23.75)"));
  c.exec(QStringLiteral("INSERT INTO Contrato (IdContrato, IdCCusto) VALUES (1, 0)"));
  c.exec(QStringLiteral("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem, VALBASE, VALUNIT, VALREF) "
                        "VALUES (1, 'VB', 'Vencimento Base', 0, 11, 15)"));
  c.exec(QStringLiteral("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem, VALBASE, VALUNIT, VALREF) "
                        "VALUES (2, 'SR', 'Subsídio de Refeição', 4, 0, 3)"));
  for (int i = 1; i <= kFuncionarios; ++i) {
    // Base pay varies with the id between 870 and 1369: employee 499 gets 1369 and employee 500 is
    // back at 870. The hours agree with each other, 8 a day over 5 days making 40 a week.
    if (!c.exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, VencBasePessoa, "
                               "ValorRefeicaoPessoa, HoraDiaPessoa, HorasSemanaPessoa, DiaSemanaPessoa, IdContrato, "
                               "IdSegSocial) VALUES (?, ?, ?, ?, 6, 8, 40, 5, 1, 1)"),
                {i, QString::number(i), QStringLiteral("Funcionário %1").arg(i), 870 + i % 500}))
      break;
    c.exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, QtRem, PercRem, ValorRem) VALUES (?, 1, 1, "
                          "100, 0)"),
           {i});
    c.exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, QtRem, PercRem, ValorRem) VALUES (?, 2, 1, "
                          "100, 0)"),
           {i});
    // The three dates are different weekdays of March 2025, inside the period the benchmark loads,
    // so 1000 of the 10 000 employees carry these extra rows into the measurement.
    if (i % 10 == 0) {
      c.exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
                            "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (?, '2025-03-12', 0, 8, 8, 1, 0, "
                            "1)"),
             {i});
      c.exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, "
                            "'2025-03-20', 0, 0)"),
             {i});
      c.exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, SRAddMov, SRDelMov) VALUES (?, '2025-03-10', "
                            "1, 0)"),
             {i});
    }
  }
  if (!tr.commit()) {
    err = c.lastError();
    return false;
  }
  clsFeriados f(ctx);
  if (!f.GravaFeriados()) {
    err = f.Mensagem();
    return false;
  }
  return true;
}

void BM_PayrollDays(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QTemporaryDir dir;
  QString err;
  auto c = openFresh(*engine, dir, QStringLiteral("bench_pay"), err);
  PayrollContext ctx;
  // The pointer may still be null here and is only stored; the test below checks it before
  // dereferencing, and an empty one skips the benchmark.
  ctx.AdoCn = c.get();
  ctx.Configuracao.setAno(2025);
  ctx.Configuracao.setQtDecimais(2);
  ctx.CodUtilizador = QStringLiteral("BENCH");
  if (!c || !prepara(*c, ctx, err)) {
    state.SkipWithError(err.toUtf8().constData());
    return;
  }
  const QDate ini(2025, 3, 1), fim(2025, 3, 31);
  Money total;
  for (auto _ : state) {
    // Rolled back at the end of the pass, so the prepared rows stay as they were for another pass.
    DbTransaction tr(*c);
    clsDadosPessoa pessoa(ctx);
    clsProcessaDiasHoras dias(ctx);
    clsCalculo calculo;
    // The period is loaded before the loop, and the same object then serves every employee.
    if (!dias.CarregaDadosPeriodo(ini, fim)) {
      state.SkipWithError("falha ao ler o período");
      return;
    }
    for (int id = 1; id <= kFuncionarios; ++id) {
      // The employee comes first because the days and hours are worked out from that loaded
      // record; if it fails, the second call is not made.
      if (!pessoa.CarregaDadosPessoa(id) || !dias.CarregaHorasDias(pessoa, ini, fim)) {
        state.SkipWithError("falha ao carregar o funcionário");
        return;
      }
      calculo.CarregaGerarRecibo(pessoa, dias);
      QSqlQuery q;
      c->query(
          q,
          QStringLiteral("SELECT R.ValorRem, R.QtRem, C.VALBASE, C.VALUNIT, C.VALREF, C.Coeficiente, "
                         "C.DivisorRem FROM Remuneracoes AS R JOIN CodRemuneracoes AS C ON C.IdCodRem = R.IdCodRem "
                         "WHERE R.IdPessoa = ? ORDER BY C.CodRem"),
          {id});
      // The columns by their place in the select list.
      enum { ValorRem, QtRem, VALBASE, VALUNIT, VALREF, Coeficiente, DivisorRem };
      // Two rows come back per employee, SR before VB. Each setter is called again for each row,
      // so no input of the previous line carries over into the next calculation.
      while (q.next()) {
        calculo.setUnidadeBase(q.value(VALBASE).toInt());
        calculo.setUnidadeDivisor(q.value(VALUNIT).toInt());
        calculo.setUnidadeFactor(q.value(VALREF).toInt());
        calculo.setCoeficiente(Money::fromVariant(q.value(Coeficiente)));
        // One column supplies both the days and the hours.
        calculo.setNumeroDias(Money::fromVariant(q.value(DivisorRem)));
        calculo.setNumeroHoras(Money::fromVariant(q.value(DivisorRem)));
        calculo.setValorFixo(Money::fromVariant(q.value(ValorRem)));
        calculo.CalculaRemuneracao();
        // Each line is rounded to cents before it is added, ties going to the even digit: 2.345
        // gives 2.34 and 2.355 gives 2.36.
        total += calculo.ValorFinal().arredonda(2, Money::Rounding::HalfEven);
      }
    }
    tr.rollback();
  }
  // Uses the sum, so that the compiler cannot discard the calculations as having no effect.
  benchmark::DoNotOptimize(total);
  // The library divides this count by the elapsed time: 10 000 employees in 4 s show as 2500 per
  // second.
  state.counters["funcionarios/s"] =
      benchmark::Counter(double(kFuncionarios) * double(state.iterations()), benchmark::Counter::kIsRate);
  // A schema on a server outlives the temporary folder, so it is dropped here, outside the timed
  // loop.
  if (*engine == DbEngine::PostgreSQL)
    c->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(c->databaseName()));
}
// The argument selects the engine. Wall-clock time is used because the process's own CPU time
// would leave out the waiting for a database server.
BENCHMARK(BM_PayrollDays)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
