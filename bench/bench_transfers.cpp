// Bank transfers of 10 000 processed slips (QV_BENCH_FUNCIONARIOS changes the
// count): registering the transfer (selection, marks and lines in one
// transaction), writing its PS2 file and its SEPA file, each in lines a
// second, beside the plain library's read of the same rows (libsqlite3 /
// libpq) plus writing the same bytes. The target is 50 000 lines a second.
#include "bench/BaseBench.h"
#include "bench/EscritaBiblioteca.h"
#include "core/ContaBancaria.h"
#include "payroll/PayrollSchema.h"
#include "payslips/ConversorSEPA.h"
#include "payslips/FicheiroPS2.h"
#include "payslips/TransferenciasBancarias.h"
#include "payslips/TransferenciasSchema.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/SchemaCatalogue.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

namespace TB = TransferenciasBancarias;

QString nib(qint64 n) {
  const QString base = QStringLiteral("0035%1").arg(n, 15, 10, QLatin1Char('0'));
  return base + ContaBancaria::DigitosNib(base);
}

bool preenche(DbConnection &cn, int n, int &conta, QString &erro) {
  PayrollSchema::registerSchema();
  TransferenciasSchema::registerSchema();
  if (!SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(cn, &erro, relogioBench()))
    return false;
  DbTransaction tx(cn);
  const QString empresa = nib(999999);
  conta =
      cn.insertReturningId(QStringLiteral("INSERT INTO Conta (CodConta, DescConta, NIBConta, IBANConta, SwiftConta) "
                                          "VALUES ('B1', 'Ordenados', ?, ?, 'TOTAPTPL')"),
                           {empresa, ContaBancaria::IbanDeNib(empresa)}, QStringLiteral("IdConta"))
          .toInt();
  if (conta <= 0 || !cn.exec(QStringLiteral("INSERT INTO ConfigBase (IdConf, NumMapa) VALUES (1, 0)")) ||
      !cn.exec(QStringLiteral("INSERT INTO EmpSEPA (Id, Nome, NIF, Pais) VALUES (1, 'Padaria Central', "
                              "'501234567', 'PT')"))) {
    erro = cn.lastError();
    return false;
  }
  InsercaoLotes f(cn, QStringLiteral("Funcionario"),
                  {QStringLiteral("IdPessoa"), QStringLiteral("NumPessoa"), QStringLiteral("NomePessoa"),
                   QStringLiteral("NIBContaBancoPessoa"), QStringLiteral("IBANContaPessoa"),
                   QStringLiteral("SwiftContaPessoa")});
  InsercaoLotes r(cn, QStringLiteral("Recibos"),
                  {QStringLiteral("IdRecibo"), QStringLiteral("NumRecibo"), QStringLiteral("IdPessoa"),
                   QStringLiteral("NumPeriodo"), QStringLiteral("EstadoRecibo"), QStringLiteral("Registo"),
                   QStringLiteral("IdContaB"), QStringLiteral("IdContaRef")});
  InsercaoLotes s(cn, QStringLiteral("ResumoRecibo"),
                  {QStringLiteral("IdRecibo"), QStringLiteral("TAbonos"), QStringLiteral("TDescontos")});
  bool ok = true;
  for (int i = 1; i <= n && ok; ++i) {
    const QString b = nib(i);
    ok =
        f.adiciona({i, QString::number(i), QStringLiteral("Funcionário Número %1 da Conceição").arg(i), b,
                    ContaBancaria::IbanDeNib(b), QStringLiteral("CGDIPTPL")}) &&
        r.adiciona({i, i, i, 3, 1, QStringLiteral("2026-03-31"), conta, conta}) &&
        s.adiciona({i, Money::fromInt(900 + i % 700).toVariant(), Money::fromRaw((12345 + i % 100) * 100).toVariant()});
  }
  if (!ok || !f.termina() || !r.termina() || !s.termina() || !tx.commit()) {
    erro = f.erro() + r.erro() + s.erro() + cn.lastError();
    return false;
  }
  return true;
}

