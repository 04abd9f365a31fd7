// Two workstations and a killed workstation against one period. Each
// workstation is this test executable run again as a separate process (the
// disabled test ConcorrenciaRecibosPosto.DISABLED_Posto), with its own
// connection to the test's database, as a second office computer has.
#include "EmpresaTeste.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr int kPeriodo = 3;
// Slip numbers given out before the runs, which a failed run must leave.
constexpr int kUltimoRecibo = 41;

// One line of the workstation's protocol on its standard output.
void diz(const QString &linha) {
  std::printf("POSTO %s\n", qPrintable(linha));
  std::fflush(stdout);
}

// A workstation started by the test: it reads its connection and what to do
// from its environment, says PRONTO when connected, waits for a line on its
// standard input, runs Generate on the period and says how it ended. As soon
// as slips of the period are written and the run is not at its end, inside
// its transaction, it says A_ESCREVER and then, in mode "parar", stops for
// good (the test kills it) or, in mode "segurar", waits for another line
// before it goes on.
TEST(ConcorrenciaRecibosPosto, DISABLED_Posto) {
  const QString conexao = qEnvironmentVariable("QV_POSTO_CONEXAO");
  if (conexao.isEmpty())
    GTEST_SKIP() << "só corre como posto de um teste de concorrência";
  const QString modo = qEnvironmentVariable("QV_POSTO_MODO");
  QString erro;
  auto cn = DbConnection::open(conexao, {}, &erro);
  ASSERT_TRUE(cn) << erro.toStdString();
  PayrollSchema::registerSchema();
  PayrollContext ctx;
  EmpresaTeste::contexto(ctx, *cn, conexao);
  clsPeriodo periodo{Relogio::sistema()};
  periodo.setAdoCn(cn.get());
  ASSERT_TRUE(periodo.LoadPeriodo(kPeriodo));
  clsDadosGerarRecibos opcoes;
  opcoes.LimpaDadosGerar(periodo.DataFinal());
  ExecucaoRecibos execucao(ctx);
  bool parado = false;
  if (modo == QLatin1String("parar") || modo == QLatin1String("segurar"))
    execucao.setProgresso([&](int feitos, int total, const QString &) {
      if (parado || feitos % 16 != 0 || feitos >= total)
        return;
      const QVariant escrito =
          cn->scalar(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumPeriodo = ? LIMIT 1"), {kPeriodo});
      if (!escrito.isValid())
        return;
      parado = true;
      diz(QStringLiteral("A_ESCREVER %1 %2").arg(feitos).arg(total));
      if (modo == QLatin1String("segurar")) {
        std::string continua;
        std::getline(std::cin, continua);
        return;
      }
      for (;;)
        QThread::sleep(1);
    });
  if (cn->engine() == DbEngine::PostgreSQL)
    diz(QStringLiteral("PID %1").arg(cn->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt()));
  diz(QStringLiteral("PRONTO"));
  std::string vai;
  std::getline(std::cin, vai);
  const ResultadoExecucao r = execucao.gerar(UtilizadorTeste::comRecibos(), periodo, opcoes, false);
  diz(QStringLiteral("FIM %1 %2 %3").arg(int(r.ok)).arg(int(r.vazio)).arg(r.recibos));
  diz(QStringLiteral("MENSAGEM ") + QString(r.mensagem).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// A workstation process and what it said.
class Posto {
public:
  Posto(const QString &conexao, const QString &modo) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The workstation runs its one test whichever part of the suite this
    // process runs: GoogleTest's shard, filter, order and output settings
    // stay with the parent.
    for (const QString &nome : env.keys())
      if (nome.startsWith(QLatin1String("GTEST_")))
        env.remove(nome);
    env.insert(QStringLiteral("QV_POSTO_CONEXAO"), conexao);
    env.insert(QStringLiteral("QV_POSTO_MODO"), modo);
    p_.setProcessEnvironment(env);
    p_.setProcessChannelMode(QProcess::SeparateChannels);
    p_.start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"),
              QStringLiteral("--gtest_filter=ConcorrenciaRecibosPosto.DISABLED_Posto")});
  }
  ~Posto() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished(10000);
    }
  }
  // Waits for a line starting with `palavra` (after "POSTO "); its rest, or
  // nothing when the process ended or the time ran out.
  std::optional<QString> espera(const QString &palavra, int ms = 120000) {
    QElapsedTimer t;
    t.start();
    for (;;) {
      while (p_.canReadLine()) {
        const QString linha = QString::fromUtf8(p_.readLine()).trimmed();
        saida_ << linha;
        const QString prefixo = QStringLiteral("POSTO ") + palavra;
        if (linha.startsWith(prefixo))
          return linha.mid(prefixo.size()).trimmed();
      }
      if (t.elapsed() > ms || p_.state() == QProcess::NotRunning)
        return std::nullopt;
      p_.waitForReadyRead(100);
    }
  }
  void vai() {
    p_.write("\n");
    p_.waitForBytesWritten(5000);
  }
  void mata() {
    ::kill(pid_t(p_.processId()), SIGKILL);
    p_.waitForFinished(30000);
  }
  bool termina(int ms = 300000) { return p_.waitForFinished(ms); }
  QString saida() {
    saida_ << QString::fromUtf8(p_.readAllStandardOutput()) << QString::fromUtf8(p_.readAllStandardError());
    return saida_.join(QLatin1Char('\n'));
  }

