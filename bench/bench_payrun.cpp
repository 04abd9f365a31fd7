// Pay-run figures: a company of 10 000 employees (QV_BENCH_FUNCIONARIOS gives
// another count; standing pay lines and deductions, absences, holidays, pay
// movements, every IRS table of the edition; payslips/tests/EmpresaTeste.h)
// loaded into a fresh year database of each engine (PostgreSQL when QV_TEST_PG
// names a server), then one period's slips generated (ExecucaoRecibos::gerar)
// and processed (clsProcessaRecibo::ProcessaPeriodo).
//
// The yardstick is the plain library: every row the run wrote (slips, hours
// records, headers, input lines, computed lines, summaries) read back and
// written once more, in one transaction, into copies of its tables with the
// same indexes, through libsqlite3 (a prepared INSERT, each value bound as it
// was read) or libpq (a COPY of the text rows). No layer of the program's own
// sits between the rows and the library, so the figure is what the run's
// writing alone costs on that engine.
//
// Two ways per engine: generation, then the period processed apart
// (clsProcessaRecibo::ProcessaPeriodo), as the pay-slip window does it; and the
// slips processed right after generation, in the run's transaction, their
// input lines taken from memory (ExecucaoRecibos::setProcessamento). Each way
// runs rounds (QV_BENCH_VOLTAS, five unless told), each on a company of its
// own loaded afresh: the run, then the yardstick on the rows it wrote; the
// medians of the rounds are compared, the machine being shared.
//
// Counters, per second of real time: employees generated ("gerar/s"),
// processed ("processar/s"), both steps ("ambos/s"), and how many times the
// plain library's read and write of the same rows outruns the whole run
// ("x biblioteca"). Targets: 15 000 slips/s on SQLite and 10 000/s on
// PostgreSQL, within 1.25x of the library. The figures are gathered again in
// one table at the end, with the peak memory of the run. A run that is not
// available yet skips with its message.
//
// QV_BENCH_MILHAO=1 adds the run on 100 000 and on 1 000 000 employees on
// SQLite (generation processed in the same run, one round each, each followed
// by the yardstick): the time per employee of both, their ratio beside the
// library's, and the process's peak memory
// (getrusage's ru_maxrss, the loader's included) and the run's own (VmHWM
// from the run's start). It takes a few minutes; `make bench` sets it
// (scripts/run-benchmarks.sh) unless QV_BENCH_MILHAO is set otherwise.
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
#include <QFile>
#include <QSqlDriver>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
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

// The peak resident memory of the process so far (getrusage), in KiB.
long picoProcessoKb() {
  rusage u{};
  return getrusage(RUSAGE_SELF, &u) == 0 ? u.ru_maxrss : 0;
}

// The peak resident memory since the last reinicioPico() (VmHWM), in KiB.
long picoKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray &linha : f.readAll().split('\n'))
    if (linha.startsWith("VmHWM:"))
      return linha.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}
// The peak set back to what the process holds now, so that picoKb() tells
// the peak of what follows; false where the kernel does not allow it (picoKb()
// is then the process's peak).
bool reinicioPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

