// The alert check on both engines: the alert listings open to the user are
// counted by their queries on the listings' read-only road; those whose
// comparison holds are raised with their count, one that is not a query or
// fails is told and never raised, one not granted is never run, and no alert
// writes anything.
#include "custom/Cls06Alertas.h"
#include "listings/ListingsSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

class Alertas : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    ListingsSchema::registerSchema();
    for (const char *t : {"Listagens", "UserLista"}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(
          *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
          << erro.toStdString();
    }
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Func (Id INTEGER, NISS VARCHAR(11), X INTEGER)")));
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO Func VALUES (1, NULL, 0), (2, '12345678901', 0), (3, NULL, 0)")));
  }
  void alerta(int numero, const QString &sql, int tipo, int resultado, int todos, int operacao = 1) {
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, AlertaListagem, "
                                          "TodosListagem, SQLListagem, TipoResListagem, ResultListagem, MsgListagem, "
                                          "OperacaoListagem) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                           {numero, QStringLiteral("Alerta %1").arg(numero), todos, sql, tipo, resultado,
                            QStringLiteral("Mensagem %1").arg(numero), operacao}))
        << conn->lastError().toStdString();
  }
};

TEST_P(Alertas, RaisedAlertsCarryTheirCountAndFailingOnesAreToldNotRaised) {
  alerta(10, QStringLiteral("SELECT Id FROM Func WHERE NISS IS NULL"), 2, 0, 1);
  alerta(20, QStringLiteral("SELECT Id FROM Func WHERE NISS IS NULL"), 2, 0, 0); // not granted to RUI
  alerta(30, QStringLiteral("UPDATE Func SET X = 1"), 6, 0, 0);                  // granted, but a command
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO UserLista (NumListagem, CodUser) VALUES (30, 'RUI')")));
  alerta(40, QStringLiteral("SELECT * FROM TabelaQueNaoExiste"), 6, 0, 1);
  alerta(50, QStringLiteral("SELECT Id FROM Func"), 9, 0, 1, 0); // a code outside the comparisons: raised
  alerta(60, QStringLiteral("SELECT Id FROM Func"), 1, 3, 1);    // 3 rows, "Diferente de" 3: not raised
  const QString cadeia = testdb::connectionString(engine(), dbName);
  Cls06Alertas a;
  a.setLigacoes(cadeia, cadeia);
  ContextoSqlListagem ctx;
  ctx.utilizador = QStringLiteral("RUI");
  a.setContexto(ctx);
  int comecos = 0, passos = 0;
  QObject::connect(&a, &Cls06Alertas::OnBegin, [&](int n) { comecos += n; });
  QObject::connect(&a, &Cls06Alertas::OnExecute, [&] { ++passos; });
  ASSERT_TRUE(a.Verificar(0, QStringLiteral("RUI"), QDate(2031, 2, 28))) << a.Mensagem().toStdString();
  EXPECT_EQ(comecos, 5);
  EXPECT_EQ(passos, 5);
  ASSERT_EQ(a.NumeroAlertas(), 2);
  EXPECT_EQ(a.AlertaNumero(1), 10);
  EXPECT_EQ(a.Alerta_(1).contagem, 2);
  EXPECT_EQ(a.AlertaMsg(1), QStringLiteral("Mensagem 10"));
  EXPECT_EQ(a.AlertaTipo(1), 1);
  EXPECT_EQ(a.AlertaNumero(2), 50);
  EXPECT_EQ(a.AlertaTipo(2), 0);
  ASSERT_EQ(a.Falhas().size(), 2);
  EXPECT_EQ(a.Falhas()[0].numero, 30);
  EXPECT_TRUE(a.Falhas()[0].mensagem.startsWith(QStringLiteral("Falha ao verificar o Alerta!")));
  EXPECT_EQ(a.Falhas()[1].numero, 40);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT SUM(X) FROM Func")).toInt(), 0) << "no alert writes";
  // Both databases: the main one's alerts first, then the year's; one database named twice is examined twice.
  ASSERT_TRUE(a.Verificar(2, QStringLiteral("RUI"), QDate(2031, 2, 28)));
  ASSERT_EQ(a.NumeroAlertas(), 4);
  EXPECT_EQ(a.AlertaUso(1), 0);
  EXPECT_EQ(a.AlertaUso(3), 1);
  a.setLigacoes(cadeia, cadeia + QStringLiteral(";"));
  ASSERT_TRUE(a.Verificar(2, QStringLiteral("RUI"), QDate(2031, 2, 28)));
  ASSERT_EQ(a.NumeroAlertas(), 4);
  EXPECT_EQ(a.AlertaUso(1), 0);
  EXPECT_EQ(a.AlertaUso(3), 1);
}

TEST_P(Alertas, AUserWithoutAlertsGetsNoneAndADatabaseThatCannotOpenIsTold) {
  const QString cadeia = testdb::connectionString(engine(), dbName);
  Cls06Alertas a;
  a.setLigacoes(cadeia, cadeia);
  int comecos = 0;
  QObject::connect(&a, &Cls06Alertas::OnBegin, [&](int) { ++comecos; });
  EXPECT_TRUE(a.Verificar(2, QStringLiteral("ANA"), QDate(2031, 2, 28)));
  EXPECT_EQ(a.NumeroAlertas(), 0);
  EXPECT_EQ(comecos, 0);
  a.setLigacoes(QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;Initial Catalog=x;User ID=u;"
                               "Password=segredo"),
                cadeia);
  EXPECT_FALSE(a.Verificar(0, QStringLiteral("ANA"), QDate(2031, 2, 28)));
  EXPECT_TRUE(a.Mensagem().startsWith(QStringLiteral("Falha ao verificar alertas!"))) << a.Mensagem().toStdString();
  EXPECT_FALSE(a.Mensagem().contains(QStringLiteral("segredo"))) << "no password shown";
  // A database without the listings' grants, or without the listings, fails the check.
  a.setLigacoes(cadeia, cadeia);
  for (const char *t : {"UserLista", "Listagens"}) {
    ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(t))));
    EXPECT_FALSE(a.Verificar(0, QStringLiteral("ANA"), QDate(2031, 2, 28))) << t;
    EXPECT_TRUE(a.Mensagem().startsWith(QStringLiteral("Falha ao verificar alertas!"))) << t;
  }
}

QV_INSTANTIATE_DB_TEST(Alertas);

} // namespace
