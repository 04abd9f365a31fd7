// The alert check on both engines: the alert listings open to the user run
// their SQL as a command and count the records it reports; those whose
// comparison holds are raised, one whose SQL fails is raised with the failure
// as its message, and one not granted is never run.
#include "custom/Cls06Alertas.h"
#include "custom/frm06Alertas.h"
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

TEST_P(Alertas, EachAlertsCommandCountsTheRecordsItReportsAndAFailingOneIsRaisedWithItsFailure) {
  // Func holds 3 rows, 2 without a NISS. Comparison 2 "Maior do que", 0 "Igual a", 1 "Diferente de".
  struct Caso {
    int numero;
    const char *sql;
    int tipo, resultado, todos, operacao;
    bool levantado;
    qint64 contagem;
  };
  const Caso casos[] = {
      {10, "SELECT Id FROM Func WHERE NISS IS NULL", 2, 0, 1, 1, true, 2},
      {20, "SELECT Id FROM Func WHERE NISS IS NULL", 2, 0, 0, 1, false, 0},  // not granted to RUI: never run
      {30, "UPDATE Func SET X = X WHERE NISS IS NULL", 0, 2, 0, 1, true, 2}, // granted; the count of an update
      {40, "SELECT * FROM TabelaQueNaoExiste", 2, 99, 1, 1, true, 0},        // fails: raised, message kind
      {50, "SELECT Id FROM Func", 9, 0, 1, 0, true, 3},                      // a code outside the comparisons
      {54, "SELECT Id FROM Func", -1, 0, 1, 0, true, 3},                     // below them
      {57, "SELECT Id FROM Func", 7, 0, 1, 0, true, 3},                      // the first past them
      {60, "SELECT Id FROM Func", 1, 3, 1, 1, false, 3},                     // 3 rows, "Diferente de" 3
      {70, "UPDATE Func SET X = 5 WHERE Id = 1", 0, 1, 1, 1, true, 1},       // a command's change stands
  };
  for (const Caso &c : casos)
    alerta(c.numero, QString::fromUtf8(c.sql), c.tipo, c.resultado, c.todos, c.operacao);
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO UserLista (NumListagem, CodUser) VALUES (30, 'RUI')")));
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
  EXPECT_TRUE(a.LigacaoAberta()) << "the pass's connection stays open while its alerts are shown";
  EXPECT_EQ(comecos, 8);
  EXPECT_EQ(passos, 8);
  int i = 0;
  for (const Caso &c : casos) {
    if (!c.levantado)
      continue;
    ++i;
    ASSERT_GE(a.NumeroAlertas(), i) << c.numero;
    EXPECT_EQ(a.AlertaNumero(i), c.numero);
    EXPECT_EQ(a.AlertaTitulo(i), QStringLiteral("Alerta %1").arg(c.numero));
    if (c.numero == 40) {
      EXPECT_EQ(a.AlertaTipo(i), 0) << "a failed test is of the message kind";
      EXPECT_TRUE(a.AlertaMsg(i).startsWith(QStringLiteral("Falha ao verificar o Alerta!\n( ")))
          << a.AlertaMsg(i).toStdString();
      EXPECT_TRUE(a.AlertaMsg(i).endsWith(QStringLiteral(" )")));
      continue;
    }
    EXPECT_EQ(a.Alerta_(i).contagem, c.contagem) << c.numero;
    EXPECT_EQ(a.AlertaTipo(i), c.operacao) << c.numero;
    EXPECT_EQ(a.AlertaMsg(i), QStringLiteral("Mensagem %1").arg(c.numero));
  }
  EXPECT_EQ(a.NumeroAlertas(), i);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT SUM(X) FROM Func")).toInt(), 5) << "the alert's command ran";
  // Both databases: the main one's alerts first, then the year's; one database named twice is examined twice.
  ASSERT_TRUE(a.Verificar(2, QStringLiteral("RUI"), QDate(2031, 2, 28)));
  ASSERT_EQ(a.NumeroAlertas(), 2 * i);
  EXPECT_EQ(a.AlertaUso(1), 0);
  EXPECT_EQ(a.AlertaUso(i + 1), 1);
  a.setLigacoes(cadeia, cadeia + QStringLiteral(";"));
  ASSERT_TRUE(a.Verificar(2, QStringLiteral("RUI"), QDate(2031, 2, 28)));
  ASSERT_EQ(a.NumeroAlertas(), 2 * i);
  EXPECT_EQ(a.AlertaUso(1), 0);
  EXPECT_EQ(a.AlertaUso(i + 1), 1);
  // The alert window closing closes it.
  delete new frm06Alertas(std::shared_ptr<Cls06Alertas>(&a, [](Cls06Alertas *) {}));
  EXPECT_FALSE(a.LigacaoAberta());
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
  EXPECT_FALSE(a.LigacaoAberta()) << "a check that raised nothing closes its connection";
  a.setLigacoes(QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;Initial Catalog=x;User ID=u;"
                               "Password=segredo;UtilizadorListagens=l;SenhaListagens=outroSegredo"),
                cadeia);
  EXPECT_FALSE(a.Verificar(0, QStringLiteral("ANA"), QDate(2031, 2, 28)));
  EXPECT_TRUE(a.Mensagem().startsWith(QStringLiteral("Falha ao verificar alertas!"))) << a.Mensagem().toStdString();
  EXPECT_FALSE(a.Mensagem().contains(QStringLiteral("egredo"))) << "no password shown: " << a.Mensagem().toStdString();
  EXPECT_FALSE(a.LigacaoAberta());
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
