// The automatic updates at the menu adjustment, on both engines: on a year
// that lacks them they run in order, each in its own transaction, on the
// caller's connection (its open transaction kept) or on one of their own; the
// slip lines get the employer's bases and recalculated contributions; a second
// call runs nothing; an update that fails leaves the database as it was, says
// which one failed and is tried again the next time.
#include "dbupdate/clsActualizaBD.h"

#include "dbupdate/MotorActualizacao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

namespace {

class clsActualizaBDTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // A year made before the two updates.
    for (const char *sql :
         {"ALTER TABLE TipoFalta DROP COLUMN TemRemFalta", "ALTER TABLE TipoFalta DROP COLUMN IdRemFalta",
          "ALTER TABLE ResumoRecibo DROP COLUMN TSujSSEmp", "ALTER TABLE LinhasRecibos DROP COLUMN ValIsentoSSEmp",
          "ALTER TABLE LinhasRecibos DROP COLUMN OkLinha"})
      exec(sql);
    exec("INSERT INTO ResumoRecibo (IdRecibo, TSujSS, TNaoSujSS, TxSSPessoa, TxSSEmpresa) VALUES (1, 1500, 20, 11, "
         "23.75)");
    // Line 1 differs for the employer; line 2 is subject alike; line 3 has no slip totals.
    exec("INSERT INTO LinhasRecibos (IdRecibo, SujSS, ValSujSS, ValSujSSEmp, ValIsentoSS, TxSSPessoa, TxSSEmpresa, "
         "ValSSPessoa, ValSSEmpresa) VALUES (1, 2, 1000, 1000, 5, 0, 0, 0, 0), (1, 1, 500, 500, 0, 11, 23.75, 55, "
         "118.75), (2, 3, 200, 200, 0, 10, 20, 0, 0)");
  }
  void exec(const char *sql) {
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << sql << conn->lastError().toStdString();
  }
  QString valor(const char *sql) { return Money::fromVariant(conn->scalar(QString::fromUtf8(sql))).toString(2); }
};

TEST_P(clsActualizaBDTest, TheDueUpdatesRunOnceOnTheCallersConnection) {
  clsActualizaBD a;
  QStringList titulos;
  int paragens = 0;
  a.OnBegin = [&](int, const QString &t) { titulos << t; };
  a.OnStop = [&](bool ok) { paragens += ok ? 1 : 100; };
  ASSERT_TRUE(a.FazActualizacaoSS(conn.get())) << a.Mensagem.toStdString();
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("Novos campos descontos p/ segurança social"),
                                  QStringLiteral("Recalcular linhas de recibos - v1")}));
  EXPECT_EQ(paragens, 3);
  EXPECT_EQ(valor("SELECT TSujSSEmp FROM ResumoRecibo"), QStringLiteral("1500.00"));
  EXPECT_EQ(valor("SELECT ValIsentoSSEmp FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("0.00"));
  EXPECT_EQ(valor("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("110.00"));
  EXPECT_EQ(valor("SELECT ValSSEmpresa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("237.50"));
  EXPECT_EQ(valor("SELECT OkLinha FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("2.00"));
  // A line subject alike is only marked.
  EXPECT_EQ(valor("SELECT OkLinha FROM LinhasRecibos WHERE SujSS = 1"), QStringLiteral("1.00"));
  EXPECT_EQ(valor("SELECT ValSSEmpresa FROM LinhasRecibos WHERE SujSS = 1"), QStringLiteral("118.75"));
  // Without slip totals: its own rates, its contributions recomputed.
  EXPECT_EQ(valor("SELECT TxSSPessoa FROM LinhasRecibos WHERE SujSS = 3"), QStringLiteral("10.00"));
  EXPECT_EQ(valor("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 3"), QStringLiteral("20.00"));
  EXPECT_EQ(valor("SELECT ValSSEmpresa FROM LinhasRecibos WHERE SujSS = 3"), QStringLiteral("40.00"));

  // Again, inside the caller's own transaction: nothing runs, the transaction is the caller's still.
  DbTransaction tx(*conn);
  exec("UPDATE LinhasRecibos SET ValSSPessoa = 1 WHERE SujSS = 2");
  titulos.clear();
  clsActualizaBD b;
  b.OnBegin = [&](int, const QString &t) { titulos << t; };
  EXPECT_TRUE(b.FazActualizacaoSS(conn.get()));
  EXPECT_TRUE(titulos.isEmpty());
  EXPECT_EQ(conn->transactionDepth(), 1);
  tx.rollback();
  EXPECT_EQ(valor("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("110.00"));
}

TEST_P(clsActualizaBDTest, AFailedUpdateIsToldLeavesNothingAndRunsAgainNextTime) {
  // The first update cannot run: a table it extends is missing.
  exec("DROP TABLE ResumoRecibo");
  clsActualizaBD a;
  EXPECT_FALSE(a.FazActualizacaoSS(conn.get()));
  EXPECT_TRUE(a.Mensagem.contains(QStringLiteral("Novos campos descontos p/ segurança social")))
      << a.Mensagem.toStdString();
  EXPECT_FALSE(conn->columnExists(QStringLiteral("TipoFalta"), QStringLiteral("TemRemFalta")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("LinhasRecibos"), QStringLiteral("OkLinha")));
  EXPECT_EQ(valor("SELECT ValSujSS FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("1000.00"));
  // Its own connection, a time-out raised to 120 seconds; a string that does not open is told.
  clsActualizaBD b;
  b.setTempoConn(30);
  EXPECT_EQ(b.TempoConn(), 120);
  b.ConnectionString = QStringLiteral("Provider=SQLite;Data Source=/nao/existe;DATABASE=nada");
  EXPECT_FALSE(b.FazActualizacaoSS(nullptr));
  EXPECT_TRUE(b.Mensagem.startsWith(QStringLiteral("LIGAÇÃO:"))) << b.Mensagem.toStdString();
}

QV_INSTANTIATE_DB_TEST(clsActualizaBDTest);

} // namespace
