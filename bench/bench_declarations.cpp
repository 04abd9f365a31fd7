// Monthly declaration figures: a company of 10 000 employees with January's
// processed slips (header, summary, hours and computed lines, two regimes,
// union dues, income of an earlier year) in a fresh year database of each
// engine (PostgreSQL when QV_TEST_PG names a server); then the DMR generated
// from the slips (clsDMR, one transaction) and its file written, and the
// Segurança Social declared remuneration gathered and its file written.
// Beside it, the floor: the same slip rows read through the database library
// itself (libsqlite3 stepping one prepared statement, libpq one result) and the
// same bytes of both files written to disk.
//
// Counters, per second of real time: employees declared ("declarar/s"), and
// how many times longer it takes than the plain read and write ("x leitura").
// Target: 20 000 employees/s.
//
// QV_BENCH_FUNCIONARIOS sets another number of employees.
#include "bench/BaseBench.h"
#include "bench/Escalonamento.h"
#include "bench/EscritaBiblioteca.h"
#include "declarations/DeclarationsModule.h"
#include "declarations/FicheiroDMR.h"
#include "declarations/FicheiroSS.h"
#include "declarations/clsDMR.h"
#include "employees/EmployeesModule.h"
#include "payroll/PayrollModule.h"
#include "payslips/PayslipsModule.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "tables/TablesModule.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

QVariant m(int64_t centimos) {
  return Money::fromRaw(centimos * 100).toVariant();
}

// The NIF of employee i: eight digits and their check digit.
QString nif(int i) {
  const QString b = QStringLiteral("2%1").arg(i, 7, 10, QLatin1Char('0'));
  int s = 0;
  for (int k = 0; k < 8; ++k)
    s += b.at(k).digitValue() * (9 - k);
  const int r = s % 11;
  return b + QString::number(r < 2 ? 0 : 11 - r);
}

// The NISS of employee i: ten digits and their check digit.
QString niss(int i) {
  const QString b = QStringLiteral("1%1").arg(i, 9, 10, QLatin1Char('0'));
  const int pesos[] = {29, 23, 19, 17, 13, 11, 7, 5, 3, 2};
  int s = 0;
  for (int k = 0; k < 10; ++k)
    s += b.at(k).digitValue() * pesos[k];
  return b + QString::number(9 - s % 10);
}

bool lote(DbConnection &c, const char *tabela, const QStringList &colunas, const QList<QVariantList> &linhas,
          QString &erro) {
  InsercaoLotes ins(c, QString::fromLatin1(tabela), colunas);
  for (const QVariantList &l : linhas)
    if (!ins.adiciona(l)) {
      erro = ins.erro();
      return false;
    }
  if (!ins.termina()) {
    erro = ins.erro();
    return false;
  }
  return true;
}

QStringList L(std::initializer_list<const char *> nomes) {
  QStringList l;
  for (const char *n : nomes)
    l << QString::fromLatin1(n);
  return l;
}

