// A run's slips taken a block of employees (and of slips) at a time write the
// very rows, keys included, that the run writes in one block: two copies of
// the same company, one run in one block, the other in many, compared table
// by table in the order of their keys, on both engines.
#include "EmpresaTeste.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/GeracaoRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr int kPeriodo = 3;

// Every table a run writes or changes, with the column its rows are ordered by.
const std::pair<const char *, const char *> kTabelas[] = {
    {"RecibosReclass", "IdReciboReclass"},
    {"Recibos", "IdRecibo"},
    {"HorasRecibo", "IdHorasRecibo"},
    {"RemReciboRecl", "IdRemRecRecl"},
    {"LinhasRecibos", "IdLinhaRecibo"},
    {"ResumoRecibo", "IdRecibo"},
    {"Premio", "IdPremio"},
    {"PremioLin", "IdLinPR"},
    {"ConfigBase", "IdConf"},
};

// Every row of those tables, every column as the database gives it, keys
// included.
QStringList linhas(DbConnection &c) {
  QStringList l;
  for (const auto &[tabela, chave] : kTabelas) {
    QSqlQuery q;
    EXPECT_TRUE(
        c.query(q, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(tabela), QLatin1String(chave))))
        << c.lastError().toStdString();
    while (q.next()) {
      const QSqlRecord r = q.record();
      QStringList campos{QLatin1String(tabela)};
      for (int i = 0; i < r.count(); ++i)
        campos << r.fieldName(i).toLower() + QLatin1Char('=') +
                      (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
      l << campos.join(QLatin1Char('|'));
    }
  }
  return l;
}

// One copy of the test company in a database of its own.
struct Copia {
  std::unique_ptr<DbConnection> c;
  QString nome;
  PayrollContext ctx;
  clsPeriodo periodo{testdb::relogio()};
  EmpresaTeste::Empresa e;

  ~Copia() {
    c.reset();
    if (!nome.isEmpty())
      testdb::dropDatabase(motor, nome);
  }
  DbEngine motor = DbEngine::SQLite;

  void abre(DbEngine m, int funcionarios) {
    motor = m;
    c = testdb::openFresh(m, &nome);
    ASSERT_TRUE(c);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, testdb::relogio()))
        << erro.toStdString();
    EmpresaTeste::contexto(ctx, *c, testdb::connectionString(m, nome));
    EmpresaTeste::Opcoes o;
    o.funcionarios = funcionarios;
    o.periodo = kPeriodo;
    ASSERT_TRUE(EmpresaTeste::preenche(*c, o, e, erro)) << erro.toStdString();
    periodo.setAdoCn(c.get());
    ASSERT_TRUE(periodo.LoadPeriodo(kPeriodo));
  }
  // Generate (processing in the same run when `processando`), or Redo.
  ResultadoExecucao corre(bool refazendo, bool processando, ExecucaoRecibos::Progresso progresso = {}) {
    clsProcessaRecibo processa(ctx);
    ExecucaoRecibos x(ctx);
    x.setProgresso(std::move(progresso));
    if (processando)
      x.setProcessamento(&processa);
    if (refazendo) {
      clsDadosRefazerRecibos r;
      r.LimpaDadosRefazer(periodo.DataFinal());
      r.bPessoaAll = r.bRecibosAll = true;
      return x.refazer(UtilizadorTeste::comRecibos(), periodo, r, false);
    }
    clsDadosGerarRecibos g;
    g.LimpaDadosGerar(periodo.DataFinal());
    return x.gerar(UtilizadorTeste::comRecibos(), periodo, g, false);
  }
  bool processaPeriodo(QString &erro) {
    clsProcessaRecibo processa(ctx);
    const bool ok = processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), short(kPeriodo));
    erro = processa.MsgErro();
    return ok;
  }
};

class ExecucaoEmBlocosTest : public DbTest {};