private:
  QProcess p_;
  QStringList saida_;
};

struct Fim {
  bool ok = false, vazio = false;
  int recibos = 0;
  QString mensagem;
};

class ConcorrenciaRecibosTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    PayrollSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    conexao = testdb::connectionString(engine(), dbName);
    EmpresaTeste::contexto(ctx, *conn, conexao);
  }

  void empresa(int funcionarios) {
    EmpresaTeste::Opcoes o;
    o.funcionarios = funcionarios;
    o.periodo = kPeriodo;
    QString erro;
    ASSERT_TRUE(EmpresaTeste::preenche(*conn, o, e, erro)) << erro.toStdString();
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo}));
  }

  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = conn->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }

  static Fim fimDe(Posto &p) {
    Fim f;
    const auto fim = p.espera(QStringLiteral("FIM"));
    EXPECT_TRUE(fim) << p.saida().toStdString();
    if (!fim)
      return f;
    const QStringList v = fim->split(QLatin1Char(' '));
    f.ok = v.value(0) == QLatin1String("1");
    f.vazio = v.value(1) == QLatin1String("1");
    f.recibos = v.value(2).toInt();
    f.mensagem = p.espera(QStringLiteral("MENSAGEM"), 10000).value_or(QString());
    return f;
  }

  // No employee holds two normal slips of the period, the numbers are unique
  // and follow the counter, and everyone due a slip has exactly one.
  void umReciboPorFuncionario() {
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM (SELECT IdPessoa FROM Recibos WHERE NumPeriodo = ? AND "
                                   "TipoRecibo = 0 GROUP BY IdPessoa HAVING COUNT(*) > 1) d"),
                    {kPeriodo}),
              0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ? AND TipoRecibo = 0"), {kPeriodo}),
              e.comRecibo);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT NumRecibo) FROM Recibos")), e.comRecibo);
    EXPECT_EQ(conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos")), kUltimoRecibo + 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(NumRecibo) FROM Recibos")), kUltimoRecibo + e.comRecibo);
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")),
              kUltimoRecibo + e.comRecibo);
  }

  QString conexao;
  PayrollContext ctx;
  EmpresaTeste::Empresa e;
};

TEST_P(ConcorrenciaRecibosTest, TwoWorkstationsGeneratingOnePeriodGiveEachEmployeeOneSlip) {
  empresa(2000);
  if (HasFatalFailure())
    return;
  Posto a(conexao, QStringLiteral("gerar")), b(conexao, QStringLiteral("gerar"));
  ASSERT_TRUE(a.espera(QStringLiteral("PRONTO"))) << a.saida().toStdString();
  ASSERT_TRUE(b.espera(QStringLiteral("PRONTO"))) << b.saida().toStdString();
  a.vai();
  b.vai();
  const Fim fa = fimDe(a), fb = fimDe(b);
  ASSERT_TRUE(a.termina() && b.termina());
  // One run made every slip; the other waited and found nobody left, or was
  // refused with a message.
  const bool aGanhou = fa.ok && fa.recibos == e.comRecibo;
  const bool bGanhou = fb.ok && fb.recibos == e.comRecibo;
  EXPECT_NE(aGanhou, bGanhou) << fa.mensagem.toStdString() << " / " << fb.mensagem.toStdString();
  const Fim &outro = aGanhou ? fb : fa;
  EXPECT_EQ(outro.recibos, 0);
  EXPECT_TRUE((outro.ok && outro.vazio) || (!outro.ok && !outro.mensagem.isEmpty())) << outro.mensagem.toStdString();
  umReciboPorFuncionario();
}