bool preenche(DbConnection &c, int n, QString &erro) {
  DbTransaction t(c);
  for (const char *tabela :
       {"TipoRendimento", "CodRemuneracoes", "CRSS", "SegSocial", "LinhasMapaSS", "Estabelecimento", "Periodo"})
    c.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
  bool ok =
      lote(c, "TipoRendimento", L({"IdRend", "CodRend"}), {{1, "A"}, {2, "A11"}}, erro) &&
      lote(c, "LinhasMapaSS", L({"IdTipoLinhaSS", "NumLinhaSS", "TipoLinhaSS"}), {{1, "P", 0}, {2, "R", 11}}, erro) &&
      lote(c, "CodRemuneracoes",
           L({"IdCodRem", "CodRem", "DescCodRem", "IdTR1Rem", "IdTR2Rem", "AnoRRem", "VALBASE", "IdTipoLinhaSS"}),
           {{1, "VB", "Vencimento", 1, 0, 0, 0, 1},
            {2, "SR", "Refeição", 1, 2, 0, 0, 2},
            {3, "RAA", "Anos anteriores", 1, 0, 1, 0, 1},
            {4, "SIND", "Quota", 0, 0, 0, 3, 0}},
           erro) &&
      lote(c, "CRSS", L({"IdCRSS", "CodCRSS", "NifCRSS"}), {{1, "LX", "505305500"}, {2, "PT", ""}}, erro) &&
      lote(c, "SegSocial", L({"IdSegSocial", "CodSegSocial", "DescSegSocial"}),
           {{1, "000", "Geral"}, {2, "0110", "MOE"}}, erro) &&
      lote(c, "Estabelecimento", L({"IdEstabelecimento", "CodEstabelecimento", "NSSEstabelecimento"}),
           {{1, "SEDE", "12"}}, erro) &&
      lote(c, "Periodo", L({"NumPeriodo", "DescPeriodo"}), {{1, "JANEIRO"}}, erro);
  QList<QVariantList> func, rec, res, horas, lin, ent;
  for (int i = 1; i <= n && ok; ++i) {
    func << QVariantList{i,
                         QString::number(i),
                         QStringLiteral("Funcionário %1").arg(i),
                         nif(i),
                         niss(i),
                         QStringLiteral("1980-05-17"),
                         1,
                         m(3000),
                         1 + i % 2};
    rec << QVariantList{i, i, i, QString::number(i), 1, 1, 1 + i % 2, m(100000)};
    const int64_t base = 80000 + (i % 50) * 1000;
    const int64_t anterior = i % 10 == 0 ? 20000 : 0;
    res << QVariantList{i,      m(base + 2000 + anterior), m(base / 10), m(0), m((base + 2000) * 11 / 100), m(1100),
                        m(2375)};
    horas << QVariantList{i, i, m(0), m(1)};
    lin << QVariantList{i, "VB", "VB", 0, 0, 1, m(base), m(0), m(base), m(base), m(3000)}
        << QVariantList{i, "SR", "SR", 0, 0, 1, m(2000), m(10000), m(12000), m(2000), m(0)}
        << QVariantList{i, "SIND", "SIND", 1, 4, 0, m(0), m(0), m(500), m(0), m(0)};
    if (anterior)
      lin << QVariantList{i, "RAA", "RAA", 0, 0, 1, m(anterior), m(0), m(anterior), m(anterior), m(0)};
    ent << QVariantList{i, 4, 1};
  }
  ok = ok &&
       lote(c, "Funcionario",
            L({"IdPessoa", "NumPessoa", "NomePessoa", "CTRPessoa", "NumBenefPessoa", "DtNascPessoa",
               "IdEstabelecimento", "DiasMensaisFunc", "IdCRSS"}),
            func, erro) &&
       lote(c, "Recibos",
            L({"IdRecibo", "NumRecibo", "IdPessoa", "CodPessoa", "NumPeriodo", "EstadoRecibo", "TabelaSS", "VencBase"}),
            rec, erro) &&
       lote(c, "ResumoRecibo",
            L({"IdRecibo", "TSujIRS", "TotalIRS", "TotIRSSobreTaxa", "TotalSSPessoa", "TxSSPessoa", "TxSSEmpresa"}),
            res, erro) &&
       lote(c, "HorasRecibo", L({"IdRecibo", "IdPessoa", "DiasDescontar", "AssidDia"}), horas, erro) &&
       lote(c, "LinhasRecibos",
            L({"IdRecibo", "CodRemLinha", "CodRemRealLinha", "TipoRemLinha", "TipoDescontoLinha", "SujSS", "ValSujIRS",
               "ValIsentoIRS", "ValorRem", "ValSujSS", "DiasRem"}),
            lin, erro) &&
       lote(c, "RemReciboRecl", L({"IdRecibo", "IdCodRem", "TipoRem"}), ent, erro);
  if (!ok)
    return false;
  if (!t.commit()) {
    erro = c.lastError();
    return false;
  }
  return true;
}

