// Pay-run figures: a company of 10 000 employees (standing pay lines and
// deductions, absences, holidays, pay movements, every IRS table of the
// edition; payslips/tests/EmpresaTeste.h) loaded into a fresh year database of
// each engine (PostgreSQL when QV_TEST_PG names a server), then one period's
// slips generated (ExecucaoRecibos::gerar) and processed
// (clsProcessaRecibo::ProcessaPeriodo).
//
// The yardstick is the plain library: every row the run wrote (slips, hours
// records, headers, input lines, computed lines, summaries) read back and
// written once more, in one transaction, into copies of its tables with the
// same indexes, through libsqlite3 (a prepared INSERT, each value bound as it
// was read) or libpq (a COPY of the text rows). No layer of the program's own
// sits between the rows and the library, so the figure is what the run's
// writing alone costs on that engine.
//
// Two runs per engine, each on a company of its own: generation, then the
// period processed apart (clsProcessaRecibo::ProcessaPeriodo), as the pay-slip
// window does it; and the slips processed right after generation, in the
// run's transaction, their input lines taken from memory
// (ExecucaoRecibos::setProcessamento).
//
// Counters, per second of real time: employees generated ("gerar/s"),
// processed ("processar/s"), both steps ("ambos/s"), and how many times the
// plain library's read and write of the same rows outruns the whole run
// ("x biblioteca"). Targets: 10 000 employees/s on SQLite, 6 000/s on
// PostgreSQL. The figures are gathered again in one table at the end. A run
// that is not available yet skips with its message.
#include "bench/BaseBench.h"
#include "bench/EmpresaBench.h"
#include "bench/EscritaBiblioteca.h"
#include "forms/Direitos.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/SchemaCatalogue.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kFuncionarios = 10000;

// The year database's own library handle behind the connection.
sqlite3 *ligacaoSqlite(DbConnection &c) {
  const QVariant h = c.handle().driver() ? c.handle().driver()->handle() : QVariant();
  return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.constData())
                                                               : nullptr;
}
PGconn *ligacaoPg(DbConnection &c) {
  const QVariant h = c.handle().driver() ? c.handle().driver()->handle() : QVariant();
  return h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)
             ? *static_cast<PGconn *const *>(h.constData())
             : nullptr;
}

// A copy of the table with the same columns and indexes, named apart.
TableDef copiaIndexada(const QString &tabela, QString &erro) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
  if (!t) {
    erro = tabela + QStringLiteral(" não declarada");
    return {};
  }
  TableDef copia = *t;
  copia.name = tabela + QStringLiteral("Plano");
  for (IndexDef &i : copia.indexes)
    i.name += QStringLiteral("Plano");
  return copia;
}

// Every column but the identity, and the statement that reads them.
QStringList colunasCopiadas(const TableDef &t) {
  QStringList colunas;
  for (const ColumnDef &c : t.columns)
    if (c.type != ColumnType::Identity)
      colunas << c.name;
  return colunas;
}
QByteArray leitura(const TableDef &t, const QStringList &colunas) {
  return QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), t.name).toUtf8();
}

// The table's rows (every column but the identity) read and written into its
// copy through libsqlite3: one prepared SELECT, one prepared INSERT, each
// value bound as read.
bool copiaSqlite(sqlite3 *db, const TableDef &origem, const QString &destino, QString &erro) {
  const QStringList colunas = colunasCopiadas(origem);
  const QByteArray ler = leitura(origem, colunas);
  const QByteArray escrever = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(destino, colunas.join(QStringLiteral(", ")),
                                       QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")))
                                  .toUtf8();
  sqlite3_stmt *l = nullptr, *e = nullptr;
  bool ok = sqlite3_prepare_v2(db, ler.constData(), -1, &l, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, escrever.constData(), -1, &e, nullptr) == SQLITE_OK;
  const int n = int(colunas.size());
  while (ok && sqlite3_step(l) == SQLITE_ROW) {
    for (int i = 0; i < n && ok; ++i)
      ok = sqlite3_bind_value(e, i + 1, sqlite3_column_value(l, i)) == SQLITE_OK;
    ok = ok && sqlite3_step(e) == SQLITE_DONE && sqlite3_reset(e) == SQLITE_OK;
  }
  if (!ok)
    erro = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(l);
  sqlite3_finalize(e);
  return ok;
}

// The same through libpq: the rows read as text and written by COPY.
bool copiaPg(PGconn *pg, const TableDef &origem, const QString &destino, QString &erro) {
  const QStringList colunas = colunasCopiadas(origem);
  const QByteArray ler = leitura(origem, colunas);
  PGresult *r = PQexec(pg, ler.constData());
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    erro = QString::fromUtf8(PQerrorMessage(pg));
    PQclear(r);
    return false;
  }
  const QByteArray copia =
      QStringLiteral("COPY %1 (%2) FROM STDIN").arg(destino, colunas.join(QStringLiteral(", "))).toUtf8();
  PGresult *c = PQexec(pg, copia.constData());
  const bool aberta = PQresultStatus(c) == PGRES_COPY_IN;
  PQclear(c);
  if (!aberta) {
    erro = QString::fromUtf8(PQerrorMessage(pg));
    PQclear(r);
    return false;
  }
  QByteArray bloco;
  bool ok = true;
  const int linhas = PQntuples(r), n = PQnfields(r);
  for (int i = 0; i < linhas && ok; ++i) {
    for (int k = 0; k < n; ++k) {
      if (k > 0)
        bloco += '\t';
      if (PQgetisnull(r, i, k)) {
        bloco += "\\N";
        continue;
      }
      EscritaBiblioteca::escapaCopy(bloco, PQgetvalue(r, i, k), PQgetlength(r, i, k));
    }
    bloco += '\n';
    if (bloco.size() > (1 << 20) || i == linhas - 1) {
      ok = PQputCopyData(pg, bloco.constData(), int(bloco.size())) == 1;
      bloco.clear();
    }
  }
  PQclear(r);
  ok = PQputCopyEnd(pg, ok ? nullptr : "interrompida") == 1 && ok;
  PGresult *fim = PQgetResult(pg);
  ok = ok && PQresultStatus(fim) == PGRES_COMMAND_OK;
  if (!ok)
    erro = QString::fromUtf8(PQerrorMessage(pg));
  PQclear(fim);
  while (PGresult *x = PQgetResult(pg))
    PQclear(x);
  return ok;
}

