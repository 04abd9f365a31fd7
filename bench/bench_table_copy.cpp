// Table copy figures: 100 000 rows of a year-database-like table copied from a
// SQLite file to a PostgreSQL schema and back (PostgreSQL when QV_TEST_PG names
// a server, as `make bench` arranges). Reports rows per second of real time:
// most of a copy is spent waiting for the server, which CPU time leaves out.
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "tables/cls2004Tabelas.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;

TableDef linhasRecibos() {
  TableDef t;
  t.name = QStringLiteral("LinhasRecibos");
  t.identity(QStringLiteral("IdLinhaRecibo"))
      .col(QStringLiteral("IdRecibo"), ColumnType::Integer)
      .col(QStringLiteral("CodRemLinha"), ColumnType::Text, 10)
      .col(QStringLiteral("DescRemLinha"), ColumnType::Text, 60)
      .col(QStringLiteral("TipoRemLinha"), ColumnType::SmallInt)
      .money(QStringLiteral("DiasRem"))
      .money(QStringLiteral("ValorRem"))
      .control();
  return t;
}

struct Bases {
  QTemporaryDir dir;
  std::unique_ptr<DbConnection> sqlite;
  std::unique_ptr<DbConnection> pg;
  QString erro;
};

std::unique_ptr<Bases> &basesCriadas() {
  static std::unique_ptr<Bases> b;
  return b;
}

// The file table is filled once, on first use, outside the timed loops.
Bases &bases() {
  if (basesCriadas())
    return *basesCriadas();
  basesCriadas() = std::make_unique<Bases>();
  Bases &b = *basesCriadas();
  const QString nome = QStringLiteral("bench_copy_%1").arg(QCoreApplication::applicationPid());
  b.sqlite = DbConnection::open(QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=%2").arg(b.dir.path(), nome),
                                {}, &b.erro, true);
  if (!b.sqlite)
    return b;
  for (const QString &sql : SchemaCatalogue::createStatements(linhasRecibos(), b.sqlite->dialect()))
    b.sqlite->exec(sql);
  DbTransaction tx(*b.sqlite);
  const QString ins = QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, DescRemLinha, TipoRemLinha, "
                                     "DiasRem, ValorRem, Registo, ControloUser, ControloData) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (int i = 0; i < kRows; ++i)
    b.sqlite->exec(ins,
                   {i / 12, QStringLiteral("R%1").arg(i % 40), QStringLiteral("Vencimento base de D'Ávila %1").arg(i),
                    i % 2, Money::fromRaw(300000).toVariant(), Money::fromRaw(int64_t(i) * 7919).toVariant(),
                    QStringLiteral("2024-01-31"), QStringLiteral("ADMIN"), QStringLiteral("2024-02-01")});
  tx.commit();
  if (!qEnvironmentVariableIsEmpty("QV_TEST_PG"))
    b.pg =
        DbConnection::open(qEnvironmentVariable("QV_TEST_PG") + QStringLiteral(";DATABASE=") + nome, {}, &b.erro, true);
  return b;
}

void copiar(benchmark::State &state, bool paraServidor) {
  Bases &b = bases();
  if (!b.sqlite) {
    state.SkipWithError(b.erro.toUtf8().constData());
    return;
  }
  if (!b.pg) {
    state.SkipWithError("QV_TEST_PG not set");
    return;
  }
  cls2004Tabelas copia;
  copia.setAdoOri(paraServidor ? b.sqlite.get() : b.pg.get());
  copia.setAdoDest(paraServidor ? b.pg.get() : b.sqlite.get());
  // From the server the copy goes to another table of the file, so that the
  // origin of the first figure stays as it is.
  const QString destino = paraServidor ? QStringLiteral("LinhasRecibos") : QStringLiteral("LinhasRecibosVolta");
  if (!paraServidor && !b.pg->tableExists(QStringLiteral("LinhasRecibos"))) {
    cls2004Tabelas ida;
    ida.setAdoOri(b.sqlite.get());
    ida.setAdoDest(b.pg.get());
    if (!ida.OperacaoTabela(QStringLiteral("LinhasRecibos"), QStringLiteral("LinhasRecibos"), 0)) {
      state.SkipWithError(ida.MsgErro().toUtf8().constData());
      return;
    }
  }
  for (auto _ : state) {
    if (!copia.OperacaoTabela(QStringLiteral("LinhasRecibos"), destino, cls2004Tabelas::CopiarTabelaCompleta)) {
      state.SkipWithError(copia.MsgErro().toUtf8().constData());
      return;
    }
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_CopySqliteToPostgres(benchmark::State &state) {
  copiar(state, true);
}
BENCHMARK(BM_CopySqliteToPostgres)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CopyPostgresToSqlite(benchmark::State &state) {
  copiar(state, false);
}
BENCHMARK(BM_CopyPostgresToSqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The connections close while the application still exists.
  if (auto &b = basesCriadas()) {
    if (b->pg)
      b->pg->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(b->pg->databaseName()));
    b.reset();
  }
  return 0;
}