double mediana(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

int voltasBench() {
  const int n = qEnvironmentVariableIntValue("QV_BENCH_VOLTAS");
  return n > 0 ? n : 5;
}

// One round's figures.
struct Volta {
  int recibos = 0;
  qint64 nsCarga = 0, nsGerar = 0, nsProcessar = 0, nsPlano = 0;
  int linhas = 0;
  QString escritas;
  long picoKb = 0; // of the run
  qint64 ns() const { return nsGerar + nsProcessar; }
};

// The rows the run writes, in the tables the yardstick copies.
const QStringList &tabelasDaExecucao() {
  static const QStringList t{QStringLiteral("Recibos"),        QStringLiteral("HorasRecibo"),
                             QStringLiteral("RecibosReclass"), QStringLiteral("RemReciboRecl"),
                             QStringLiteral("LinhasRecibos"),  QStringLiteral("ResumoRecibo")};
  return t;
}

// The yardstick on the rows a run wrote: every row read and written again
// through the plain library into indexed copies, in one transaction.
bool plano(DbConnection &c, Volta &v, QString &erro) {
  QList<TableDef> copias;
  QStringList escritas;
  v.linhas = 0;
  for (const QString &tabela : tabelasDaExecucao()) {
    const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
    escritas << QStringLiteral("%1 %2").arg(tabela).arg(n);
    v.linhas += n;
    TableDef copia = copiaIndexada(tabela, erro);
    bool criada = !copia.name.isEmpty();
    for (const QString &sql : criada ? SchemaCatalogue::createStatements(copia, c.dialect()) : QStringList())
      criada = criada && c.exec(sql);
    if (!criada) {
      if (erro.isEmpty())
        erro = c.lastError();
      return false;
    }
    copias << copia;
  }
  v.escritas = escritas.join(QStringLiteral(", "));
  sqlite3 *sq = ligacaoSqlite(c);
  PGconn *pg = ligacaoPg(c);
  auto comando = [&](const char *sql) {
    if (sq)
      return sqlite3_exec(sq, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    PGresult *x = pg ? PQexec(pg, sql) : nullptr;
    const bool feito = x && PQresultStatus(x) == PGRES_COMMAND_OK;
    PQclear(x);
    return feito;
  };
  QElapsedTimer relogio;
  relogio.start();
  bool ok = comando("BEGIN");
  for (int i = 0; ok && i < tabelasDaExecucao().size(); ++i) {
    const TableDef *origem = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabelasDaExecucao().at(i));
    ok = sq ? copiaSqlite(sq, *origem, copias.at(i).name, erro) : copiaPg(pg, *origem, copias.at(i).name, erro);
  }
  ok = ok && comando("COMMIT");
  v.nsPlano = relogio.nsecsElapsed();
  if (!ok)
    erro = QStringLiteral("escrita pela biblioteca: ") + erro;
  return ok;
}

// One round: a company of `funcionarios` loaded afresh, its period's slips
// generated and processed (right after generation when `juntos`), then the
// yardstick on the rows written unless `semPlano`. False with erro.
bool volta(DbEngine engine, bool juntos, int funcionarios, bool semPlano, Volta &v, QString &erro) {
  EmpresaBench::Empresa base;
  if (!base.abre(engine, QStringLiteral("bench_payrun"), funcionarios, erro))
    return false;
  v.nsCarga = base.nsCarga;
  DbConnection *c = base.c.get();
  const EmpresaTeste::Empresa &empresa = base.empresa;
  // The run's joins planned as on a working database.
  if (c->dialect().isPostgres() && !c->exec(QStringLiteral("ANALYZE"))) {
    erro = c->lastError();
    return false;
  }
  clsPeriodo periodo{relogioBench()};
  periodo.setAdoCn(c);
  periodo.LoadPeriodo(empresa.periodo);
  clsDadosGerarRecibos gerar;
  gerar.LimpaDadosGerar(empresa.fim);
  Direitos::Factos supervisor;
  supervisor.supervisor = true;
  clsProcessaRecibo processa(base.ctx);
  ExecucaoRecibos execucao(base.ctx);
  if (juntos)
    execucao.setProcessamento(&processa);
  reinicioPico();
  QElapsedTimer relogio;
  relogio.start();
  const ResultadoExecucao r = execucao.gerar(supervisor, periodo, gerar, false);
  v.nsGerar = relogio.nsecsElapsed();
  if (!r.ok || r.recibos != empresa.comRecibo) {
    erro = QStringLiteral("a geração de recibos não está disponível: ") + r.mensagem;
    return false;
  }
  v.recibos = r.processados;
  if (!juntos) {
    relogio.restart();
    const bool processou = processa.ProcessaPeriodo(supervisor, short(empresa.periodo), &v.recibos);
    v.nsProcessar = relogio.nsecsElapsed();
    if (!processou) {
      erro = QStringLiteral("o processamento de recibos não está disponível: ") + processa.MsgErro();
      return false;
    }
  }
  v.picoKb = picoKb();
  if (v.recibos != empresa.comRecibo) {
    erro = QStringLiteral("processados %1 recibos de %2").arg(v.recibos).arg(empresa.comRecibo);
    return false;
  }
  return semPlano || plano(*c, v, erro);
}

// One way's figures, for the closing table: the medians of its rounds.
struct Figuras {
  const char *motor;
  bool juntos; // processed right after generation
  int recibos, voltas;
  double nsGerar, nsProcessar, ns, nsPlano;
  long picoKb;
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
              "pela libsqlite3 / libpq, índices incluídos), medianas das voltas alternadas:\n");
  std::printf("%-11s %-24s %8s %6s %10s %10s %10s %10s %12s %7s %8s %8s\n", "motor", "processamento", "recibos",
              "voltas", "gerar/s", "proc./s", "ambos ms", "ambos/s", "biblioteca", "x bib.", "pico MB", "alvo/s");
  for (const Figuras &f : figuras()) {
    char gerarS[16] = "-", processarS[16] = "-";
    if (!f.juntos) {
      std::snprintf(gerarS, sizeof gerarS, "%.0f", f.recibos * 1e9 / f.nsGerar);
      std::snprintf(processarS, sizeof processarS, "%.0f", f.recibos * 1e9 / f.nsProcessar);
    }
    const double ambos = f.recibos * 1e9 / f.ns, x = f.ns / std::max(1.0, f.nsPlano);
    std::printf("%-11s %-24s %8d %6d %10s %10s %10.0f %10.0f %9.0f ms %6.2fx %8.0f %8.0f %s\n", f.motor,
                f.juntos ? "logo após a geração" : "à parte, lendo o período", f.recibos, f.voltas, gerarS, processarS,
                f.ns / 1e6, ambos, f.nsPlano / 1e6, x, double(f.picoKb) / 1024, f.alvo,
                ambos >= f.alvo && x <= 1.25 ? "atingido" : "abaixo do alvo");
  }
  std::fflush(stdout);
}

