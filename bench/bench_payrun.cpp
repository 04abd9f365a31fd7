// Pay-run figures: a company of 10 000 employees (standing pay lines and
// deductions, absences, holidays, pay movements, every IRS table of the
// edition; payslips/tests/EmpresaTeste.h) loaded into a fresh year database of
// each engine (PostgreSQL when QV_TEST_PG names a server), then one period's
// slips generated (ExecucaoRecibos::gerar) and processed
// (clsProcessaRecibo::ProcessaPeriodo). In the same run the same number of
// rows, each as wide as a Recibos row, is written through the same connection
// with InsercaoLotes: the floor that a set-based run is measured against.
// Afterwards every row the run wrote (slips, hours records, headers, input
// lines, computed lines, summaries) is written once more the same way into
// copies of its tables without indexes: how far the run is from the writing
// alone of what it writes.
//
// Counters, per second of real time: employees generated ("gerar/s"),
// processed ("processar/s"), both steps ("ambos/s"), rows bulk-written
// ("lote/s"), how many times the bulk write outruns the whole run
// ("x lote"), and the same against the writing of all its rows
// ("x escrita"). Targets: 10 000 employees/s on SQLite, 5 000/s on
// PostgreSQL, within 3x of the bulk write. A run that is not available yet
// skips with its message; the bulk write is still printed.
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/SchemaCatalogue.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

using EmpresaBench::escreveLote;
using EmpresaBench::tabelaLote;

constexpr int kFuncionarios = 10000;

double porSegundo(int n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

void BM_PayRun(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QString erro;
  EmpresaBench::Empresa base;
  if (!base.abre(*engine, QStringLiteral("bench_payrun"), kFuncionarios, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  DbConnection *c = base.c.get();
  const TableDef &lote = base.lote;
  const EmpresaTeste::Empresa &empresa = base.empresa;
  const PayrollContext &ctx = base.ctx;
  const qint64 carga = base.nsCarga;
  QElapsedTimer relogio;

  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  for (auto _ : state) {
    // The bulk write of as many rows as there are slips, in one transaction.
    relogio.restart();
    {
      DbTransaction tx(*c);
      if (!escreveLote(*c, lote, empresa.comRecibo, erro) || !tx.commit()) {
        state.SkipWithError((erro.isEmpty() ? c->lastError() : erro).toUtf8().constData());
        return;
      }
    }
    const qint64 nsLote = relogio.nsecsElapsed();
    std::printf("%s: empresa de %d funcionários carregada em %.2f s; escrita em lote de %d linhas: %.0f linhas/s\n",
                motor, empresa.funcionarios, double(carga) / 1e9, empresa.comRecibo,
                porSegundo(empresa.comRecibo, nsLote));

    clsPeriodo periodo;
    periodo.setAdoCn(c);
    periodo.LoadPeriodo(empresa.periodo);
    clsDadosGerarRecibos gerar;
    gerar.LimpaDadosGerar(empresa.fim);
    ExecucaoRecibos execucao(ctx);
    relogio.restart();
    const ResultadoExecucao r = execucao.gerar(periodo, gerar, false);
    const qint64 nsGerar = relogio.nsecsElapsed();
    if (!r.ok || r.recibos != empresa.comRecibo) {
      std::printf("%s: a geração de recibos não está disponível: %s\n", motor, qPrintable(r.mensagem));
      state.SkipWithError(qPrintable(QStringLiteral("geração indisponível: ") + r.mensagem));
      return;
    }
    clsProcessaRecibo processa(ctx);
    int processados = 0;
    relogio.restart();
    const bool processou = processa.ProcessaPeriodo(short(empresa.periodo), &processados);
    const qint64 nsProcessar = relogio.nsecsElapsed();
    const double gerarS = porSegundo(empresa.comRecibo, nsGerar);
    const double loteS = porSegundo(empresa.comRecibo, nsLote);
    std::printf("%s: gerar %d recibos: %.0f funcionários/s (%.1f x a escrita em lote)\n", motor, r.recibos, gerarS,
                gerarS > 0 ? loteS / gerarS : 0.0);
    if (!processou || processados != empresa.comRecibo) {
      std::printf("%s: o processamento de recibos não está disponível: %s\n", motor, qPrintable(processa.MsgErro()));
      state.SkipWithError(qPrintable(QStringLiteral("processamento indisponível: ") + processa.MsgErro()));
      return;
    }
    // Every row the run wrote, written again in bulk into unindexed copies.
    qint64 nsTudo = 0;
    int linhasTudo = 0;
    QStringList escritas;
    for (const char *nomeTabela :
         {"Recibos", "HorasRecibo", "RecibosReclass", "RemReciboRecl", "LinhasRecibos", "ResumoRecibo"}) {
      const QString tabela = QString::fromLatin1(nomeTabela);
      const int n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
      escritas << QStringLiteral("%1 %2").arg(tabela).arg(n);
      const TableDef copia = tabelaLote(tabela, erro);
      bool criada = !copia.name.isEmpty();
      if (criada && tabela != QLatin1String("Recibos"))
        for (const QString &sql : SchemaCatalogue::createStatements(copia, c->dialect()))
          criada = criada && c->exec(sql);
      relogio.restart();
      DbTransaction tx(*c);
      if (!criada || !escreveLote(*c, copia, n, erro) || !tx.commit()) {
        state.SkipWithError((erro.isEmpty() ? c->lastError() : erro).toUtf8().constData());
        return;
      }
      nsTudo += relogio.nsecsElapsed();
      linhasTudo += n;
    }
    std::printf("%s: linhas escritas pela execução: %s\n", motor, qPrintable(escritas.join(QStringLiteral(", "))));
    const double processarS = porSegundo(processados, nsProcessar);
    const double ambosS = porSegundo(empresa.comRecibo, nsGerar + nsProcessar);
    std::printf("%s: processar %d recibos: %.0f funcionários/s; gerar e processar: %.0f funcionários/s "
                "(%.1f x a escrita em lote)\n",
                motor, processados, processarS, ambosS, ambosS > 0 ? loteS / ambosS : 0.0);
    const double xEscrita = double(nsGerar + nsProcessar) / double(qMax<qint64>(1, nsTudo));
    std::printf("%s: escrita em lote das %d linhas da execução: %.0f ms; gerar e processar: %.0f ms "
                "(%.1f x essa escrita)\n",
                motor, linhasTudo, double(nsTudo) / 1e6, double(nsGerar + nsProcessar) / 1e6, xEscrita);
    state.SetIterationTime(double(nsGerar + nsProcessar) / 1e9);
    state.counters["x escrita"] = xEscrita;
    state.counters["gerar/s"] = gerarS;
    state.counters["processar/s"] = processarS;
    state.counters["ambos/s"] = ambosS;
    state.counters["lote/s"] = loteS;
    state.counters["x lote"] = ambosS > 0 ? loteS / ambosS : 0.0;
  }
  std::fflush(stdout);
}
// One run per engine: a run needs a period without slips.
BENCHMARK(BM_PayRun)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
