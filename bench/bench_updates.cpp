// Update-step figures: a year database of 10 000 employees (each with a
// salary to turn into hourly and daily ones) and 120 000 slip lines (a slip
// a month for each, a third of them deductions whose kind is read from their
// code), brought from the oldest layout the update
// window knows (every step's objects taken away from a new year) to today's
// by the whole series of the year's steps, each in its transaction, as the
// window runs them. Beside it, the floor: the same employees' and lines' rows
// read and written once more through the database library itself (a prepared
// INSERT through libsqlite3, COPY through libpq) into copies of the tables
// with their indexes. Prints the series' time (and that of its first steps,
// 0 to 18, and of the others), the copy's and their ratio (goal: within 3x).
// PostgreSQL when QV_TEST_PG names a server.
//
// QV_BENCH_FUNCIONARIOS sets another number of employees (twelve lines each).
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "dbupdate/ListaPassos.h"
#include "dbupdate/MotorActualizacao.h"
#include "dbupdate/PassosSerie2.h"
#include "platform/db/SchemaCatalogue.h"
#include "shell/Cls2004Ano.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

const SchemaCatalogue &cat() {
  return SchemaCatalogue::of(DatabaseKind::CompanyYear);
}

// The year as it stood before every step: what each adds taken away, the
// last step first (indexes, then columns with the indexes over them, then tables).
bool camadaMaisAntiga(DbConnection &c, QString &erro) {
  const DbDialect &d = c.dialect();
  const auto &passos = PassosActualizacao::de(DatabaseKind::CompanyYear);
  auto corre = [&](const QString &sql) {
    if (c.exec(sql))
      return true;
    erro = sql + QStringLiteral(": ") + c.lastError();
    return false;
  };
  // The oldest layout has none of the views the steps make over their tables.
  QSqlQuery q;
  if (!c.query(q, d.isSQLite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")
                               : QStringLiteral("SELECT table_name FROM information_schema.views "
                                                "WHERE table_schema = current_schema()"))) {
    erro = c.lastError();
    return false;
  }
  QStringList vistas;
  while (q.next())
    vistas << q.value(0).toString();
  for (const QString &v : vistas)
    if (!corre(QStringLiteral("DROP VIEW IF EXISTS %1").arg(d.quoteIdentifier(v))))
      return false;
  for (auto p = passos.crbegin(); p != passos.crend(); ++p) {
    QStringList tabelas;
    for (const SchemaOperation &op : p->operacoes.operations())
      if (op.kind == SchemaOperation::Kind::AddTable)
        tabelas << op.table.toLower();
    const auto ops = p->operacoes.operations();
    for (auto it = ops.crbegin(); it != ops.crend(); ++it) {
      const TableDef *t = it->kind == SchemaOperation::Kind::Data || it->kind == SchemaOperation::Kind::Code
                              ? nullptr
                              : cat().table(it->table);
      if (!t)
        continue;
      if (it->kind == SchemaOperation::Kind::AddIndex &&
          !corre(QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.quoteIdentifier(it->name))))
        return false;
      if (it->kind == SchemaOperation::Kind::AddTable &&
          !corre(QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.quoteIdentifier(t->name))))
        return false;
      if (it->kind == SchemaOperation::Kind::AddColumn && !tabelas.contains(it->table.toLower()) &&
          c.columnExists(t->name, it->name)) {
        for (const IndexDef &i : t->indexes)
          if (i.columns.contains(it->name, Qt::CaseInsensitive) &&
              !corre(QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.quoteIdentifier(i.name))))
            return false;
        if (!corre(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                       .arg(d.quoteIdentifier(t->name), d.quoteIdentifier(it->name))))
          return false;
      }
    }
  }
  return true;
}

// The employees and their slip lines, in the columns the oldest layout has.
bool preenche(DbConnection &c, int funcionarios, QString &erro) {
  DbTransaction tx(c);
  for (int i = 1; i <= funcionarios; ++i)
    if (!c.exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, NumBenefPessoa, DiasFeriasFunc, "
                               "VencBasePessoa, HorasSemanaPessoa, HoraDiaPessoa) VALUES (?, ?, ?, 22, ?, 40, 8)"),
                {QString::number(i), QStringLiteral("Funcionário %1 de Sá").arg(i),
                 QStringLiteral("1%1").arg(i, 10, 10, QLatin1Char('0')), 760 + i % 900})) {
      erro = c.lastError();
      return false;
    }
  for (int i = 0; i < funcionarios * 12; ++i)
    if (!c.exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, TipoRemLinha, DescRemLinha, "
                               "ValorRem) VALUES (?, ?, ?, ?, ?)"),
                {i, i % 3 ? QStringLiteral("R%1").arg(i % 40) : QStringLiteral("I.R.S."), i % 3 ? 0 : 1,
                 QStringLiteral("Vencimento base %1").arg(i), 850 + i % 97})) {
      erro = c.lastError();
      return false;
    }
  if (!tx.commit()) {
    erro = c.lastError();
    return false;
  }
  return true;
}

