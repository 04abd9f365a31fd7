// The building blocks of a pay run, each timed alone, for the 10 000-employee
// company of payslips/tests/EmpresaTeste.h on each engine (PostgreSQL when
// QV_TEST_PG names a server):
//   pessoas   the pay data of every employee in one statement
//             (clsDadosPessoa::CarregaDadosPessoas);
//   periodo   the period's calendar, absences, holidays and movements read
//             once (clsProcessaDiasHoras::CarregaDadosPeriodo);
//   horas     each employee's days and hours from memory (CarregaHorasDias);
//   carrega   the sources of the input lines (LinhasEntrada::carrega);
//   gera      each slip's input lines computed in memory (LinhasEntrada::gera);
//   cabecalho slip headers, hours records and pending headers written here
//             as batches, the least a run writes besides the lines;
//   grava     the input lines written (LinhasEntrada::grava);
//   processa  the period's open slips processed (clsProcessaRecibo::ProcessaPeriodo);
//   lote      as many rows as slips, each as wide as a Recibos row, written
//             through the same connection: the floor the run is measured against.
// Counters: employees (or rows) per second of each step, and for the whole
// ("total/s") the ratio to the bulk write ("x lote"). The run's targets,
// 15 000 slips/s on SQLite and 10 000/s on PostgreSQL within 1.25x of the
// plain library, are measured by bench_payrun.
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "forms/Direitos.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "payslips/LinhasEntrada.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/SchemaCatalogue.h"

#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {

// The user the runs are measured for: a supervisor holds every right.
Direitos::Factos supervisorBench() {
  Direitos::Factos f;
  f.supervisor = true;
  return f;
}

using EmpresaBench::escreveLote;

constexpr int kFuncionarios = 10000;