// One run's figures, for the closing table.
struct Figuras {
  const char *motor;
  bool juntos; // processed right after generation
  int recibos;
  qint64 nsGerar, nsProcessar, nsPlano;
  int linhas;
  double alvo;
};
std::vector<Figuras> &figuras() {
  static std::vector<Figuras> f;
  return f;
}

void imprimeTabela() {
  if (figuras().empty())
    return;
  std::printf("\nExecução de recibos (gerar e processar) contra a biblioteca (as mesmas linhas lidas e escritas "
              "pela libsqlite3 / libpq, índices incluídos):\n");
  std::printf("%-11s %-24s %8s %10s %10s %10s %10s %12s %7s %8s\n", "motor", "processamento", "recibos", "gerar/s",
              "proc./s", "ambos ms", "ambos/s", "biblioteca", "x bib.", "alvo/s");
  for (const Figuras &f : figuras()) {
    const qint64 ns = f.nsGerar + f.nsProcessar;
    char gerarS[16] = "-", processarS[16] = "-";
    if (!f.juntos) {
      std::snprintf(gerarS, sizeof gerarS, "%.0f", porSegundo(f.recibos, f.nsGerar));
      std::snprintf(processarS, sizeof processarS, "%.0f", porSegundo(f.recibos, f.nsProcessar));
    }
    const double ambos = porSegundo(f.recibos, ns);
    std::printf("%-11s %-24s %8d %10s %10s %10.0f %10.0f %9.0f ms %6.2fx %8.0f %s\n", f.motor,
                f.juntos ? "logo após a geração" : "à parte, lendo o período", f.recibos, gerarS, processarS,
                double(ns) / 1e6, ambos, double(f.nsPlano) / 1e6, double(ns) / double(qMax<qint64>(1, f.nsPlano)),
                f.alvo, ambos >= f.alvo ? "atingido" : "abaixo do alvo");
  }
  std::fflush(stdout);
}

