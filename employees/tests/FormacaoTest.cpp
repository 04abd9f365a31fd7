// The participants of the training actions and the year step that brings
// older databases their tables, on both engines: an employee added once with
// 0 hours, approved and stamped with the workstation's day; refusals that
// write nothing; and a Formacao made without the training entity upgraded in
// place.
#include "employees/Formacao.h"
#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

class FormacaoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
    for (int i : {1, 2})
      ASSERT_TRUE(
          conn->exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa) VALUES (?, ?, ?)"),
                     {i, QString::number(i), QStringLiteral("Pessoa %1").arg(i)}))
          << conn->lastError().toStdString();
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Formacao (IdAccao, CodAccao, DescAccao, DuracaoAccao) "
                                          "VALUES (7, 'F1', 'Primeiros socorros', 16)")));
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  int conta(const QString &sql) { return conn->scalar(sql).toInt(); }
  Formacao::Contexto contexto(bool autorizado = true) {
    Formacao::Contexto c;
    c.utilizador = QStringLiteral("ANA");
    c.autorizado = autorizado;
    c.relogio = &relogio;
    return c;
  }
  RelogioFixo relogio{QDateTime(QDate(2026, 5, 4), QTime(9, 0))};
};

TEST_P(FormacaoTest, AParticipantIsAddedOnceAndRemovedWhole) {
  QString msg;
  ASSERT_EQ(Formacao::AdicionaParticipante(*conn, contexto(), 7, 1, msg), Formacao::Resultado::Feito)
      << msg.toStdString();
  // 0 hours whatever the action's, approved, the workstation's day (not a working date).
  QSqlQuery q(conn->handle());
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT NHPartAccao, AprovPartAccao, Registo, ControloData, ControloUser "
                                            "FROM FormacaoPessoa WHERE IdAccao = 7 AND IdPessoa = 1")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromVariant(q.value(0)), Money());
  EXPECT_EQ(q.value(1).toInt(), 1);
  EXPECT_EQ(q.value(2).toString().left(10), QStringLiteral("2026-05-04"));
  EXPECT_EQ(q.value(3).toString().left(10), QStringLiteral("2026-05-04"));
  EXPECT_EQ(q.value(4).toString(), QStringLiteral("ANA"));
  q.finish();
  EXPECT_TRUE(Formacao::EParticipante(*conn, 7, 1));
  EXPECT_FALSE(Formacao::EParticipante(*conn, 7, 2));

  // Twice: refused, nothing more written.
  EXPECT_EQ(Formacao::AdicionaParticipante(*conn, contexto(), 7, 1, msg), Formacao::Resultado::Recusado);
  EXPECT_EQ(msg, Formacao::TextoJaParticipante());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FormacaoPessoa")), 1);

  // Removing takes every row of the employee in the action, and only his.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO FormacaoPessoa (IdAccao, IdPessoa) VALUES (7, 1), (7, 2)")));
  ASSERT_EQ(Formacao::RemoveParticipante(*conn, contexto(), 7, 1, msg), Formacao::Resultado::Feito);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FormacaoPessoa WHERE IdPessoa = 1")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FormacaoPessoa WHERE IdPessoa = 2")), 1);
  EXPECT_EQ(Formacao::RemoveParticipante(*conn, contexto(), 7, 1, msg), Formacao::Resultado::Recusado);
  EXPECT_EQ(msg, Formacao::TextoNaoParticipante());
}

TEST_P(FormacaoTest, RefusalsWriteNothing) {
  QString msg;
  // Without the maintenance right.
  EXPECT_EQ(Formacao::AdicionaParticipante(*conn, contexto(false), 7, 1, msg), Formacao::Resultado::Recusado);
  EXPECT_EQ(msg, Formacao::TextoSemDireito());
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO FormacaoPessoa (IdAccao, IdPessoa) VALUES (7, 2)")));
  EXPECT_EQ(Formacao::RemoveParticipante(*conn, contexto(false), 7, 2, msg), Formacao::Resultado::Recusado);
  EXPECT_EQ(msg, Formacao::TextoSemDireito());
  // An action not stored (a blank card) or no employee chosen.
  EXPECT_EQ(Formacao::AdicionaParticipante(*conn, contexto(), 0, 1, msg), Formacao::Resultado::Recusado);
  EXPECT_EQ(Formacao::AdicionaParticipante(*conn, contexto(), 8, 1, msg), Formacao::Resultado::Recusado);
  EXPECT_EQ(Formacao::AdicionaParticipante(*conn, contexto(), 7, 0, msg), Formacao::Resultado::Recusado);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FormacaoPessoa")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FormacaoPessoa WHERE IdPessoa = 2")), 1);
}

// A year database whose Formacao was made without the training entity and
// with short notes: the step adds both columns, empty in the actions already
// there, takes notes of 1 500 characters, and adds the participants.
TEST_P(FormacaoTest, AnOlderTrainingTableGetsTheEntityAndLongerNotes) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Formacao")));
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE FormacaoPessoa")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Formacao (IdAccao INTEGER PRIMARY KEY, CodAccao VARCHAR(15), "
                                        "DescAccao VARCHAR(60), ObsAccao VARCHAR(250), DtIniAccao VARCHAR(10), "
                                        "DtFimAccao VARCHAR(10), DuracaoAccao NUMERIC(19,4), TipoAccao SMALLINT, "
                                        "HigSegAccao SMALLINT, CustoAccao NUMERIC(19,4), Registo VARCHAR(10), "
                                        "ControloData VARCHAR(10), ControloUser VARCHAR(20))")))
      << conn->lastError().toStdString();
  ASSERT_TRUE(
      conn->exec(QStringLiteral("INSERT INTO Formacao (IdAccao, CodAccao, DescAccao) VALUES (1, 'A', 'Antiga')")));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 22, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Formacao WHERE EntNomeAccao = '' AND EntNifAccao = ''")), 1);
  const QString longa(1500, QLatin1Char('x'));
  EXPECT_TRUE(conn->exec(QStringLiteral("UPDATE Formacao SET ObsAccao = ? WHERE IdAccao = 1"), {longa}))
      << conn->lastError().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ObsAccao FROM Formacao WHERE IdAccao = 1")).toString(), longa);
  EXPECT_TRUE(conn->exec(QStringLiteral("INSERT INTO FormacaoPessoa (IdAccao, IdPessoa) VALUES (1, 1)")))
      << conn->lastError().toStdString();
}

QV_INSTANTIATE_DB_TEST(FormacaoTest);

} // namespace