// Slips of several groups (their ids given group by group, so that a block
// of employees holds slips far apart in the ids) generated and processed in
// the run, then redone and processed apart: in blocks of 16 as in one.
TEST_P(ExecucaoEmBlocosTest, ABlockWiseRunWritesWhatAOneBlockRunWrites) {
  // Steps of 16, and of 100 (past the size from which a step's rows are read by a range of ids).
  Copia umBloco, blocos, cem;
  umBloco.abre(engine(), 300);
  blocos.abre(engine(), 300);
  cem.abre(engine(), 300);
  if (HasFatalFailure())
    return;
  ASSERT_EQ(linhas(*umBloco.c), linhas(*blocos.c));
  auto emBlocos = [&](Copia &k, int porBloco, auto passo) {
    const GeracaoRecibos::PassoDeRecibos p(porBloco);
    passo(k);
  };
  const int todos = 1 << 30;
  auto geraEProcessa = [](Copia &k) {
    const ResultadoExecucao r = k.corre(false, true);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.processados, k.e.comRecibo);
  };
  emBlocos(umBloco, todos, geraEProcessa);
  emBlocos(blocos, 16, geraEProcessa);
  emBlocos(cem, 100, geraEProcessa);
  ASSERT_GT(umBloco.e.comRecibo, 10 * 16);
  // Several groups, their slips interleaved in the employees' order.
  QSqlQuery q;
  ASSERT_TRUE(umBloco.c->query(q, QStringLiteral("SELECT COUNT(*) FROM Recibos A JOIN Recibos B ON "
                                                 "B.IdRecibo > A.IdRecibo AND B.NumRecibo < A.NumRecibo")));
  ASSERT_TRUE(q.next());
  EXPECT_GT(q.value(0).toInt(), 0);
  q.finish();
  const QStringList gerados = linhas(*umBloco.c);
  EXPECT_EQ(linhas(*blocos.c), gerados);
  EXPECT_EQ(linhas(*cem.c), gerados);

  auto refazEProcessaAParte = [](Copia &k) {
    const ResultadoExecucao r = k.corre(true, false);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    QString erro;
    ASSERT_TRUE(k.processaPeriodo(erro)) << erro.toStdString();
  };
  emBlocos(umBloco, todos, refazEProcessaAParte);
  emBlocos(blocos, 16, refazEProcessaAParte);
  emBlocos(cem, 100, refazEProcessaAParte);
  const QStringList refeitos = linhas(*umBloco.c);
  EXPECT_NE(refeitos, gerados);
  EXPECT_EQ(linhas(*blocos.c), refeitos);
  EXPECT_EQ(linhas(*cem.c), refeitos);
}

// On PostgreSQL a run's transaction does not keep other workstations out, as
// SQLite's does: an employee changed there after a large run read his row for
// his slip's header, before it reads it again for the slip's lines, stops the
// run naming him, and nothing of it is written.
TEST_P(ExecucaoEmBlocosTest, AnEmployeeChangedAtAnotherWorkstationDuringARunStopsIt) {
  if (engine() != DbEngine::PostgreSQL)
    GTEST_SKIP() << "SQLite's run keeps every other writer out";
  Copia k;
  k.abre(engine(), 300);
  if (HasFatalFailure())
    return;
  const QStringList antes = linhas(*k.c);
  QString erro;
  std::unique_ptr<DbConnection> outro = DbConnection::open(testdb::connectionString(engine(), k.nome), {}, &erro);
  ASSERT_TRUE(outro) << erro.toStdString();
  ASSERT_TRUE(outro->exec(QStringLiteral("SET lock_timeout = '5s'"))) << outro->lastError().toStdString();
  bool mudou = false;
  // The first slip's lines on their way: every header is written, the first step read twice.
  const auto outroPosto = [&](int feitos, int, const QString &) {
    if (feitos > 0 && !mudou)
      mudou = outro->exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = NomePessoa || ' (outro posto)'"));
  };
  ResultadoExecucao r;
  {
    const GeracaoRecibos::PassoDeRecibos p(16);
    r = k.corre(false, false, outroPosto);
  }
  EXPECT_TRUE(mudou) << outro->lastError().toStdString();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.mensagem, QStringLiteral("Os dados do funcionário foram alterados noutro posto durante a geração dos "
                                       "recibos: gere-os de novo."));
  EXPECT_EQ(linhas(*k.c), antes);
}

// With QV_LINHAS_EXECUCAO naming a file: a company of QV_LINHAS_FUNCIONARIOS
// employees generated and processed in the run, then redone and processed
// apart, every row written to the file (engine by engine), for comparing the
// rows two builds write.
TEST_P(ExecucaoEmBlocosTest, RowsOfALargeRunWrittenOutWhenAsked) {
  const QString ficheiro = qEnvironmentVariable("QV_LINHAS_EXECUCAO");
  if (ficheiro.isEmpty())
    GTEST_SKIP() << "QV_LINHAS_EXECUCAO not set";
  const int n = qEnvironmentVariableIntValue("QV_LINHAS_FUNCIONARIOS");
  Copia k;
  k.abre(engine(), n > 0 ? n : 30000);
  if (HasFatalFailure())
    return;
  ResultadoExecucao r = k.corre(false, true);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  const QStringList gerados = linhas(*k.c);
  r = k.corre(true, false);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  QString erro;
  ASSERT_TRUE(k.processaPeriodo(erro)) << erro.toStdString();
  QFile f(ficheiro + QLatin1Char('.') + testdb::engineName(engine()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write((gerados + QStringList{QStringLiteral("--")} + linhas(*k.c)).join(QLatin1Char('\n')).toUtf8());
}

QV_INSTANTIATE_DB_TEST(ExecucaoEmBlocosTest);

} // namespace