// The first workstation holds the period in the middle of its run; the
// second, started then, neither writes nor ends while it is held, and once the
// first has kept its slips it finds nobody left (or is refused with a message).
TEST_P(ConcorrenciaRecibosTest, ASecondWorkstationWaitsWhileTheFirstHoldsThePeriod) {
  empresa(400);
  if (HasFatalFailure())
    return;
  Posto a(conexao, QStringLiteral("segurar")), b(conexao, QStringLiteral("gerar"));
  ASSERT_TRUE(a.espera(QStringLiteral("PRONTO"))) << a.saida().toStdString();
  ASSERT_TRUE(b.espera(QStringLiteral("PRONTO"))) << b.saida().toStdString();
  a.vai();
  ASSERT_TRUE(a.espera(QStringLiteral("A_ESCREVER")))
      << "the run was not held while writing: " << a.saida().toStdString();
  b.vai();
  // Held: the second has not ended, and nothing of either is visible.
  EXPECT_FALSE(b.espera(QStringLiteral("FIM"), 2000)) << b.saida().toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos")), 0);
  a.vai();
  const Fim fa = fimDe(a), fb = fimDe(b);
  ASSERT_TRUE(a.termina() && b.termina());
  EXPECT_TRUE(fa.ok) << fa.mensagem.toStdString();
  EXPECT_EQ(fa.recibos, e.comRecibo);
  EXPECT_EQ(fb.recibos, 0);
  EXPECT_TRUE((fb.ok && fb.vazio) || (!fb.ok && fb.mensagem.contains(QStringLiteral("noutro posto"))))
      << fb.mensagem.toStdString();
  umReciboPorFuncionario();
}

TEST_P(ConcorrenciaRecibosTest, AWorkstationKilledInTheMiddleOfARunLeavesThePeriodAsItWas) {
  empresa(3000);
  if (HasFatalFailure())
    return;
  Posto p(conexao, QStringLiteral("parar"));
  const std::optional<QString> pid =
      engine() == DbEngine::PostgreSQL ? p.espera(QStringLiteral("PID")) : std::optional<QString>(QString());
  ASSERT_TRUE(pid && p.espera(QStringLiteral("PRONTO"))) << p.saida().toStdString();
  p.vai();
  ASSERT_TRUE(p.espera(QStringLiteral("A_ESCREVER")))
      << "the run was not stopped while writing: " << p.saida().toStdString();
  p.mata();
  // The server ends the killed workstation's session when it notices the
  // connection is gone; its transaction is rolled back with it.
  if (engine() == DbEngine::PostgreSQL) {
    QElapsedTimer t;
    t.start();
    while (conta(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid->toInt()}) > 0 &&
           t.elapsed() < 30000)
      QThread::msleep(50);
  }
  for (const char *tabela :
       {"Recibos", "RecibosReclass", "HorasRecibo", "RemReciboRecl", "LinhasRecibos", "ResumoRecibo"})
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo);

  // The period is free again: the next run gives the same numbers.
  clsPeriodo periodo{Relogio::sistema()};
  periodo.setAdoCn(conn.get());
  ASSERT_TRUE(periodo.LoadPeriodo(kPeriodo));
  clsDadosGerarRecibos opcoes;
  opcoes.LimpaDadosGerar(periodo.DataFinal());
  ExecucaoRecibos execucao(ctx);
  const ResultadoExecucao r = execucao.gerar(UtilizadorTeste::comRecibos(), periodo, opcoes, false);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, e.comRecibo);
  umReciboPorFuncionario();
}

QV_INSTANTIATE_DB_TEST(ConcorrenciaRecibosTest);

} // namespace