void BM_PayRun(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  PayrollSchema::registerSchema();
  const bool juntos = state.range(1) == 1;
  const int funcionarios = funcionariosBench(kFuncionarios);
  const int voltas = voltasBench();
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  state.SetLabel(QStringLiteral("%1, %2")
                     .arg(QLatin1String(motor), juntos ? QStringLiteral("processados logo após a geração")
                                                       : QStringLiteral("processados à parte"))
                     .toStdString());
  for (auto _ : state) {
    std::vector<double> gerar, processar, ambos, planos, xs;
    long pico = 0;
    int recibos = 0;
    for (int i = 0; i < voltas; ++i) {
      Volta v;
      QString erro;
      if (!volta(*engine, juntos, funcionarios, false, v, erro)) {
        std::printf("%s: %s\n", motor, qPrintable(erro));
        state.SkipWithError(erro.toUtf8().constData());
        return;
      }
      if (i == 0)
        std::printf("%s: empresa de %d funcionários carregada em %.2f s; linhas escritas pela execução: %s\n", motor,
                    funcionarios, double(v.nsCarga) / 1e9, qPrintable(v.escritas));
      std::printf("%s volta %d: %s %d recibos %.0f ms (%.0f recibos/s%s), pico %.0f MB; biblioteca (%s) nas %d "
                  "linhas %.0f ms (%.0f/s); %.2f x\n",
                  motor, i + 1, juntos ? "gerar e processar na mesma execução" : "gerar e processar à parte", v.recibos,
                  double(v.ns()) / 1e6, porSegundo(v.recibos, v.ns()),
                  juntos ? ""
                         : qPrintable(QStringLiteral("; gerar %1/s, processar %2/s")
                                          .arg(porSegundo(v.recibos, v.nsGerar), 0, 'f', 0)
                                          .arg(porSegundo(v.recibos, v.nsProcessar), 0, 'f', 0)),
                  double(v.picoKb) / 1024, *engine == DbEngine::SQLite ? "libsqlite3" : "libpq", v.linhas,
                  double(v.nsPlano) / 1e6, porSegundo(v.recibos, v.nsPlano),
                  double(v.ns()) / double(qMax<qint64>(1, v.nsPlano)));
      std::fflush(stdout);
      gerar.push_back(double(v.nsGerar));
      processar.push_back(double(v.nsProcessar));
      ambos.push_back(double(v.ns()));
      planos.push_back(double(v.nsPlano));
      pico = std::max(pico, v.picoKb);
      recibos = v.recibos;
    }
    const Figuras f{motor,          juntos,
                    recibos,        voltas,
                    mediana(gerar), mediana(processar),
                    mediana(ambos), mediana(planos),
                    pico,           *engine == DbEngine::SQLite ? 15000.0 : 10000.0};
    figuras().push_back(f);
    const double ambosS = recibos * 1e9 / f.ns, x = f.ns / std::max(1.0, f.nsPlano);
    std::printf("%s: medianas de %d voltas: %.0f recibos/s, biblioteca %.0f/s, %.2f x (alvo %.0f/s e 1.25 x: %s)\n",
                motor, voltas, ambosS, recibos * 1e9 / f.nsPlano, x, f.alvo,
                ambosS >= f.alvo && x <= 1.25 ? "atingido" : "abaixo do alvo");
    state.SetIterationTime(f.ns / 1e9);
    if (!juntos) {
      state.counters["gerar/s"] = recibos * 1e9 / f.nsGerar;
      state.counters["processar/s"] = recibos * 1e9 / f.nsProcessar;
    }
    state.counters["ambos/s"] = ambosS;
    state.counters["biblioteca/s"] = recibos * 1e9 / f.nsPlano;
    state.counters["x biblioteca"] = x;
    state.counters["pico MB"] = double(pico) / 1024;
  }
  std::fflush(stdout);
}
// One run per engine and way of processing, each of its rounds on a company of its own.
BENCHMARK(BM_PayRun)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"motor", "juntos"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The run on 100 000 and on 1 000 000 employees on SQLite, processed in the
// same run, each followed by the yardstick on its rows: time per employee of
// both sizes, of the run and of the library, and the peak memory
// (QV_BENCH_MILHAO).
void BM_PayRunMilhao(benchmark::State &state) {
  PayrollSchema::registerSchema();
  for (auto _ : state) {
    struct Medida {
      int funcionarios;
      Volta v;
      long picoProcessoKb;
    };
    std::vector<Medida> medidas;
    for (const int n : {100000, 1000000}) {
      Volta v;
      QString erro;
      if (!volta(DbEngine::SQLite, true, n, false, v, erro)) {
        std::printf("SQLite %d funcionários: %s\n", n, qPrintable(erro));
        state.SkipWithError(erro.toUtf8().constData());
        return;
      }
      medidas.push_back({n, v, picoProcessoKb()});
      std::printf("SQLite %d funcionários: carga %.1f s; gerar e processar %d recibos %.1f s (%.0f recibos/s, "
                  "%.2f µs por funcionário); biblioteca nas %d linhas %.1f s (%.2f µs por funcionário, %.2f x); pico "
                  "da execução %.0f MB, do processo %.0f MB\n",
                  n, double(v.nsCarga) / 1e9, v.recibos, double(v.ns()) / 1e9, porSegundo(v.recibos, v.ns()),
                  double(v.ns()) / 1e3 / n, v.linhas, double(v.nsPlano) / 1e9, double(v.nsPlano) / 1e3 / n,
                  double(v.ns()) / double(qMax<qint64>(1, v.nsPlano)), double(v.picoKb) / 1024,
                  double(medidas.back().picoProcessoKb) / 1024);
      std::fflush(stdout);
    }
    auto porFuncionario = [](const Medida &m, qint64 ns) { return double(ns) / m.funcionarios; };
    const double razao = porFuncionario(medidas[1], medidas[1].v.ns()) / porFuncionario(medidas[0], medidas[0].v.ns());
    const double razaoPlano =
        porFuncionario(medidas[1], medidas[1].v.nsPlano) / porFuncionario(medidas[0], medidas[0].v.nsPlano);
    const long pico = medidas[1].picoProcessoKb;
    std::printf("SQLite: tempo por funcionário 1 000 000 / 100 000 = %.2f (linear: 1), o da biblioteca nas mesmas "
                "linhas %.2f; pico do processo %.0f MB (alvo: abaixo de 1024 MB: %s)\n",
                razao, razaoPlano, double(pico) / 1024, pico < 1024 * 1024 ? "atingido" : "acima do alvo");
    state.SetIterationTime(double(medidas[1].v.ns()) / 1e9);
    state.counters["razao por funcionario"] = razao;
    state.counters["razao da biblioteca"] = razaoPlano;
    state.counters["pico MB"] = double(pico) / 1024;
  }
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (qEnvironmentVariableIntValue("QV_BENCH_MILHAO") > 0)
    benchmark::RegisterBenchmark("BM_PayRunMilhao", BM_PayRunMilhao)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  imprimeTabela();
  benchmark::Shutdown();
  return 0;
}
