// Bank transfers of 10 000 processed slips (QV_BENCH_FUNCIONARIOS changes the
// count): registering the transfer (selection, marks and lines in one
// transaction), writing its PS2 file and its SEPA file, each in lines a
// second, beside the plain library doing the same work (libsqlite3 / libpq):
// for the register, the selection read and its lines and header written in one
// transaction; for the PS2 file, the transfer's lines read and the same bytes
// written with fsync and a rename. Rounds of the program and the library
// alternate (six, QV_BENCH_VOLTAS changes them) and their medians give the
// ratios printed. The target is 50 000 lines a second and 2x the library.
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
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

namespace TB = TransferenciasBancarias;

// Takes its vector by value, so the sort leaves the caller's rounds in the order they were
// measured. An even count averages the two middle values: six rounds give the mean of sorted
// positions 2 and 3. An empty vector gives 0.
double mediana(std::vector<qint64> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0.0
         : v.size() % 2 ? double(v[v.size() / 2])
                        : (double(v[v.size() / 2 - 1]) + double(v[v.size() / 2])) / 2;
}

// Builds an account number from "0035" and n padded with zeros to fifteen digits, then appends the
// check digits worked out over those nineteen. So nib(7) starts 0035000000000000007, and different
// n give different accounts.
QString nib(qint64 n) {
  const QString base = QStringLiteral("0035%1").arg(n, 15, 10, QLatin1Char('0'));
  return base + ContaBancaria::DigitosNib(base);
}

// Makes the year's tables and fills them with n employees, each with one slip in period 3, all
// paid from the one account whose id is handed back in conta. The later checks compare row counts
// with n, so this one slip for each employee must hold.
bool preenche(DbConnection &cn, int n, int &conta, QString &erro) {
  PayrollSchema::registerSchema();
  TransferenciasSchema::registerSchema();
  // The lines' IBAN columns and the SEPA company table, as the transfer window
  // and its first SEPA file make them.
  QString instrucao;
  // The chain stops at the first step that fails, leaving that step's text in erro. The two calls
  // after createDatabase work on the year it has just made, so they cannot come earlier.
  if (!SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(cn, &erro, relogioBench()) ||
      !TransferenciasSchema::ActualizaExportDetail(cn, instrucao, erro) ||
      !TransferenciasSchema::CriaTabelaSEPA(cn, erro))
    return false;
  DbTransaction tx(cn);
  const QString empresa = nib(999999);
  // The id comes back from the insert because the slips below carry it in IdContaB and IdContaRef,
  // and the transfer's limits select by it. An id of zero or less counts as a failed insert.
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
  // Three batches are fed side by side, one row each for an employee, his slip and its totals. The
  // same i serves as IdPessoa, IdRecibo and NumRecibo, so every join finds exactly one partner.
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
    // The amounts vary with i so that the lines are not all alike: i = 1 earns 901 and i = 700 is
    // back at 900. The period, the slip date and the account must agree with the limits set in
    // BM_Transferencias, or the selection would not return n slips.
    ok =
        f.adiciona({i, QString::number(i), QStringLiteral("Funcionário Número %1 da Conceição").arg(i), b,
                    ContaBancaria::IbanDeNib(b), QStringLiteral("CGDIPTPL")}) &&
        r.adiciona({i, i, i, 3, 1, QStringLiteral("2026-03-31"), conta, conta}) &&
        s.adiciona({i, Money::fromInt(900 + i % 700).toVariant(), Money::fromRaw((12345 + i % 100) * 100).toVariant()});
  }
  // The batches must be finished before the commit, so that rows still held in them belong to the
  // transaction. A failed adiciona ends the loop and goes straight to the error, without finishing
  // or committing.
  if (!ok || !f.termina() || !r.termina() || !s.termina() || !tx.commit()) {
    erro = f.erro() + r.erro() + s.erro() + cn.lastError();
    return false;
  }
  return true;
}