void BM_PayRun(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const bool juntos = state.range(1) == 1;
  QString erro;
  EmpresaBench::Empresa base;
  if (!base.abre(*engine, QStringLiteral("bench_payrun"), kFuncionarios, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  DbConnection *c = base.c.get();
  const EmpresaTeste::Empresa &empresa = base.empresa;
  const PayrollContext &ctx = base.ctx;
  QElapsedTimer relogio;

  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  state.SetLabel(QStringLiteral("%1, %2")
                     .arg(QLatin1String(motor), juntos ? QStringLiteral("processados logo após a geração")
                                                       : QStringLiteral("processados à parte"))
                     .toStdString());
  std::printf("%s: empresa de %d funcionários carregada em %.2f s\n", motor, empresa.funcionarios,
              double(base.nsCarga) / 1e9);
  // The run's joins planned as on a working database.
  if (!estatisticas(state, *c))
    return;
  for (auto _ : state) {
    clsPeriodo periodo{relogioBench()};
    periodo.setAdoCn(c);
    periodo.LoadPeriodo(empresa.periodo);
    clsDadosGerarRecibos gerar;
    gerar.LimpaDadosGerar(empresa.fim);
    Direitos::Factos supervisor;
    supervisor.supervisor = true;
    clsProcessaRecibo processa(ctx);
    ExecucaoRecibos execucao(ctx);
    if (juntos)
      execucao.setProcessamento(&processa);
    relogio.restart();
    const ResultadoExecucao r = execucao.gerar(supervisor, periodo, gerar, false);
    const qint64 nsGerar = relogio.nsecsElapsed();
    if (!r.ok || r.recibos != empresa.comRecibo) {
      std::printf("%s: a geração de recibos não está disponível: %s\n", motor, qPrintable(r.mensagem));
      state.SkipWithError(qPrintable(QStringLiteral("geração indisponível: ") + r.mensagem));
      return;
    }
    int processados = r.processados;
    qint64 nsProcessar = 0;
    bool processou = true;
    if (!juntos) {
      relogio.restart();
      processou = processa.ProcessaPeriodo(supervisor, short(empresa.periodo), &processados);
      nsProcessar = relogio.nsecsElapsed();
    }
    const double gerarS = porSegundo(empresa.comRecibo, nsGerar);
    if (!juntos)
      std::printf("%s: gerar %d recibos: %.0f funcionários/s\n", motor, r.recibos, gerarS);
    if (!processou || processados != empresa.comRecibo) {
      std::printf("%s: o processamento de recibos não está disponível: %s\n", motor, qPrintable(processa.MsgErro()));
      state.SkipWithError(qPrintable(QStringLiteral("processamento indisponível: ") + processa.MsgErro()));
      return;
    }
    // The yardstick: every row the run wrote read and written again through
    // the plain library into indexed copies, in one transaction.
    const QStringList tabelas{QStringLiteral("Recibos"),        QStringLiteral("HorasRecibo"),
                              QStringLiteral("RecibosReclass"), QStringLiteral("RemReciboRecl"),
                              QStringLiteral("LinhasRecibos"),  QStringLiteral("ResumoRecibo")};
    QList<TableDef> copias;
    QStringList escritas;
    int linhasTudo = 0;
    for (const QString &tabela : tabelas) {
      const int n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
      escritas << QStringLiteral("%1 %2").arg(tabela).arg(n);
      linhasTudo += n;
      TableDef copia = copiaIndexada(tabela, erro);
      bool criada = !copia.name.isEmpty();
      for (const QString &sql : criada ? SchemaCatalogue::createStatements(copia, c->dialect()) : QStringList())
        criada = criada && c->exec(sql);
      if (!criada) {
        state.SkipWithError((erro.isEmpty() ? c->lastError() : erro).toUtf8().constData());
        return;
      }
      copias << copia;
    }
    sqlite3 *sq = ligacaoSqlite(*c);
    PGconn *pg = ligacaoPg(*c);
    relogio.restart();
    auto comando = [&](const char *sql) {
      if (sq)
        return sqlite3_exec(sq, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
      PGresult *x = pg ? PQexec(pg, sql) : nullptr;
      const bool feito = x && PQresultStatus(x) == PGRES_COMMAND_OK;
      PQclear(x);
      return feito;
    };
    bool ok = comando("BEGIN");
    for (int i = 0; ok && i < tabelas.size(); ++i) {
      const TableDef *origem = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabelas.at(i));
      ok = sq ? copiaSqlite(sq, *origem, copias.at(i).name, erro) : copiaPg(pg, *origem, copias.at(i).name, erro);
    }
    ok = ok && comando("COMMIT");
    const qint64 nsPlano = relogio.nsecsElapsed();
    if (!ok) {
      state.SkipWithError(qPrintable(QStringLiteral("escrita pela biblioteca: ") + erro));
      return;
    }
    std::printf("%s: linhas escritas pela execução: %s\n", motor, qPrintable(escritas.join(QStringLiteral(", "))));
    const double processarS = porSegundo(processados, nsProcessar);
    const double ambosS = porSegundo(empresa.comRecibo, nsGerar + nsProcessar);
    const double planoS = porSegundo(empresa.comRecibo, nsPlano);
    const double xPlano = double(nsGerar + nsProcessar) / double(qMax<qint64>(1, nsPlano));
    if (juntos)
      std::printf("%s: gerar e processar %d recibos na mesma execução: %.0f funcionários/s (%.0f ms)\n", motor,
                  processados, ambosS, double(nsGerar + nsProcessar) / 1e6);
    else
      std::printf("%s: processar %d recibos: %.0f funcionários/s; gerar e processar: %.0f funcionários/s "
                  "(%.0f ms)\n",
                  motor, processados, processarS, ambosS, double(nsGerar + nsProcessar) / 1e6);
    std::printf("%s: leitura e escrita das %d linhas da execução pela biblioteca (%s), índices incluídos: %.0f ms, "
                "%.0f funcionários/s; a execução leva %.1f x esse tempo\n",
                motor, linhasTudo, sq ? "libsqlite3" : "libpq", double(nsPlano) / 1e6, planoS, xPlano);
    figuras().push_back(Figuras{motor, juntos, processados, nsGerar, nsProcessar, nsPlano, linhasTudo,
                                *engine == DbEngine::SQLite ? 10000.0 : 6000.0});
    state.SetIterationTime(double(nsGerar + nsProcessar) / 1e9);
    if (!juntos) {
      state.counters["gerar/s"] = gerarS;
      state.counters["processar/s"] = processarS;
    }
    state.counters["ambos/s"] = ambosS;
    state.counters["biblioteca/s"] = planoS;
    state.counters["x biblioteca"] = xPlano;
  }
  std::fflush(stdout);
}
// One run per engine and way of processing: a run needs a period without slips.
BENCHMARK(BM_PayRun)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"motor", "juntos"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  imprimeTabela();
  benchmark::Shutdown();
  return 0;
}