void BM_Updates(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  SchemaCatalogue::registerModules();
  Cls2004Ano::atual().setCasasDecimais(2);
  QTemporaryDir dir;
  QString erro;
  const QString nome = QStringLiteral("bench_updates_%1").arg(QCoreApplication::applicationPid());
  std::unique_ptr<DbConnection> c = DbConnection::open(connectionFor(*engine, dir.path(), nome), {}, &erro, true);
  const auto salta = [&](const QString &m) { state.SkipWithError(m.toUtf8().constData()); };
  if (!c || !cat().createDatabase(*c, &erro, relogioBench()) || !camadaMaisAntiga(*c, erro))
    return salta(erro);
  const int funcionarios = funcionariosBench(10000);
  if (!preenche(*c, funcionarios, erro))
    return salta(erro);
  for (auto _ : state) {
    QElapsedTimer relogio;
    relogio.start();
    int feitos = 0;
    qint64 nsPrimeiros = 0;
    for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear)) {
      QElapsedTimer passo;
      passo.start();
      const auto s = MotorActualizacao::sonda(*c, cat(), p);
      if (s.estado == MotorActualizacao::Estado::Falhou)
        return salta(QStringLiteral("passo %1: %2").arg(p.indice).arg(s.erro));
      if (s.estado == MotorActualizacao::Estado::Feito)
        continue;
      // Step 57's income types stamped with a clerk and a day of the bench's own.
      const auto r =
          MotorActualizacao::executa(*c, cat(), PassosSerie2::carimbado(p, QStringLiteral("BENCH"), QDate(2031, 1, 2)));
      if (!r.ok)
        return salta(QStringLiteral("passo %1: %2").arg(p.indice).arg(r.erro));
      ++feitos;
      if (p.indice <= 18)
        nsPrimeiros += passo.nsecsElapsed();
    }
    const qint64 nsSerie = relogio.nsecsElapsed();

    // The same rows through the library, into copies that keep the tables' indexes.
    qint64 nsCopia = 0, linhas = 0;
    const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*c);
    for (const char *nomeTabela : {"Funcionario", "LinhasRecibos"}) {
      const QString tabela = QString::fromLatin1(nomeTabela);
      const TableDef copia = EscritaBiblioteca::copia(tabela, QStringLiteral("Copia"), true, erro);
      if (!EscritaBiblioteca::cria(*c, copia, erro))
        return salta(erro);
      relogio.restart();
      EscritaBiblioteca::Linhas l;
      if (!EscritaBiblioteca::le(biblioteca, *cat().table(tabela), l, erro) ||
          !EscritaBiblioteca::escreveEmTransacao(biblioteca, copia.name, l, erro))
        return salta(erro);
      nsCopia += relogio.nsecsElapsed();
      linhas += l.valores.size();
    }
    const double x = double(nsSerie) / double(qMax<qint64>(1, nsCopia));
    std::printf("%s: %d passos sobre %d funcionários e %d linhas de recibos: %.0f ms (passos 0 a 18: %.0f ms, "
                "os outros: %.0f ms); a cópia das mesmas %lld linhas pela biblioteca da base de dados: %.0f ms (os "
                "passos: %.2f x essa cópia)\n",
                motor, feitos, funcionarios, funcionarios * 12, double(nsSerie) / 1e6, double(nsPrimeiros) / 1e6,
                double(nsSerie - nsPrimeiros) / 1e6, linhas, double(nsCopia) / 1e6, x);
    state.SetIterationTime(double(nsSerie) / 1e9);
    state.counters["passos ms"] = double(nsSerie) / 1e6;
    state.counters["passos 0-18 ms"] = double(nsPrimeiros) / 1e6;
    state.counters["copia ms"] = double(nsCopia) / 1e6;
    state.counters["x copia"] = x;
  }
  const bool pg = c->engine() == DbEngine::PostgreSQL;
  c.reset();
  if (pg)
    if (auto limpa = DbConnection::open(qEnvironmentVariable("QV_TEST_PG")))
      limpa->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(nome));
  std::fflush(stdout);
}
// One run per engine: the series runs once on a year in the oldest layout.
BENCHMARK(BM_Updates)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