// The PS2 file's yardstick: the transfer's lines read through the library and the same bytes
// written, flushed to the disk and renamed into place. False (the benchmark skipped) when it fails.
bool copiaPS2PelaBiblioteca(benchmark::State &state, const EscritaBiblioteca::Ligacao &lib, const QTemporaryDir &pasta,
                            const QString &ps2, int num, int n, QString &erro, QElapsedTimer &t,
                            std::vector<qint64> &ps2sLib) {
  // The reference bytes are loaded before the clock restarts, so reading the program's file back
  // is not charged to the library.
  QFile a(ps2);
  a.open(QIODevice::ReadOnly);
  const QByteArray bytes = a.readAll();
  qint64 lidas = 0;
  t.restart();
  // The callback only counts rows. The count is compared with n below, so a query that runs but
  // returns too few lines does not pass as a fast one.
  bool leu = EscritaBiblioteca::percorre(
      lib,
      QStringLiteral("SELECT E.NumRecibo, E.IdPessoa, P.NomePessoa, P.CTRPessoa, E.NIBExport, E.IBANExport, "
                     "E.SwiftExport, E.ValorExport, P.NumPessoa FROM ExportDetail E "
                     "LEFT JOIN Funcionario P ON P.IdPessoa = E.IdPessoa "
                     "WHERE E.NumExport = %1 ORDER BY E.NumRecibo")
          .arg(num)
          .toUtf8(),
      [&lidas](const EscritaBiblioteca::Celula *, int) { ++lidas; }, erro);
  const QByteArray copia = pasta.filePath(QStringLiteral("copia.tmp")).toLocal8Bit();
  const int fd = ::open(copia.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The order matters: the bytes are flushed before the close and the rename, so the final name
  // appears only once the content is on the disk. A short write counts as a failure, and each step
  // runs only if the one before it succeeded.
  const bool escreveuLib =
      fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0 &&
      ::close(fd) == 0 &&
      ::rename(copia.constData(), pasta.filePath(QStringLiteral("copia.PS2")).toLocal8Bit().constData()) == 0;
  ps2sLib.push_back(t.nsecsElapsed());
  if (!leu || !escreveuLib || lidas != n) {
    state.SkipWithError(erro.isEmpty() ? "cópia não escrita" : erro.toUtf8().constData());
    return false;
  }
  return true;
}

// The register's yardstick: the selection read through the library, its lines and header written
// and its slips marked by it, in one transaction, then cleared. False (the benchmark skipped) when
// it fails.
bool registaPelaBiblioteca(benchmark::State &state, DbConnection &cn, const EscritaBiblioteca::Ligacao &lib,
                           const TableDef &detalheLib, const TableDef &mestreLib, int conta, int n, QString &erro,
                           QElapsedTimer &t, std::vector<qint64> &registosLib) {
  EscritaBiblioteca::Linhas linhas;
  // These names pair by position with the values pushed in the callback below, so a column added
  // or moved here needs the same change there.
  linhas.colunas =
      QStringList{QStringLiteral("NumExport"),  QStringLiteral("NumRecibo"),   QStringLiteral("IdPessoa"),
                  QStringLiteral("NIBExport"),  QStringLiteral("ValorExport"), QStringLiteral("TemIBANExport"),
                  QStringLiteral("IBANExport"), QStringLiteral("SwiftExport"), QStringLiteral("ControloData"),
                  QStringLiteral("Registo"),    QStringLiteral("ControloUser")};
  EscritaBiblioteca::Linhas mestre;
  mestre.colunas = QStringList{QStringLiteral("NumExport"), QStringLiteral("ContaExport"), QStringLiteral("FuncExport"),
                               QStringLiteral("NIBExport")};
  // Copies the cell's bytes into a QByteArray of its own, because the rows are kept until the
  // whole selection has been read and are written only afterwards.
  auto valor = [](const EscritaBiblioteca::Celula &c) {
    return EscritaBiblioteca::Valor{c.tipo, c.inteiro, c.real, QByteArray(c.dados, c.tamanho)};
  };
  auto inteiro = [](qint64 n) { return EscritaBiblioteca::Valor{EscritaBiblioteca::Tipo::Inteiro, n, 0, {}}; };
  auto textoLib = [](const char *s) { return EscritaBiblioteca::Valor{EscritaBiblioteca::Tipo::Texto, 0, 0, s}; };
  t.restart();
  bool leu = EscritaBiblioteca::comando(lib, "BEGIN", &erro) &&
             EscritaBiblioteca::percorre(
                 lib,
                 "SELECT P.NomePessoa, R.Registo, P.NIBContaBancoPessoa, S.TotalNaoOficial, S.TAbonos, "
                 "S.TDescontos, C.CodConta, C.DescConta, R.IdPessoa, R.NumRecibo, S.TotalIVA, S.ValorCCRef, "
                 "P.IBANContaPessoa, P.SwiftContaPessoa, P.NumPessoa FROM Recibos R INNER JOIN Funcionario P "
                 "ON P.IdPessoa = R.IdPessoa INNER JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                 "INNER JOIN Conta C ON C.IdConta = R.IdContaB WHERE R.NumPeriodo = 3 ORDER BY R.NumRecibo",
                 [&](const EscritaBiblioteca::Celula *c, int) {
                   // The indexes follow the SELECT list: c[9] is NumRecibo, c[8] IdPessoa, c[2]
                   // the NIB, c[4] TAbonos, c[12] the IBAN, c[13] the SWIFT code and c[1] Registo.
                   // The other columns are fetched but not stored.
                   linhas.valores << EscritaBiblioteca::Linha{inteiro(1),   valor(c[9]),      valor(c[8]),
                                                              valor(c[2]),  valor(c[4]),      inteiro(1),
                                                              valor(c[12]), valor(c[13]),     textoLib("2026-04-02"),
                                                              valor(c[1]),  textoLib("BENCH")};
                 },
                 erro);
  // The header is built after the selection because it carries the number of lines found.
  mestre.valores << EscritaBiblioteca::Linha{inteiro(1), inteiro(conta), inteiro(linhas.valores.size()),
                                             textoLib("003500000000999999")};
  // The slips marked as the register marks them, by one statement from the lines written (a number no
  // transfer of the program takes, cleared again outside the time).
  const QByteArray marcaLib = QStringLiteral("UPDATE Recibos SET ExportRec = 999999 WHERE ExportRec = 0 AND "
                                             "NumRecibo IN (SELECT NumRecibo FROM %1 WHERE NumExport = 1)")
                                  .arg(detalheLib.name)
                                  .toUtf8();
  // The marking statement picks its slips from the lines table, so the lines have to be written
  // first. COMMIT is reached only when everything before it succeeded, and its cost is inside the
  // measured time.
  leu = leu && EscritaBiblioteca::escreve(lib, detalheLib.name, linhas, erro) &&
        EscritaBiblioteca::escreve(lib, mestreLib.name, mestre, erro) &&
        EscritaBiblioteca::comando(lib, marcaLib.constData(), &erro) &&
        EscritaBiblioteca::comando(lib, "COMMIT", &erro);
  registosLib.push_back(t.nsecsElapsed());
  // Outside the clock, the round is checked and then undone. Both the lines read and the slips
  // marked must equal n. Since only slips with ExportRec = 0 are marked, this also proves that
  // none was still held by a transfer. The marks and both tables are then cleared, because the
  // next round writes NumExport 1 again.
  if (!leu || linhas.valores.size() != n ||
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE ExportRec = 999999")).toInt() != n ||
      !cn.exec(QStringLiteral("UPDATE Recibos SET ExportRec = 0 WHERE ExportRec = 999999")) ||
      !cn.exec(QStringLiteral("DELETE FROM ") + detalheLib.name) ||
      !cn.exec(QStringLiteral("DELETE FROM ") + mestreLib.name)) {
    state.SkipWithError((erro + cn.lastError()).toUtf8().constData());
    return false;
  }
  return true;
}

// The medians of the rounds, printed and counted.
void imprimeMedianas(benchmark::State &state, const char *motor, int n, int voltas, std::vector<qint64> &registos,
                     std::vector<qint64> &registosLib, std::vector<qint64> &ps2s, std::vector<qint64> &ps2sLib,
                     std::vector<qint64> &sepas) {
  // The ratios divide the program's time by the library's, so a higher figure means a slower
  // program: 400 ms against 200 ms prints 2.00x. The speeds turn the same medians into lines a
  // second, where 10 000 lines in 200 ms are 50 000. The SEPA file has no yardstick and so no
  // ratio.
  const double registo = mediana(registos), registoLib = mediana(registosLib), ps2 = mediana(ps2s),
               ps2Lib = mediana(ps2sLib), sepa = mediana(sepas);
  std::printf("%s: %d linhas, mediana de %d voltas: registar %.0f linhas/s, biblioteca %.0f linhas/s, %.2fx; "
              "PS2 %.0f linhas/s, biblioteca %.0f linhas/s, %.2fx; SEPA %.0f linhas/s\n",
              motor, n, voltas, porSegundo(n, qint64(registo)), porSegundo(n, qint64(registoLib)), registo / registoLib,
              porSegundo(n, qint64(ps2)), porSegundo(n, qint64(ps2Lib)), ps2 / ps2Lib, porSegundo(n, qint64(sepa)));
  state.counters["registar_linhas_s"] = porSegundo(n, qint64(registo));
  state.counters["registar_razao"] = registo / registoLib;
  state.counters["ps2_linhas_s"] = porSegundo(n, qint64(ps2));
  state.counters["ps2_razao"] = ps2 / ps2Lib;
  state.counters["sepa_linhas_s"] = porSegundo(n, qint64(sepa));
}

void BM_Transferencias(benchmark::State &state) {
  const std::optional<DbEngine> engine = engineOf(state);
  if (!engine)
    return;
  // Declared before the connection, so on any return the connection is closed before the folder
  // holding the files is removed.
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
  // Each round's transfer takes the next number, 1, 2, 3 and so on, through a reference to this
  // counter, which therefore has to outlive p. The confirmation always answers yes, so nothing
  // waits for a user.
  int numero = 0;
  TB::Perguntas p;
  p.confirma = [] { return true; };
  p.numeroNovo = [&numero] { return ++numero; };
  // The yardsticks' tables: copies of the transfer's own, written by the library.
  const TableDef detalheLib =
      EscritaBiblioteca::copia(QStringLiteral("ExportDetail"), QStringLiteral("_lib"), true, erro);
  const TableDef mestreLib =
      EscritaBiblioteca::copia(QStringLiteral("ExportMaster"), QStringLiteral("_lib"), true, erro);
  // The tables are made once, before any round, so their creation is in no measurement. The
  // register's yardstick empties them after each round.
  if (!EscritaBiblioteca::cria(*cn, detalheLib, erro) || !EscritaBiblioteca::cria(*cn, mestreLib, erro)) {
    state.SkipWithError(erro.toUtf8().constData());
    return;
  }
  const EscritaBiblioteca::Ligacao lib = EscritaBiblioteca::ligacao(*cn);
  // An unset, unreadable, zero or negative QV_BENCH_VOLTAS gives six rounds.
  const int voltas = qMax(
      1, qEnvironmentVariableIntValue("QV_BENCH_VOLTAS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_VOLTAS") : 6);
  std::vector<qint64> registos, registosLib, ps2s, ps2sLib, sepas;
  QElapsedTimer t;
  for (auto _ : state) {
    // Rounds alternating the program and the library, their medians compared: the machine may be shared.
    for (int volta = 0; volta < voltas; ++volta) {
      int num = 0;
      t.restart();
      const bool registou = TB::Regista(ctx, l, p, num, erro);
      registos.push_back(t.nsecsElapsed());
      if (!registou) {
        state.SkipWithError(erro.toUtf8().constData());
        return;
      }
      const QString ps2 = pasta.filePath(QStringLiteral("t.PS2")), sepa = pasta.filePath(QStringLiteral("t.xml"));
      t.restart();
      const bool escreveu = FicheiroPS2::EscreveTransferencia(ctx, num, FicheiroPS2::Layout::Standard, ps2, erro);
      ps2s.push_back(t.nsecsElapsed());
      t.restart();
      // The conversion is tried only if the PS2 file was written, so the single check below covers
      // both steps. A time pushed for a failed step does no harm, since the benchmark then ends
      // before any median is taken.
      const bool converteu =
          escreveu && ConversorSEPA::Converte(ctx, num, QDateTime(ctx.hoje, QTime(9, 0)), sepa, erro);
      sepas.push_back(t.nsecsElapsed());
      if (!converteu) {
        state.SkipWithError(erro.toUtf8().constData());
        return;
      }

      // The PS2 file's yardstick.
      if (!copiaPS2PelaBiblioteca(state, lib, pasta, ps2, num, n, erro, t, ps2sLib))
        return;
      // Cancelling comes after the PS2 yardstick, which reads this transfer's lines, and before
      // the register's, which needs every slip unmarked again. It is not timed.
      if (!TB::Anula(ctx, num, erro)) {
        state.SkipWithError(erro.toUtf8().constData());
        return;
      }

      // The register's yardstick.
      if (!registaPelaBiblioteca(state, *cn, lib, detalheLib, mestreLib, conta, n, erro, t, registosLib))
        return;
    }
  }
  imprimeMedianas(state, motor, n, voltas, registos, registosLib, ps2s, ps2sLib, sepas);
}

// One iteration for each engine argument, because the repetition is done by the rounds inside the
// loop.
BENCHMARK(BM_Transferencias)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The application object exists before any benchmark runs and outlives them all. Initialize takes
// the benchmark library's own flags out of argv. The exit code is 0 even when a benchmark was
// skipped with an error, so a script has to read the output.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
