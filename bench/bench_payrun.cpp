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

constexpr int kFuncionarios = 10000;

// A table of the same columns as `tabela`, without its indexes, for the bulk
// write.
TableDef tabelaLote(const QString &tabela, QString &erro) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
  if (!t) {
    erro = tabela + QStringLiteral(" não declarada");
    return {};
  }
  TableDef copia = *t;
  copia.name = tabela + QStringLiteral("Lote");
  copia.indexes.clear();
  return copia;
}

// n rows of the table's columns (the identity left to the engine), values of
// each column's type.
bool escreveLote(DbConnection &c, const TableDef &t, int n, QString &erro) {
  QStringList colunas;
  QList<ColumnType> tipos;
  QList<int> tamanhos;
  for (const ColumnDef &col : t.columns) {
    if (col.type == ColumnType::Identity || col.type == ColumnType::Blob)
      continue;
    colunas << col.name;
    tipos << col.type;
    tamanhos << col.size;
  }
  InsercaoLotes ins(c, t.name, colunas);
  QVariantList linha;
  for (int i = 0; i < n; ++i) {
    linha.clear();
    for (int k = 0; k < colunas.size(); ++k) {
      switch (tipos.at(k)) {
      case ColumnType::SmallInt:
        linha << (i + k) % 3;
        break;
      case ColumnType::Integer:
      case ColumnType::BigInt:
        linha << i + k;
        break;
      case ColumnType::Money:
      case ColumnType::Decimal:
      case ColumnType::Double:
        linha << Money::fromRaw(int64_t(i) * 7919 + k).toVariant();
        break;
      case ColumnType::Date:
        linha << QStringLiteral("2026-03-31");
        break;
      default:
        linha << QStringLiteral("Recibo %1 de Conceição D'Ávila").arg(i).left(tamanhos.at(k) > 0 ? tamanhos.at(k) : 60);
        break;
      }
    }
    if (!ins.adiciona(linha)) {
      erro = ins.erro();
      return false;
    }
  }
  if (!ins.termina()) {
    erro = ins.erro();
    return false;
  }
  return true;
}

double porSegundo(int n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

void BM_PayRun(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QTemporaryDir dir;
  QString erro;
  PayrollSchema::registerSchema();
  const QString nome = QStringLiteral("bench_payrun_%1").arg(QCoreApplication::applicationPid());
  const QString conexao = connectionFor(*engine, dir.path(), nome);
  auto c = DbConnection::open(conexao, {}, &erro, true);
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  const TableDef lote = tabelaLote(QStringLiteral("Recibos"), erro);
  bool ok = !lote.name.isEmpty();
  for (const QString &sql : ok ? SchemaCatalogue::createStatements(lote, c->dialect()) : QStringList())
    ok = ok && c->exec(sql);
  EmpresaTeste::Opcoes opcoes;
  opcoes.funcionarios = kFuncionarios;
  EmpresaTeste::Empresa empresa;
  QElapsedTimer relogio;
  relogio.start();
  ok = ok && EmpresaTeste::preenche(*c, opcoes, empresa, erro);
  const qint64 carga = relogio.nsecsElapsed();
  if (!ok) {
    state.SkipWithError((erro.isEmpty() ? c->lastError() : erro).toUtf8().constData());
    return;
  }
  PayrollContext ctx;
  EmpresaTeste::contexto(ctx, *c, conexao, opcoes.ano);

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
    periodo.setAdoCn(c.get());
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
  c.reset();
  if (*engine == DbEngine::PostgreSQL) {
    auto limpa = DbConnection::open(qEnvironmentVariable("QV_TEST_PG"));
    if (limpa)
      limpa->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(nome));
  }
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
