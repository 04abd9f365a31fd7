// The program killed in the middle of an update step, on both engines: this
// test program runs itself again to start step 61 on the same database, with
// a statement that takes long before the step's end, and kills that process
// while the step runs. The database is as before the step, the step is still
// needed, and it runs whole afterwards (no lock was left behind).
#include "dbupdate/ListaPassos.h"
#include "dbupdate/MotorActualizacao.h"

#include "platform/db/DbConnection.h"
#include "platform/testsupport/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

const char *kBase = "QV_INTERRUPCAO_BASE";
const char *kMotor = "QV_INTERRUPCAO_MOTOR";
const char *kMarca = "QV_INTERRUPCAO_MARCA";

PassoActualizacao passoLongo(DbEngine motor) {
  PassoActualizacao p;
  for (const PassoActualizacao &x : PassosActualizacao::de(DatabaseKind::CompanyYear))
    if (x.indice == 61)
      p = x;
  p.operacoes.data(motor == DbEngine::PostgreSQL
                       ? QStringLiteral("SELECT pg_sleep(8)")
                       : QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                                        "2000000000) SELECT COUNT(*) FROM c"));
  return p;
}

// The process this test kills: only when the parent asks for it.
TEST(InterrupcaoPassoFilho, RunsTheLongStep) {
  if (qEnvironmentVariableIsEmpty(kBase))
    GTEST_SKIP() << "run by InterrupcaoPassoTest only";
  const DbEngine motor = DbEngine(qEnvironmentVariableIntValue(kMotor));
  QString erro;
  auto c = DbConnection::open(qEnvironmentVariable(kBase), DbTimeouts{45, 0}, &erro);
  ASSERT_TRUE(c) << erro.toStdString();
  QFile marca(qEnvironmentVariable(kMarca));
  ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
  marca.close();
  MotorActualizacao::executa(*c, SchemaCatalogue::of(DatabaseKind::CompanyYear), passoLongo(motor));
  ADD_FAILURE() << "the step ended before it was killed";
}

class InterrupcaoPassoTest : public DbTest {};

TEST_P(InterrupcaoPassoTest, AStepKilledHalfWayLeavesTheDatabaseAsBefore) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QString erro;
  ASSERT_TRUE(cat.createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  for (const char *t : {"FCT_Detail", "FCT_Master", "FCT_Cfg"})
    ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE ") + QLatin1String(t)));
  ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN ExcluirFCTPessoa")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")));
  conn.reset(); // the child must find the database free

  QTemporaryDir pasta;
  const QString marca = pasta.filePath(QStringLiteral("a_correr"));
  QProcess filho;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kBase), testdb::connectionString(engine(), dbName));
  env.insert(QString::fromLatin1(kMotor), QString::number(int(engine())));
  env.insert(QString::fromLatin1(kMarca), marca);
  // The child runs its one case, whichever shard of the program this one is.
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  filho.setProcessEnvironment(env);
  filho.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=InterrupcaoPassoFilho.RunsTheLongStep")});
  ASSERT_TRUE(filho.waitForStarted(10000));
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(marca) && t.elapsed() < 20000 && filho.state() == QProcess::Running)
    QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(marca)) << filho.readAllStandardOutput().toStdString();
  QThread::msleep(1500); // well inside the step's long statement
  ASSERT_EQ(filho.state(), QProcess::Running) << filho.readAll().toStdString();
  filho.kill();
  ASSERT_TRUE(filho.waitForFinished(10000));

  conn = DbConnection::open(testdb::connectionString(engine(), dbName), DbTimeouts{45, 45}, &erro);
  ASSERT_TRUE(conn) << erro.toStdString();
  PassoActualizacao p61 = passoLongo(engine());
  const auto s = MotorActualizacao::sonda(*conn, cat, p61);
  EXPECT_EQ(s.estado, MotorActualizacao::Estado::Necessario);
  EXPECT_EQ(s.falta.size(), 4) << s.falta.join(',').toStdString();
  EXPECT_FALSE(conn->tableExists(QStringLiteral("FCT_Cfg")));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario")).toString(), QStringLiteral("Ana"));
  for (const PassoActualizacao &x : PassosActualizacao::de(DatabaseKind::CompanyYear))
    if (x.indice == 61) {
      const auto r = MotorActualizacao::executa(*conn, cat, x);
      EXPECT_TRUE(r.ok) << r.erro.toStdString();
    }
  EXPECT_TRUE(conn->tableExists(QStringLiteral("FCT_Cfg")));
}

QV_INSTANTIATE_DB_TEST(InterrupcaoPassoTest);

} // namespace