double porSegundo(qint64 n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

// The slip of one employee as a run writes it: the header with the pay
// snapshot the processing reads back, its hours record and pending header.
struct Cabecalhos {
  explicit Cabecalhos(DbConnection &c)
      : recibos(
            c, QStringLiteral("Recibos"),
            {QStringLiteral("IdRecibo"),        QStringLiteral("NumRecibo"),      QStringLiteral("IdPessoa"),
             QStringLiteral("CodPessoa"),       QStringLiteral("NomePessoa"),     QStringLiteral("NumPeriodo"),
             QStringLiteral("DataIniPeriodo"),  QStringLiteral("DataFimPeriodo"), QStringLiteral("EstadoRecibo"),
             QStringLiteral("VencBase"),        QStringLiteral("VencDiario"),     QStringLiteral("VencHora"),
             QStringLiteral("DescontoHora"),    QStringLiteral("TaxaSSPessoa"),   QStringLiteral("TaxaSSEmpresa"),
             QStringLiteral("TabelaSS"),        QStringLiteral("TitulaIRS"),      QStringLiteral("FilhosIRS"),
             QStringLiteral("IdTabIRS"),        QStringLiteral("CasRecibo"),      QStringLiteral("DefRecibo"),
             QStringLiteral("PenRecibo"),       QStringLiteral("FARecibo"),       QStringLiteral("CDefRecibo"),
             QStringLiteral("FilhosDefRecibo"), QStringLiteral("TxAdicionalIRS"), QStringLiteral("ValTxAdicionalIRS"),
             QStringLiteral("SNSFBase"),        QStringLiteral("TipoRecibo"),     QStringLiteral("IdContrato")}),
        horas(c, QStringLiteral("HorasRecibo"),
              {QStringLiteral("IdRecibo"), QStringLiteral("IdPessoa"), QStringLiteral("NumRecibo"),
               QStringLiteral("PeriodoIni"), QStringLiteral("PeriodoFim"), QStringLiteral("DiasPeriodo"),
               QStringLiteral("HorasPeriodo"), QStringLiteral("DiasPeriodoUtil"), QStringLiteral("HorasPeriodoUtil"),
               QStringLiteral("DiasDescontar"), QStringLiteral("HorasDescontar"), QStringLiteral("DiasSubRefeicao"),
               QStringLiteral("AssidHora"), QStringLiteral("DiasFerias"), QStringLiteral("HorasFerias")}),
        pendentes(c, QStringLiteral("RecibosReclass"),
                  {QStringLiteral("NumRecibo"), QStringLiteral("IdPessoa"), QStringLiteral("NumPessoa"),
                   QStringLiteral("NomePessoa"), QStringLiteral("NumPeriodo"), QStringLiteral("EstadoRecibo")}) {}

  bool adiciona(const ReciboEmGeracao &r, const clsDadosPessoa &p, const clsProcessaDiasHoras &h) {
    const QString ini = r.dataIni.toString(Qt::ISODate), fim = r.dataFim.toString(Qt::ISODate);
    return recibos.adiciona({r.idRecibo,
                             r.numRecibo,
                             r.idPessoa,
                             p.Numero(),
                             p.nome(),
                             int(r.numPeriodo),
                             ini,
                             fim,
                             0,
                             p.VencimentoBase().toVariant(),
                             p.VencimentoDiario().toVariant(),
                             p.VencimentoHora().toVariant(),
                             p.DescontoHora().toVariant(),
                             p.TAXASS().toVariant(),
                             p.TaxaSSEmpresa().toVariant(),
                             p.TabelaSS(),
                             p.TitularesIRS(),
                             p.FilhosIRS(),
                             p.TabelaIRS(),
                             int(p.Casado()),
                             int(p.Deficiente()),
                             int(p.Pensionista()),
                             int(p.FArmadas()),
                             int(p.ConjugeDeficiente()),
                             p.FilhosDeficientes(),
                             p.TaxaFixaIRS(),
                             p.ValTaxaFixaIRS().toVariant(),
                             p.SubNatalFeriasRef().toVariant(),
                             int(r.tipo),
                             p.IDNaFicha(1)}) &&
           horas.adiciona({r.idRecibo, r.idPessoa, r.numRecibo, ini, fim, Money::fromInt(h.DiasPeriodo()).toVariant(),
                           h.HorasPeriodo().toVariant(), Money::fromInt(h.DiasUteisPeriodo()).toVariant(),
                           h.HorasUteisPeriodo().toVariant(), h.DIASDESCONTAR().toVariant(),
                           h.HorasDescontar().toVariant(), Money::fromInt(h.DiasSubRefeicao()).toVariant(),
                           h.Assiduidade().toVariant(), h.DiasFerias().toVariant(), h.HorasFerias().toVariant()}) &&
           pendentes.adiciona({r.numRecibo, r.idPessoa, p.Numero(), p.nome(), int(r.numPeriodo), 0});
  }
  bool termina() { return recibos.termina() && horas.termina() && pendentes.termina(); }
  QString erro() const {
    return recibos.erro().isEmpty() ? (horas.erro().isEmpty() ? pendentes.erro() : horas.erro()) : recibos.erro();
  }

  InsercaoLotes recibos, horas, pendentes;
};

// A step that failed: told on the output and the benchmark skipped.
bool falhou(benchmark::State &state, const char *motor, const QString &passo, const QString &m) {
  std::printf("%s: %s falhou: %s\n", motor, qPrintable(passo), qPrintable(m));
  state.SkipWithError(qPrintable(passo + QStringLiteral(": ") + m));
  return false;
}

// The times of the generation's steps and what they wrote.
struct TemposDaGeracao {
  qint64 nsPessoas = 0, nsPeriodo = 0, nsCarrega = 0, nsHoras = 0, nsGera = 0, nsCab = 0, nsGrava = 0, nsCommit = 0;
  int recibos = 0;
  qsizetype nLinhas = 0, nPessoas = 0;
};

// The slips of the period generated step by step in one transaction: the employees, the period's
// days and hours, the entry lines, each employee's hours, lines and header, then the writing and
// the commit. False (the benchmark skipped) when a step fails.
bool geraRecibosPorPassos(benchmark::State &state, const char *motor, DbConnection *c, const PayrollContext &ctx,
                          const EmpresaTeste::Empresa &empresa, clsPeriodo &periodo, QString &erro, QElapsedTimer &t,
                          TemposDaGeracao &g) {
  DbTransaction tx(*c);
  t.restart();
  std::vector<clsDadosPessoa> pessoas;
  if (!clsDadosPessoa::CarregaDadosPessoas(ctx, {}, pessoas, erro))
    return falhou(state, motor, QStringLiteral("pessoas"), erro);
  const qint64 nsPessoas = t.nsecsElapsed();
  t.restart();
  clsProcessaDiasHoras horas(ctx);
  if (!horas.CarregaDadosPeriodo(empresa.inicio, empresa.fim))
    return falhou(state, motor, QStringLiteral("periodo"), horas.MsgErro());
  const qint64 nsPeriodo = t.nsecsElapsed();
  t.restart();
  LinhasEntrada linhas(ctx);
  if (!linhas.carrega(periodo, {}))
    return falhou(state, motor, QStringLiteral("carrega"), linhas.ErroMsg());
  const qint64 nsCarrega = t.nsecsElapsed();

  Cabecalhos cab(*c);
  qint64 nsHoras = 0, nsGera = 0, nsCab = 0;
  QElapsedTimer passo;
  int recibos = 0;
  for (const clsDadosPessoa &p : pessoas) {
    const int i = p.myPessoa();
    if (!EmpresaTeste::detalhe::temRecibo(i))
      continue;
    passo.start();
    if (!horas.CarregaHorasDias(p, empresa.inicio, empresa.fim))
      return falhou(state, motor, QStringLiteral("horas"), horas.MsgErro());
    nsHoras += passo.nsecsElapsed();
    ReciboEmGeracao r;
    r.idRecibo = r.numRecibo = ++recibos;
    r.idPessoa = i;
    r.codPessoa = p.Numero();
    r.numPeriodo = short(empresa.periodo);
    r.dataIni = empresa.inicio;
    r.dataFim = empresa.fim;
    const int s = EmpresaTeste::detalhe::status(i);
    r.status = short(s == 5 ? 4 : s == 3 ? 2 : 0);
    if (r.status == 4) {
      r.idRemBase = empresa.idCodigo[EmpresaTeste::CodComplemento];
      r.percentagem = Money::fromInt(35);
    }
    passo.restart();
    if (!linhas.gera(r, p, horas))
      return falhou(state, motor, QStringLiteral("gera"), linhas.ErroMsg());
    nsGera += passo.nsecsElapsed();
    passo.restart();
    if (!cab.adiciona(r, p, horas))
      return falhou(state, motor, QStringLiteral("cabecalho"), cab.erro());
    nsCab += passo.nsecsElapsed();
  }
  const qsizetype nLinhas = linhas.linhas().size();
  t.restart();
  if (!cab.termina())
    return falhou(state, motor, QStringLiteral("cabecalho"), cab.erro());
  nsCab += t.nsecsElapsed();
  t.restart();
  if (!linhas.grava())
    return falhou(state, motor, QStringLiteral("grava"), linhas.ErroMsg());
  const qint64 nsGrava = t.nsecsElapsed();
  t.restart();
  if (!tx.commit())
    return falhou(state, motor, QStringLiteral("commit"), c->lastError());
  const qint64 nsCommit = t.nsecsElapsed();
  g = {nsPessoas,
       nsPeriodo,
       nsCarrega,
       nsHoras,
       nsGera,
       nsCab,
       nsGrava,
       nsCommit,
       recibos,
       nLinhas,
       qsizetype(pessoas.size())};
  return true;
}

// The generated slips processed: the amounts of every line.
bool processaRecibos(benchmark::State &state, const char *motor, const PayrollContext &ctx,
                     const EmpresaTeste::Empresa &empresa, int recibos, QElapsedTimer &t, qint64 &nsProcessa) {
  clsProcessaRecibo processa(ctx);
  int processados = 0;
  t.restart();
  if (!processa.ProcessaPeriodo(supervisorBench(), short(empresa.periodo), &processados) || processados != recibos)
    return falhou(state, motor, QStringLiteral("processa"), processa.MsgErro());
  nsProcessa = t.nsecsElapsed();
  return true;
}

// The rows written, each step's time and rate, and the counters.
void imprimePassos(benchmark::State &state, const char *motor, DbConnection *c, int n, qint64 nsLote,
                   const TemposDaGeracao &g, qint64 nsProcessa) {
  const qint64 nsPessoas = g.nsPessoas, nsPeriodo = g.nsPeriodo, nsCarrega = g.nsCarrega, nsHoras = g.nsHoras,
               nsGera = g.nsGera, nsCab = g.nsCab, nsGrava = g.nsGrava, nsCommit = g.nsCommit;
  const int recibos = g.recibos;
  const qsizetype nLinhas = g.nLinhas;
  QStringList escritas;
  for (const char *tabela :
       {"Recibos", "HorasRecibo", "RecibosReclass", "RemReciboRecl", "LinhasRecibos", "ResumoRecibo"})
    escritas << QStringLiteral("%1 %2")
                    .arg(QLatin1String(tabela))
                    .arg(c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt());
  std::printf("%s: linhas escritas: %s\n", motor, qPrintable(escritas.join(QStringLiteral(", "))));
  const qint64 nsGerar = nsPessoas + nsPeriodo + nsCarrega + nsHoras + nsGera + nsCab + nsGrava + nsCommit;
  const qint64 nsTotal = nsGerar + nsProcessa;
  std::printf("%s: %d recibos, %lld linhas de entrada\n", motor, recibos, static_cast<long long>(nLinhas));
  auto linha = [&](const char *nomePasso, qint64 ns, qint64 quantos) {
    std::printf("%s:   %-10s %8.1f ms  %10.0f /s\n", motor, nomePasso, double(ns) / 1e6, porSegundo(quantos, ns));
  };
  linha("lote", nsLote, n);
  linha("pessoas", nsPessoas, int(g.nPessoas));
  linha("periodo", nsPeriodo, n);
  linha("horas", nsHoras, n);
  linha("carrega", nsCarrega, n);
  linha("gera", nsGera, n);
  linha("cabecalho", nsCab, n);
  linha("grava", nsGrava, nLinhas);
  linha("commit", nsCommit, n);
  linha("gerar", nsGerar, n);
  linha("processa", nsProcessa, n);
  linha("total", nsTotal, n);
  const double loteS = porSegundo(n, nsLote), totalS = porSegundo(n, nsTotal);
  std::printf("%s:   total %.0f funcionários/s, %.1f x a escrita em lote\n", motor, totalS,
              totalS > 0 ? loteS / totalS : 0.0);
  std::fflush(stdout);
  state.SetIterationTime(double(nsTotal) / 1e9);
  state.counters["pessoas/s"] = porSegundo(n, nsPessoas);
  state.counters["horas/s"] = porSegundo(n, nsPeriodo + nsHoras);
  state.counters["linhas/s"] = porSegundo(n, nsCarrega + nsGera + nsGrava);
  state.counters["processa/s"] = porSegundo(n, nsProcessa);
  state.counters["total/s"] = totalS;
  state.counters["lote/s"] = loteS;
  state.counters["x lote"] = totalS > 0 ? loteS / totalS : 0.0;
}

void BM_PayRunSteps(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QString erro;
  EmpresaBench::Empresa base;
  if (!base.abre(*engine, QStringLiteral("bench_payrun_steps"), kFuncionarios, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  DbConnection *c = base.c.get();
  const TableDef &lote = base.lote;
  const EmpresaTeste::Empresa &empresa = base.empresa;
  const PayrollContext &ctx = base.ctx;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";

  for (auto _ : state) {
    QElapsedTimer t;
    const int n = empresa.comRecibo;
    t.start();
    {
      DbTransaction tx(*c);
      if (!escreveLote(*c, lote, n, erro) || !tx.commit()) {
        falhou(state, motor, QStringLiteral("lote"), erro.isEmpty() ? c->lastError() : erro);
        return;
      }
    }
    const qint64 nsLote = t.nsecsElapsed();

    clsPeriodo periodo{relogioBench()};
    periodo.setAdoCn(c);
    periodo.LoadPeriodo(empresa.periodo);
    TemposDaGeracao g;
    if (!geraRecibosPorPassos(state, motor, c, ctx, empresa, periodo, erro, t, g))
      return;
    qint64 nsProcessa = 0;
    if (!processaRecibos(state, motor, ctx, empresa, g.recibos, t, nsProcessa))
      return;
    imprimePassos(state, motor, c, n, nsLote, g, nsProcessa);
  }
}
// One run per engine: the slips are written once.
BENCHMARK(BM_PayRunSteps)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
