// A month's work plan for 1 000 employees (QV_BENCH_FUNCIONARIOS) saved and
// read back through the work-plan engine (PlanoTrabalho: each employee's
// period read, completed on his cost centre and saved in its transaction, then
// read again), beside the plain library: the same Diario and DiarioMov rows
// read through libsqlite3 / libpq and written into copies of the tables (with
// their indexes) in one transaction (prepared INSERTs; COPY).
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "costs/ReclassificacaoSchema.h"
#include "employees/PlanoTrabalho.h"
#include "employees/PlanoTrabalhoSchema.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/db/SchemaCatalogue.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

// The colour mark the work-plan window adds to the year as it opens.
bool acrescentaMarcaCor(DbConnection &c) {
  // The statements depend on the engine's dialect and run in order. The first failure stops them,
  // and the caller reads the reason from the connection's last error.
  for (const QString &sql : PlanoTrabalhoSchema::acrescentaMarcaCor(c.dialect()))
    if (!c.exec(sql))
      return false;
  return true;
}

void BM_PlanosTrabalho(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  QTemporaryDir dir;
  QString erro;
  ReclassificacaoSchema::registerSchema();
  // The process id in the name keeps two runs on the same server out of each other's schema.
  const QString nome = QStringLiteral("bench_workplans_%1").arg(QCoreApplication::applicationPid());
  std::unique_ptr<DbConnection> c = DbConnection::open(connectionFor(*engine, dir.path(), nome), {}, &erro, true);
  const auto salta = [&](const QString &m) { state.SkipWithError(m.toUtf8().constData()); };
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, relogioBench()))
    return salta(erro);
  if (!acrescentaMarcaCor(*c))
    return salta(c->lastError());
  // Clears these two tables before the test company is filled in, which also leaves cost centre id
  // 1 free for the insert below.
  for (const char *t : {"Contrato", "CCusto"})
    c->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  EmpresaTeste::Opcoes o;
  o.funcionarios = funcionariosBench(1000);
  EmpresaTeste::Empresa empresa;
  if (!EmpresaTeste::preenche(*c, o, empresa, erro))
    return salta(erro);
  // The centre is inserted before the employees are pointed at it. Its id 1 and code ADM are the
  // same pair passed to completa in the timed loops, so the three places must change together.
  if (!c->exec(QStringLiteral("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto, ActivoCCusto) VALUES (1, 'ADM', "
                              "'Administração', 1)")) ||
      !c->exec(QStringLiteral("UPDATE Funcionario SET IdCCusto = 1")))
    return salta(c->lastError());
  // The ids are read into memory beforehand, so the timed loops contain no query for them, and the
  // block ends the query before those loops begin.
  QList<int> pessoas;
  {
    QSqlQuery q;
    if (!c->query(q, QStringLiteral("SELECT IdPessoa FROM Funcionario ORDER BY IdPessoa")))
      return salta(c->lastError());
    while (q.next())
      pessoas << q.value(0).toInt();
  }

  for (auto _ : state) {
    // Both tables are emptied before the clock starts, so each plan is saved where no earlier one
    // exists.
    c->exec(QStringLiteral("DELETE FROM DiarioMov"));
    c->exec(QStringLiteral("DELETE FROM Diario"));
    QElapsedTimer relogio;
    relogio.start();
    // The saving time covers loading, completing and writing each plan, in that order: completa
    // fills what carrega read, and grava stores the result. One failure abandons the whole
    // benchmark.
    for (int p : pessoas) {
      PlanoTrabalho::Plano plano;
      if (!plano.carrega(*c, p, empresa.periodo, erro) || !plano.completa(1, QStringLiteral("ADM"), 0, erro) ||
          !plano.grava(*c, QStringLiteral("BENCH"), erro, {}, relogioBench()))
        return salta(erro);
    }
    const qint64 nsGravar = relogio.nsecsElapsed();
    relogio.restart();
    qint64 dias = 0;
    // A fresh Plano for each employee makes this a real read of the rows just saved. The days are
    // added up for the printed line.
    for (int p : pessoas) {
      PlanoTrabalho::Plano plano;
      if (!plano.carrega(*c, p, empresa.periodo, erro))
        return salta(erro);
      dias += plano.dias().size();
    }
    const qint64 nsLer = relogio.nsecsElapsed();
    // The same saves inside one outer transaction: the statements without a commit each.
    c->exec(QStringLiteral("DELETE FROM DiarioMov"));
    // The plans are removed and saved again, so this pass does the same work as the first. It also
    // leaves in the tables the rows that the library reads below.
    c->exec(QStringLiteral("DELETE FROM Diario"));
    relogio.restart();
    if (!c->begin())
      return salta(c->lastError());
    for (int p : pessoas) {
      PlanoTrabalho::Plano plano;
      if (!plano.carrega(*c, p, empresa.periodo, erro) || !plano.completa(1, QStringLiteral("ADM"), 0, erro) ||
          !plano.grava(*c, QStringLiteral("BENCH"), erro, {}, relogioBench()))
        return salta(erro);
    }
    if (!c->commit())
      return salta(c->lastError());
    // Taken after the commit, so the one commit is included. The gap between this time and
    // nsGravar shows roughly what a commit for each employee costs.
    const qint64 nsGravarUma = relogio.nsecsElapsed();

    // The same rows through the library.
    const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*c);
    qint64 nsLerBib = 0, nsEscritaBib = 0, linhas = 0;
    QStringList escritas;
    for (const char *nomeTabela : {"Diario", "DiarioMov"}) {
      const QString tabela = QString::fromLatin1(nomeTabela);
      EscritaBiblioteca::Linhas l;
      // The clock runs only around the read and, further down, around the write. Dropping and
      // creating the copy fall between the two and are not counted. Both times add up over the two
      // tables.
      relogio.restart();
      if (!EscritaBiblioteca::le(biblioteca, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela), l, erro))
        return salta(erro);
      nsLerBib += relogio.nsecsElapsed();
      const TableDef copia = EscritaBiblioteca::copia(tabela, QStringLiteral("Lote"), true, erro);
      c->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(copia.name));
      if (!EscritaBiblioteca::cria(*c, copia, erro))
        return salta(erro);
      relogio.restart();
      const bool escrito = EscritaBiblioteca::escreveEmTransacao(biblioteca, copia.name, l, erro);
      nsEscritaBib += relogio.nsecsElapsed();
      if (!escrito)
        return salta(erro);
      linhas += l.valores.size();
      escritas << QStringLiteral("%1 %2").arg(tabela).arg(l.valores.size());
    }
    std::printf("%s: planos de um mês de %lld funcionários (%s) gravados em %.0f ms (%.0f funcionários/s), lidos em "
                "%.0f ms (%lld dias)\n",
                motor, qlonglong(pessoas.size()), qPrintable(escritas.join(QStringLiteral(", "))),
                double(nsGravar) / 1e6, porSegundo(pessoas.size(), nsGravar), double(nsLer) / 1e6, dias);
    std::printf("%s: os mesmos planos numa só transacção: %.0f ms\n", motor, double(nsGravarUma) / 1e6);
    // The saving ratio sets loading, completing and writing against the library's writing alone,
    // so it includes the engine's own work. The qMax guards against dividing by zero.
    std::printf("%s: as mesmas %lld linhas pela biblioteca: escritas em %.0f ms, lidas em %.0f ms (gravar: %.1f x, "
                "ler: %.1f x)\n",
                motor, linhas, double(nsEscritaBib) / 1e6, double(nsLerBib) / 1e6,
                double(nsGravar) / double(qMax<qint64>(1, nsEscritaBib)),
                double(nsLer) / double(qMax<qint64>(1, nsLerBib)));
    // With manual time, this is the figure the benchmark reports, in seconds: 1.5 s of saving and
    // 0.5 s of reading show as 2000 ms. The single-transaction and library times appear only as
    // counters.
    state.SetIterationTime(double(nsGravar + nsLer) / 1e9);
    state.counters["gravar ms"] = double(nsGravar) / 1e6;
    state.counters["gravar 1 tx ms"] = double(nsGravarUma) / 1e6;
    state.counters["ler ms"] = double(nsLer) / 1e6;
    state.counters["bib escrita ms"] = double(nsEscritaBib) / 1e6;
    state.counters["bib leitura ms"] = double(nsLerBib) / 1e6;
  }
  // The engine is noted before the connection is released, as c is null afterwards. The schema is
  // then dropped through a new connection, once the benchmark's own has gone. An SQLite year goes
  // with the temporary folder.
  const bool pg = c->engine() == DbEngine::PostgreSQL;
  c.reset();
  if (pg)
    if (auto limpa = DbConnection::open(qEnvironmentVariable("QV_TEST_PG")))
      limpa->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(nome));
  std::fflush(stdout);
}
BENCHMARK(BM_PlanosTrabalho)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Skipped benchmarks do not change the exit code, which is 0 in every case.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
