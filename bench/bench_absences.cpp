// Absence-marking figures: a company of 10 000 employees
// (payslips/tests/EmpresaTeste.h) in a fresh year database of each engine
// (PostgreSQL when QV_TEST_PG names a server). Each employee's absences of one
// month are marked on the period calendar as the marking window does it
// (clsFalta::LoadDados, MarcacaoFaltas::Carrega, three days marked,
// MarcacaoFaltas::Grava in its own transaction), then the period's slips are
// generated (not timed) and its absenteeism figures computed
// (clsAbsentismo::CalcularResumo). The same number of absence rows is also
// written with InsercaoLotes into a copy of Faltas without indexes, in one
// transaction: the floor the marking is measured against.
//
// Printed: absence rows saved per second by the marking ("marcar/s"),
// employees marked per second, rows bulk-written per second ("lote/s") and
// how many times the bulk write outruns the marking; absence rows of the
// period read per second by the absenteeism figures ("absentismo/s").
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "payroll/MarcacaoFaltas.h"
#include "payroll/clsAbsentismo.h"
#include "payroll/clsFalta.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "shell/Direitos.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

// The user the runs are measured for: a supervisor holds every right.
Direitos::Factos supervisorBench() {
  Direitos::Factos f;
  f.supervisor = true;
  return f;
}

using EmpresaBench::escreveLote;
using EmpresaBench::tabelaLote;

constexpr int kFuncionarios = 10000;

double porSegundo(qint64 n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

void BM_Absences(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QString erro;
  EmpresaBench::Empresa base;
  if (!base.abre(*engine, QStringLiteral("bench_absences"), kFuncionarios, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  DbConnection *c = base.c.get();
  const EmpresaTeste::Empresa &empresa = base.empresa;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  // The schedule lines the marking context reads (their own module is not the pay run's).
  if (!c->tableExists(QStringLiteral("HorarioDia")))
    c->exec(QStringLiteral("CREATE TABLE HorarioDia (IdHorario INTEGER, DiaHDia INTEGER, TipoHDia INTEGER, SeqHDia "
                           "INTEGER, IniHDia VARCHAR(5), FimHDia VARCHAR(5))"));
  // The month starts without absences: every row is the marking's.
  c->exec(QStringLiteral("DELETE FROM Faltas"));
  QElapsedTimer relogio;

  for (auto _ : state) {
    clsPeriodo periodo;
    periodo.setAdoCn(c);
    periodo.LoadPeriodo(empresa.periodo);
    // The working days of the month, from which each employee's three days are taken.
    QList<QDate> uteis;
    for (QDate d = empresa.inicio; d <= empresa.fim; d = d.addDays(1))
      if (d.dayOfWeek() <= 5)
        uteis << d;
    clsFalta falta;
    falta.setPeriodo(&periodo);
    falta.setFT_FaltaID(1);
    falta.setFT_Desig(QStringLiteral("Falta injustificada"));
    falta.setFT_Desconta(true);
    falta.setFT_PerdeSRF(true);
    MarcacaoFaltas marcacao(*c, periodo, falta);
    relogio.restart();
    int marcados = 0;
    for (int i = 1; i <= empresa.funcionarios; ++i) {
      if (!falta.LoadDados(i) || !marcacao.Carrega()) {
        state.SkipWithError(qPrintable(falta.Mensagem() + marcacao.Mensagem()));
        return;
      }
      for (int k = 0; k < 3; ++k)
        marcacao.MarcaData(uteis.at((i + k * 5) % uteis.size()));
      if (!marcacao.Grava(QStringLiteral("BENCH"), empresa.fim)) {
        state.SkipWithError(qPrintable(marcacao.Mensagem()));
        return;
      }
      ++marcados;
    }
    const qint64 nsMarcar = relogio.nsecsElapsed();
    const int linhas = c->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();

    // The bulk write of as many rows, in one transaction.
    const TableDef lote = tabelaLote(QStringLiteral("Faltas"), erro);
    bool ok = !lote.name.isEmpty();
    for (const QString &sql : ok ? SchemaCatalogue::createStatements(lote, c->dialect()) : QStringList())
      ok = ok && c->exec(sql);
    relogio.restart();
    {
      DbTransaction tx(*c);
      if (!ok || !escreveLote(*c, lote, linhas, erro) || !tx.commit()) {
        state.SkipWithError((erro.isEmpty() ? c->lastError() : erro).toUtf8().constData());
        return;
      }
    }
    const qint64 nsLote = relogio.nsecsElapsed();
    const double marcarS = porSegundo(linhas, nsMarcar), loteS = porSegundo(linhas, nsLote);
    std::printf("%s: marcar e gravar as faltas de %d funcionários (%d linhas): %.0f linhas/s, %.0f funcionários/s; "
                "escrita em lote das mesmas linhas: %.0f linhas/s (%.1f x a marcação)\n",
                motor, marcados, linhas, marcarS, porSegundo(marcados, nsMarcar), loteS,
                marcarS > 0 ? loteS / marcarS : 0.0);

    // The absenteeism figures of the period, over its generated slips.
    clsDadosGerarRecibos gerar;
    gerar.LimpaDadosGerar(empresa.fim);
    ExecucaoRecibos execucao(base.ctx);
    const ResultadoExecucao r = execucao.gerar(supervisorBench(), periodo, gerar, false);
    if (!r.ok) {
      state.SkipWithError(qPrintable(r.mensagem));
      return;
    }
    clsAbsentismo absentismo(base.ctx);
    absentismo.setPeriodo(empresa.periodo);
    relogio.restart();
    if (!absentismo.CalcularResumo()) {
      state.SkipWithError(qPrintable(absentismo.Mensagem()));
      return;
    }
    const qint64 nsAbs = relogio.nsecsElapsed();
    std::printf("%s: absentismo do período (%d recibos, %d funcionários, %s horas de faltas no trabalho): %.0f ms, "
                "%.0f linhas de faltas/s\n",
                motor, r.recibos, absentismo.NumeroFuncionarios(),
                qPrintable(absentismo.HorasFaltasTrabalho().toString(2)), double(nsAbs) / 1e6,
                porSegundo(linhas, nsAbs));
    state.SetIterationTime(double(nsMarcar) / 1e9);
    state.counters["marcar/s"] = marcarS;
    state.counters["lote/s"] = loteS;
    state.counters["x lote"] = marcarS > 0 ? loteS / marcarS : 0.0;
    state.counters["absentismo/s"] = porSegundo(linhas, nsAbs);
  }
  std::fflush(stdout);
}
BENCHMARK(BM_Absences)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