// The floor: the slip rows read through the library and the same bytes written; printed beside the
// declaration. False (the benchmark skipped) when a file cannot be read or written.
bool medeChaoDaBiblioteca(benchmark::State &state, const char *motor, const EscritaBiblioteca::Ligacao &nativa,
                          const QTemporaryDir &dir, const QString &dmr, const QString &ss, int n, qint64 nsDeclarar,
                          QString &erro, QElapsedTimer &relogio, double &declarar, double &x) {
  const auto salta = [&](const QString &msg) {
    state.SkipWithError(msg.toUtf8().constData());
    return false;
  };
  QByteArray bytes;
  for (const QString &f : {dmr, ss}) {
    QFile ficheiro(f);
    if (!ficheiro.open(QIODevice::ReadOnly))
      return salta(f);
    bytes += ficheiro.readAll();
  }
  const EscritaBiblioteca::Ligacao &biblioteca = nativa;
  relogio.restart();
  qint64 lidas = 0;
  const QByteArray sql = "SELECT R.IdPessoa, F.CTRPessoa, F.NumBenefPessoa, S.TSujIRS, S.TotalIRS, S.TotalSSPessoa, "
                         "L.CodRemRealLinha, L.ValSujIRS, L.ValIsentoIRS, L.ValSujSS, L.ValorRem FROM Recibos R "
                         "INNER JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo INNER JOIN LinhasRecibos L ON "
                         "L.IdRecibo = R.IdRecibo INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa WHERE "
                         "R.NumPeriodo = 1";
  if (!EscritaBiblioteca::percorre(
          biblioteca, sql, [&](const EscritaBiblioteca::Celula *, int) { ++lidas; }, erro))
    return salta(erro);
  QFile copia(dir.filePath(QStringLiteral("copia.txt")));
  if (!copia.open(QIODevice::WriteOnly) || copia.write(bytes) != bytes.size())
    return salta(QStringLiteral("cópia"));
  copia.close();
  const qint64 nsLeitura = relogio.nsecsElapsed();
  declarar = porSegundo(n, nsDeclarar);
  x = double(nsDeclarar) / double(qMax<qint64>(1, nsLeitura));
  std::printf("%s: DMR e ficheiro SS de %d funcionários (%lld bytes): %.0f ms, %.0f funcionários/s\n", motor, n,
              qlonglong(bytes.size()), double(nsDeclarar) / 1e6, declarar);
  std::printf("%s: as mesmas %lld linhas de recibos lidas pela biblioteca e os mesmos bytes escritos: %.0f ms "
              "(declarar: %.1f x)\n",
              motor, lidas, double(nsLeitura) / 1e6, x);
  return true;
}

