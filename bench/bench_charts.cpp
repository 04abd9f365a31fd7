// A bar chart over 100 000 slip lines: its SQL with a period parameter bound,
// run on the listing road as the viewer draws it again (the window's road
// session: its connection opened and checked once, each drawing one
// transaction of its own, every row read, rolled back) and read into the
// chart's series, beside the same SELECT through the database library itself
// (libsqlite3 or libpq on the same server) read into a vector. Counters:
// drawings a second ("graficos/s") and how many times the plain SELECT
// outruns the chart's road ("x simples"; the goal is within 2).
// SQLite always; PostgreSQL when QV_TEST_PG names a server.
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "custom/charts/DadosGrafico.h"
#include "custom/charts/ParametrosGrafico.h"

#include <QElapsedTimer>

namespace {

int linhasPedidas() {
  const int n = qEnvironmentVariableIntValue("QV_BENCH_GRAFICO");
  return n > 0 ? n : 100000;
}

QTemporaryDir &pasta() {
  static QTemporaryDir d;
  return d;
}

bool enche(DbConnection &c, int n, QString &erro) {
  if (!c.exec(QStringLiteral("CREATE TABLE LinhasGraf (IdLinha INTEGER, Seccao VARCHAR(10), NumPeriodo INTEGER, "
                             "Valor NUMERIC(19,4))")) ||
      !c.begin()) {
    erro = c.lastError();
    return false;
  }
  for (int i = 0; i < n; ++i)
    if (!c.exec(QStringLiteral("INSERT INTO LinhasGraf VALUES (?, ?, ?, ?)"),
                {i, QStringLiteral("S%1").arg(i % 12, 2, 10, QLatin1Char('0')), 1 + (i / 12) % 3,
                 QStringLiteral("%1.%2").arg(100 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'))})) {
      erro = c.lastError();
      return false;
    }
  return c.commit();
}

const QString SqlGrafico = QStringLiteral("SELECT Seccao, SUM(Valor) AS Bruto FROM LinhasGraf WHERE "
                                          "[!N!NumPeriodo:=:Período{2}] GROUP BY Seccao ORDER BY Seccao");
// The same SELECT through the library, the period bound as its parameter.
const char SqlSimplesSqlite[] =
    "SELECT Seccao, SUM(Valor) AS Bruto FROM LinhasGraf WHERE NumPeriodo = ? GROUP BY Seccao ORDER BY Seccao";
const char SqlSimplesPg[] =
    "SELECT Seccao, SUM(Valor) AS Bruto FROM LinhasGraf WHERE NumPeriodo = $1 GROUP BY Seccao ORDER BY Seccao";

bool simples(const EscritaBiblioteca::Ligacao &l, QList<std::pair<QString, Money>> &linhas, QString &erro) {
  linhas.clear();
  if (l.sqlite) {
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(l.sqlite, SqlSimplesSqlite, -1, &st, nullptr) != SQLITE_OK) {
      erro = EscritaBiblioteca::erroDe(l);
      return false;
    }
    sqlite3_bind_int(st, 1, 2);
    int r = SQLITE_ROW;
    while ((r = sqlite3_step(st)) == SQLITE_ROW)
      linhas.append(
          {QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
           Money::fromVariant(QString::fromLatin1(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))))});
    sqlite3_finalize(st);
    if (r != SQLITE_DONE) {
      erro = EscritaBiblioteca::erroDe(l);
      return false;
    }
    return true;
  }
  const char *valores[] = {"2"};
  PGresult *r = PQexecParams(l.pg, SqlSimplesPg, 1, nullptr, valores, nullptr, nullptr, 0);
  const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
  for (int i = 0; ok && i < PQntuples(r); ++i)
    linhas.append(
        {QString::fromUtf8(PQgetvalue(r, i, 0)), Money::fromVariant(QString::fromLatin1(PQgetvalue(r, i, 1)))});
  if (!ok)
    erro = EscritaBiblioteca::erroDe(l);
  PQclear(r);
  return ok;
}

void BM_Grafico(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  QString erro;
  auto c = openFresh(*engine, pasta(), QStringLiteral("graf%1").arg(state.range(0)), erro);
  if (!c || !enche(*c, linhasPedidas(), erro) || !estatisticas(state, *c)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  const QString cadeia = connectionFor(*engine, pasta().path(), c->databaseName());
  const EscritaBiblioteca::Ligacao biblioteca = EscritaBiblioteca::ligacao(*c);
  if (!biblioteca) {
    state.SkipWithError("ligação sem biblioteca");
    return;
  }
  // The viewer's road session: kept across its drawings.
  ExecucaoListagem::Sessao estrada(cadeia, {}, QStringLiteral("Gráfico"));
  qint64 nanosGrafico = 0, nanosSimples = 0, n = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    ParametrosGrafico p;
    p.Constroi(SqlGrafico, nullptr, QDate(2031, 2, 28));
    QString sql;
    QVariantList valores;
    p.ConstroiSQL({QStringLiteral("2")}, sql, valores, erro);
    ContextoSqlListagem ctx;
    ctx.hoje = QDate(2031, 2, 28);
    ExecucaoListagem e(cadeia, {}, DadosGrafico::Contexto(ctx), QStringLiteral("Gráfico"));
    e.setSessao(&estrada);
    DadosGrafico d;
    if (!DadosGrafico::Carrega(e, sql, valores, d, erro) || d.pontos.size() != 12) {
      erro += QStringLiteral(" (%1 pontos)").arg(d.pontos.size());
      state.SkipWithError(erro.toUtf8().constData());
      return;
    }
    nanosGrafico += t.nsecsElapsed();

    t.restart();
    QList<std::pair<QString, Money>> linhas;
    if (!simples(biblioteca, linhas, erro) || linhas.size() != 12) {
      state.SkipWithError(erro.toUtf8().constData());
      return;
    }
    nanosSimples += t.nsecsElapsed();
    benchmark::DoNotOptimize(linhas);
    ++n;
  }
  state.counters["graficos/s"] = porSegundo(n, nanosGrafico);
  state.counters["x simples"] = nanosSimples > 0 ? double(nanosGrafico) / double(nanosSimples) : 0.0;
}
BENCHMARK(BM_Grafico)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