void BM_Transferencias(benchmark::State &state) {
  const std::optional<DbEngine> engine = engineOf(state);
  if (!engine)
    return;
  QTemporaryDir pasta;
  QString erro;
  std::unique_ptr<DbConnection> cn = openFresh(*engine, pasta, QStringLiteral("bench_transfers"), erro);
  const int n = funcionariosBench(10000);
  int conta = 0;
  if (!cn || !preenche(*cn, n, conta, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  const char *motor = *engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
  // The joins planned as on a working database.
  if (!estatisticas(state, *cn))
    return;
  TB::Contexto ctx;
  ctx.cn = cn.get();
  ctx.utilizador.supervisor = true;
  ctx.codUtilizador = QStringLiteral("BENCH");
  ctx.hoje = QDate(2026, 4, 2);
  TB::Limites l;
  l.periodo = 3;
  l.conta = conta;
  l.data = QDate(2026, 3, 31);
  l.recibosDe = QDate(2026, 3, 1);
  l.recibosAte = QDate(2026, 3, 31);
  int numero = 0;
  TB::Perguntas p;
  p.confirma = [] { return true; };
  p.numeroNovo = [&numero] { return ++numero; };
  QElapsedTimer t;
  for (auto _ : state) {
    int num = 0;
    t.restart();
    const bool registou = TB::Regista(ctx, l, p, num, erro);
    const qint64 nsRegisto = t.nsecsElapsed();
    if (!registou) {
      state.SkipWithError(erro.toUtf8().constData());
      return;
    }
    const QString ps2 = pasta.filePath(QStringLiteral("t.PS2")), sepa = pasta.filePath(QStringLiteral("t.xml"));
    t.restart();
    const bool escreveu = FicheiroPS2::EscreveTransferencia(ctx, num, FicheiroPS2::Layout::Standard, ps2, erro);
    const qint64 nsPS2 = t.nsecsElapsed();
    t.restart();
    const bool converteu = escreveu && ConversorSEPA::Converte(ctx, num, QDateTime(ctx.hoje, QTime(9, 0)), sepa, erro);
    const qint64 nsSEPA = t.nsecsElapsed();
    if (!converteu) {
      state.SkipWithError(erro.toUtf8().constData());
      return;
    }

    // The yardstick: the same rows read through the library and the same bytes written.
    QFile a(ps2), b(sepa);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    const QByteArray bytes = a.readAll() + b.readAll();
    const EscritaBiblioteca::Ligacao lib = EscritaBiblioteca::ligacao(*cn);
    qint64 linhas = 0;
    t.restart();
    const bool leu = EscritaBiblioteca::percorre(
        lib,
        "SELECT P.NomePessoa, R.Registo, P.NIBContaBancoPessoa, S.TotalNaoOficial, S.TAbonos, S.TDescontos, "
        "C.CodConta, C.DescConta, R.IdPessoa, R.NumRecibo, S.TotalIVA, S.ValorCCRef, P.IBANContaPessoa, "
        "P.SwiftContaPessoa, P.NumPessoa FROM Recibos R INNER JOIN Funcionario P ON P.IdPessoa = R.IdPessoa "
        "INNER JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo INNER JOIN Conta C ON C.IdConta = R.IdContaB "
        "WHERE R.NumPeriodo = 3 ORDER BY R.NumRecibo",
        [&linhas](const EscritaBiblioteca::Celula *, int) { ++linhas; }, erro);
    QFile c(pasta.filePath(QStringLiteral("copia.bin")));
    c.open(QIODevice::WriteOnly);
    c.write(bytes);
    c.close();
    const qint64 nsLib = t.nsecsElapsed();
    if (!leu) {
      state.SkipWithError(erro.toUtf8().constData());
      return;
    }
    std::printf("%s: %d linhas: registar %.0f linhas/s, PS2 %.0f linhas/s, SEPA %.0f linhas/s; "
                "biblioteca (ler %lld linhas e escrever %lld bytes) %.0f linhas/s\n",
                motor, n, porSegundo(n, nsRegisto), porSegundo(n, nsPS2), porSegundo(n, nsSEPA),
                static_cast<long long>(linhas), static_cast<long long>(bytes.size()), porSegundo(n, nsLib));
    state.counters["registar_linhas_s"] = porSegundo(n, nsRegisto);
    state.counters["ps2_linhas_s"] = porSegundo(n, nsPS2);
    state.counters["sepa_linhas_s"] = porSegundo(n, nsSEPA);
    state.counters["biblioteca_linhas_s"] = porSegundo(n, nsLib);
    if (!TB::Anula(ctx, num, erro)) {
      state.SkipWithError(erro.toUtf8().constData());
      return;
    }
  }
}

BENCHMARK(BM_Transferencias)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
