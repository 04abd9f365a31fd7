// Reclassification figures: a company of 10 000 employees (payslips/tests/
// EmpresaTeste.h) with cost centres, schedules and a work plan for every
// working day of the period (payslips/tests/PlanosTeste.h) in a fresh year
// database of each engine (PostgreSQL when QV_TEST_PG names a server); then one
// period's reclassified slips produced (clsFazReclass: headers and lines).
// Beside it, the same rows (every header and line the run wrote, read back)
// written once more into copies of the two tables without indexes through the
// database library itself: a prepared INSERT through libsqlite3, COPY through
// libpq, in one transaction; the floor the production is measured against.
//
// Counters, per second of real time: employees produced ("produzir/s"), rows
// written by the library ("escrita/s") and how many times longer the
// production takes than that write ("x escrita"). Targets: 10 000
// employees/s on SQLite, 5 000/s on PostgreSQL, within 3x of the write.
#include "bench/BaseBench.h"
#include "payslips/ReclassificacaoSchema.h"
#include "payslips/clsFazReclass.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/PlanosTeste.h"
#include "platform/db/SchemaCatalogue.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

constexpr int kFuncionarios = 10000;

double porSegundo(qint64 n, qint64 nanos) {
  return nanos > 0 ? double(n) * 1e9 / double(nanos) : 0.0;
}

// The rows of a table as texts (nulls as null strings), with their column names.
struct Linhas {
  QStringList colunas;
  QList<QStringList> valores;
};

bool le(DbConnection &c, const QString &tabela, Linhas &l, QString &erro) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
  for (const ColumnDef &col : t->columns)
    if (col.type != ColumnType::Identity)
      l.colunas << col.name;
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT %1 FROM %2").arg(l.colunas.join(QStringLiteral(", ")), tabela))) {
    erro = c.lastError();
    return false;
  }
  while (q.next()) {
    QStringList v;
    for (int i = 0; i < l.colunas.size(); ++i)
      v << (q.value(i).isNull() ? QString() : q.value(i).toString());
    l.valores << v;
  }
  return true;
}

// SQLite: one prepared INSERT of a row, run again for every row, in one transaction.
bool escreveSqlite(sqlite3 *db, const QString &tabela, const Linhas &l, QString &erro) {
  QStringList marcas;
  for (int i = 0; i < l.colunas.size(); ++i)
    marcas << QStringLiteral("?");
  const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tabela, l.colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")))
                             .toUtf8();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    erro = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
  }
  bool ok = true;
  for (const QStringList &v : l.valores) {
    for (int i = 0; i < v.size(); ++i) {
      if (v.at(i).isNull()) {
        sqlite3_bind_null(st, i + 1);
      } else {
        const QByteArray b = v.at(i).toUtf8();
        sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      erro = QString::fromUtf8(sqlite3_errmsg(db));
      ok = false;
      break;
    }
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  return ok;
}

// PostgreSQL: COPY in text form.
bool escrevePg(PGconn *pg, const QString &tabela, const Linhas &l, QString &erro) {
  const QByteArray sql =
      QStringLiteral("COPY %1 (%2) FROM STDIN").arg(tabela, l.colunas.join(QStringLiteral(", "))).toUtf8();
  PGresult *r = PQexec(pg, sql.constData());
  const bool aberto = PQresultStatus(r) == PGRES_COPY_IN;
  PQclear(r);
  if (!aberto) {
    erro = QString::fromUtf8(PQerrorMessage(pg));
    return false;
  }
  QByteArray dados;
  for (const QStringList &v : l.valores) {
    for (int i = 0; i < v.size(); ++i) {
      if (i)
        dados += '\t';
      if (v.at(i).isNull()) {
        dados += "\\N";
        continue;
      }
      QByteArray b = v.at(i).toUtf8();
      b.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r");
      dados += b;
    }
    dados += '\n';
    if (dados.size() > (1 << 20)) {
      PQputCopyData(pg, dados.constData(), int(dados.size()));
      dados.clear();
    }
  }
  if (!dados.isEmpty())
    PQputCopyData(pg, dados.constData(), int(dados.size()));
  PQputCopyEnd(pg, nullptr);
  bool ok = true;
  while ((r = PQgetResult(pg))) {
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      erro = QString::fromUtf8(PQerrorMessage(pg));
      ok = false;
    }
    PQclear(r);
  }
  return ok;
}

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
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro))
    return salta(erro);
  for (const char *t : {"Contrato", "CCusto"})
    c->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  EmpresaTeste::Opcoes o;
  o.funcionarios = kFuncionarios;
  EmpresaTeste::Empresa empresa;
  QElapsedTimer relogio;
  relogio.start();
  if (!EmpresaTeste::preenche(*c, o, empresa, erro) || !PlanosTeste::preenche(*c, empresa, erro))
    return salta(erro);
  std::printf("%s: empresa de %d funcionários com planos de trabalho carregada em %.2f s\n", motor, kFuncionarios,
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
    const bool ok = producao.Processa(p);
    const qint64 nsProduzir = relogio.nsecsElapsed();
    if (!ok || producao.Produzidos() == 0)
      return salta(QStringLiteral("produção falhou: ") + producao.Messagem());
    const int n = producao.Produzidos();

    // The same rows through the library, into copies without indexes.
    qint64 nsEscrita = 0, linhas = 0;
    QStringList escritas;
    for (const char *nomeTabela : {"RecibosReclass", "Reclassificado"}) {
      const QString tabela = QString::fromLatin1(nomeTabela);
      Linhas l;
      if (!le(*c, tabela, l, erro))
        return salta(erro);
      TableDef copia = *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
      copia.name = tabela + QStringLiteral("Lote");
      copia.indexes.clear();
      for (const QString &sql : SchemaCatalogue::createStatements(copia, c->dialect()))
        if (!c->exec(sql))
          return salta(c->lastError());
      const QVariant h = c->handle().driver()->handle();
      relogio.restart();
      bool escrito = false;
      if (*engine == DbEngine::SQLite) {
        sqlite3 *db = *static_cast<sqlite3 *const *>(h.constData());
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        escrito = escreveSqlite(db, copia.name, l, erro);
        sqlite3_exec(db, escrito ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
      } else {
        PGconn *pg = *static_cast<PGconn *const *>(h.constData());
        PQclear(PQexec(pg, "BEGIN"));
        escrito = escrevePg(pg, copia.name, l, erro);
        PQclear(PQexec(pg, escrito ? "COMMIT" : "ROLLBACK"));
      }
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