void BM_Declaracoes(benchmark::State &state) {
  const auto engine = engineOf(state);
  if (!engine)
    return;
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  TablesModule::registerSchema();
  EmployeesModule::registerSchema();
  PayrollModule::registerSchema();
  PayslipsModule::registerSchema();
  DeclarationsModule::registerSchema();
  QTemporaryDir dir;
  QString erro;
  const QString nome = QStringLiteral("bench_decl_%1").arg(QCoreApplication::applicationPid());
  std::unique_ptr<DbConnection> c = DbConnection::open(connectionFor(*engine, dir.path(), nome), {}, &erro, true);
  const auto salta = [&](const QString &msg) { state.SkipWithError(msg.toUtf8().constData()); };
  if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, relogioBench()))
    return salta(erro);
  const int n = funcionariosBench(10000);
  QElapsedTimer relogio;
  relogio.start();
  if (!preenche(*c, n, erro))
    return salta(erro);
  // The slips as the server holds them by the time a month is declared: vacuumed and their statistics taken, as
  // autovacuum does after a load of this size (the payroll run wrote them days before, not a moment ago).
  if (c->engine() == DbEngine::PostgreSQL)
    c->exec(QStringLiteral("VACUUM ANALYZE"));
  std::printf("%s: %d funcionários com os recibos de Janeiro carregados em %.2f s\n", motor, n,
              double(relogio.nsecsElapsed()) / 1e9);
  // The declaration's header with its accountant and representative, whose numbers the file requires.
  const int idDMR =
      c->insertReturningId(QStringLiteral("INSERT INTO DMR (CodDMR, NumPeriodo, RepFinDMR, NIFTocDMR, NIFRespDMR) "
                                          "VALUES ('JAN', 1, '1234', ?, ?)"),
                           {nif(n + 1), nif(n + 2)}, QStringLiteral("IdDMR"))
          .toInt();

  // The server's process of this connection, whose time is read beside the client's.
  const EscritaBiblioteca::Ligacao nativa = EscritaBiblioteca::ligacao(*c);
  const QString servidor = processoServidor(nativa.pg);

  for (auto _ : state) {
    const QString dmr = dir.filePath(QStringLiteral("dmr.txt")), ss = dir.filePath(QStringLiteral("ss.txt"));
    const Escalonamento cliente0 = escalonamento(QStringLiteral("thread-self"));
    const Escalonamento servidor0 = servidor.isEmpty() ? Escalonamento() : escalonamento(servidor);
    relogio.restart();
    {
      DbTransaction t(*c);
      clsDMR gera({c.get(), 2026, 2, QDate(2026, 2, 5), QString()});
      if (!gera.GerarDeclaracao(idDMR, 1) || !t.commit())
        return salta(gera.Mensagem() + c->lastError());
    }
    const qint64 t1 = relogio.nsecsElapsed();
    if (!FicheiroDMR::exporta(*c, QStringLiteral("JAN"), {QStringLiteral("501234560"), 2026, QDate(2026, 2, 10)}, dmr,
                              erro))
      return salta(erro);
    const qint64 t2 = relogio.nsecsElapsed();
    QList<FicheiroSS::Linha> linhas;
    QList<FicheiroSS::Total> totais;
    if (!FicheiroSS::prepara(*c, 1, {}, linhas, erro))
      return salta(erro);
    const qint64 t3 = relogio.nsecsElapsed();
    if (!FicheiroSS::exporta(
            linhas, {QStringLiteral("20001234568"), QStringLiteral("501234560"), QStringLiteral("Empresa"), 2026}, 1,
            FicheiroSS::Tipo::Global, ss, totais, erro))
      return salta(erro);
    const qint64 nsDeclarar = relogio.nsecsElapsed();
    const Escalonamento cliente1 = escalonamento(QStringLiteral("thread-self"));
    const Escalonamento servidor1 = servidor.isEmpty() ? Escalonamento() : escalonamento(servidor);
    // Where the time went: on the client's processor, waiting for one, and the server's the same; the rest of the
    // real time the client slept (on the server's answers, the disk, or being woken).
    std::printf("%s: o cliente correu %lld ms (à espera de processador %lld ms, %lld vezes), o servidor %lld ms "
                "(à espera %lld ms)\n",
                motor, qlonglong((cliente1.correu - cliente0.correu) / 1000000),
                qlonglong((cliente1.esperou - cliente0.esperou) / 1000000), qlonglong(cliente1.vezes - cliente0.vezes),
                qlonglong((servidor1.correu - servidor0.correu) / 1000000),
                qlonglong((servidor1.esperou - servidor0.esperou) / 1000000));
    std::printf("%s: gerar a DMR %lld ms, o seu ficheiro %lld ms, reunir a SS %lld ms, o seu ficheiro %lld ms\n", motor,
                qlonglong(t1 / 1000000), qlonglong((t2 - t1) / 1000000), qlonglong((t3 - t2) / 1000000),
                qlonglong((nsDeclarar - t3) / 1000000));

    double declarar = 0, x = 0;
    if (!medeChaoDaBiblioteca(state, motor, nativa, dir, dmr, ss, n, nsDeclarar, erro, relogio, declarar, x))
      return;
    state.SetIterationTime(double(nsDeclarar) / 1e9);
    state.counters["declarar/s"] = declarar;
    state.counters["x leitura"] = x;
  }
  const bool pg = c->engine() == DbEngine::PostgreSQL;
  c.reset();
  if (pg)
    if (auto limpa = DbConnection::open(qEnvironmentVariable("QV_TEST_PG")))
      limpa->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(nome));
  std::fflush(stdout);
}
BENCHMARK(BM_Declaracoes)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
