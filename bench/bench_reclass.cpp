// Reclassification figures: a company of 10 000 employees (payslips/tests/
// EmpresaTeste.h) with cost centres, schedules and a work plan for every
// working day of the period (payslips/tests/PlanosTeste.h) in a fresh year
// database of each engine (PostgreSQL when QV_TEST_PG names a server); then one
// period's reclassified slips produced (clsFazReclass: headers and lines).
// Beside it, the same rows (every header and line the run wrote, read back)
// written once more into copies of the two tables, with their indexes, through
// the database library itself: a prepared INSERT through libsqlite3, COPY
// through libpq, in one transaction per table; the floor the production is
// measured against.
//
// Counters, per second of real time: employees produced ("produzir/s"), rows
// written by the library ("escrita/s") and how many times longer the
// production takes than that write ("x escrita"). Targets: 10 000
// employees/s on SQLite, 5 000/s on PostgreSQL, within 3x of the write, set
// when the run wrote every employee in one transaction; each employee is now
// committed on his own, and the commits set the pace (bench/README.md).
//
// QV_BENCH_FUNCIONARIOS sets another number of employees (a smaller company
// for a run under a profiler); the targets are for the 10 000.
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "costs/ReclassificacaoSchema.h"
#include "costs/clsFazReclass.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/PlanosTeste.h"
#include "platform/db/SchemaCatalogue.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

void BM_Reclass(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  QTemporaryDir dir;
  QString erro;
  ReclassificacaoSchema::registerSchema();
  const QString nome = QStringLiteral("bench_reclass_%1").arg(QCoreApplication::applicationPid());
  const QString conexao = connectionFor(*engine, dir.path(), nome);
  std::unique_ptr<DbConnection> c = DbConnection::open(conexao, {}, &erro, true);
  const auto salta = [&](const QString &m) { state.SkipWithError(m.toUtf8().constData()); };
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, relogioBench()))
    return salta(erro);
  for (const char *t : {"Contrato", "CCusto"})
    c->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  EmpresaTeste::Opcoes o;
  o.funcionarios = funcionariosBench(10000);
  EmpresaTeste::Empresa empresa;
  QElapsedTimer relogio;
  relogio.start();
  if (!EmpresaTeste::preenche(*c, o, empresa, erro) || !PlanosTeste::preenche(*c, empresa, erro))
    return salta(erro);
  std::printf("%s: empresa de %d funcionários com planos de trabalho carregada em %.2f s\n", motor, o.funcionarios,
              double(relogio.nsecsElapsed()) / 1e9);
  PayrollContext ctx;
  EmpresaTeste::contexto(ctx, *c, conexao, o.ano);

  for (auto _ : state) {
    clsFazReclass producao(ctx);
    clsFazReclass::Pedido p;
    p.numPeriodo = empresa.periodo;
    p.funcSup = 999999;
    p.VBaseID = PlanosTeste::kIdVBR;
    p.HE1 = p.HE2 = p.HE3 = empresa.idCodigo[EmpresaTeste::CodHorasExtra];
    relogio.restart();
    // As the production dialog runs it: the employees chosen and read, then each one produced in a transaction of
    // his own.
    bool ok = producao.Prepara(p);
    for (const int idPessoa : ok ? producao.Funcionarios() : QList<int>{}) {
      DbTransaction tx(*c);
      if (producao.Processa(idPessoa, p.bNovo, p.VBaseID, p.FeriasID, p.HE1, p.HE2, p.HE3) || !producao.Grave())
        ok = tx.commit() && ok;
    }
    const qint64 nsProduzir = relogio.nsecsElapsed();
    if (!ok || producao.Produzidos() == 0)
      return salta(QStringLiteral("produção falhou: ") + producao.Messagem());
    const int n = producao.Produzidos();

    // The same rows through the library, into copies that keep the tables' indexes.
    qint64 nsEscrita = 0, linhas = 0;
    QStringList escritas;
    const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*c);
    for (const char *nomeTabela : {"RecibosReclass", "Reclassificado"}) {
      const QString tabela = QString::fromLatin1(nomeTabela);
      EscritaBiblioteca::Linhas l;
      if (!EscritaBiblioteca::le(biblioteca, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela), l, erro))
        return salta(erro);
      const TableDef copia = EscritaBiblioteca::copia(tabela, QStringLiteral("Lote"), true, erro);
      if (!EscritaBiblioteca::cria(*c, copia, erro))
        return salta(erro);
      relogio.restart();
      const bool escrito = EscritaBiblioteca::escreveEmTransacao(biblioteca, copia.name, l, erro);
      nsEscrita += relogio.nsecsElapsed();
      if (!escrito)
        return salta(erro);
      linhas += l.valores.size();
      escritas << QStringLiteral("%1 %2").arg(tabela).arg(l.valores.size());
    }
    const double produzirS = porSegundo(n, nsProduzir);
    const double xEscrita = double(nsProduzir) / double(qMax<qint64>(1, nsEscrita));
    std::printf("%s: produzir %d recibos reclassificados (%s): %.0f ms, %.0f funcionários/s\n", motor, n,
                qPrintable(escritas.join(QStringLiteral(", "))), double(nsProduzir) / 1e6, produzirS);
    std::printf("%s: as mesmas %lld linhas escritas pela biblioteca da base de dados: %.0f ms, %.0f linhas/s "
                "(produzir: %.1f x essa escrita)\n",
                motor, linhas, double(nsEscrita) / 1e6, porSegundo(linhas, nsEscrita), xEscrita);
    state.SetIterationTime(double(nsProduzir) / 1e9);
    state.counters["produzir/s"] = produzirS;
    state.counters["escrita/s"] = porSegundo(linhas, nsEscrita);
    state.counters["x escrita"] = xEscrita;
  }
  const bool pg = c->engine() == DbEngine::PostgreSQL;
  c.reset();
  if (pg)
    if (auto limpa = DbConnection::open(qEnvironmentVariable("QV_TEST_PG")))
      limpa->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(nome));
  std::fflush(stdout);
}
// One run per engine: a run needs a period without reclassified slips.
BENCHMARK(BM_Reclass)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
