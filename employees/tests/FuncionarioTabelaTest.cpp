// The employee table on both engines: a new year database holds every column
// of the card; an older one gets them from the year step, its employees
// marked complete or not by what a slip needs and their holidays still to
// take set to the year's holiday days; the number of every employee is his own.
// The situations keep the observation their employees' Segurança Social map takes.
#include "employees/EmployeesSchema.h"
#include "employees/FichaFuncionario.h"

#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

class FuncionarioTabelaTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql) {
    ASSERT_TRUE(conn->exec(sql)) << conn->lastError().toStdString() << sql.toStdString();
  }
  QVariant valor(const QString &sql) { return conn->scalar(sql); }
};

// A sample of each kind of column, from each part of the card.
const char *const amostra[] = {
    "ValidaPessoa",   "NomeAbrevPessoa", "SexoPessoa",     "DocIdPessoa",       "IdZonaPais",      "EMailPessoa",
    "IdBairroFiscal", "IdBanco",         "IdAgenciaBanco", "BsSaida",           "HistorialPessoa", "ObsGeralPessoa",
    "AppIRCTPessoa",  "IdSindicato",     "DiasFeriasFunc", "CtrDiasFAnoPessoa", "CTRPessoa",       "NumBenefPessoa",
    "ReformaPessoa",  "CTB4Pessoa",      "Obs6Pessoa",     "Dt6Pessoa",         "ST6Pessoa"};

TEST_P(FuncionarioTabelaTest, ANewEmployeeTakesTheDefaultsOfTheCard) {
  for (const char *c : amostra)
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Funcionario"), QLatin1String(c))) << c;
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana Sousa')"));
  // The agreement applies by membership and the pension scheme is the general one until said otherwise.
  EXPECT_EQ(valor(QStringLiteral("SELECT AppIRCTPessoa FROM Funcionario")).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT ReformaPessoa FROM Funcionario")).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT IdSindicato FROM Funcionario")).toInt(), 0);
  EXPECT_TRUE(valor(QStringLiteral("SELECT ValidaPessoa FROM Funcionario")).isNull());
  // Long notes fit whole.
  const QString notas(1000, QLatin1Char('x'));
  EXPECT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET ObsGeralPessoa = ?"), {notas}));
  EXPECT_EQ(valor(QStringLiteral("SELECT ObsGeralPessoa FROM Funcionario")).toString(), notas);
}

TEST_P(FuncionarioTabelaTest, AnOlderYearGetsTheColumnsAndItsEmployeesTheirMarks) {
  ASSERT_GE(ano().version(), 10);
  for (const char *c : amostra)
    exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN ") + QLatin1String(c));
  // Four employees of the older year: one with all a slip needs but the sex
  // (unknown then), one with no IRS table, one with no regime, one with no days.
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, IdTabIRS, IdSegSocial, IdStatus, DiasMensaisFunc) "
                      "VALUES ('1', 3, 2, 1, 30), ('2', 0, 2, 1, 30), ('3', 3, 0, 1, 30), ('4', 3, 2, 1, 0)"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  // All but the identity document's kind, which the employee window adds as it opens.
  for (const char *c : amostra)
    EXPECT_EQ(conn->columnExists(QStringLiteral("Funcionario"), QLatin1String(c)), qstrcmp(c, "DocIdPessoa") != 0) << c;
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE ValidaPessoa = 0")).toInt(), 4);
  // Once the sex is typed, the first is the only complete one by the same rule.
  exec(QStringLiteral("UPDATE Funcionario SET SexoPessoa = 2, ValidaPessoa = NULL"));
  exec(QStringLiteral("UPDATE Funcionario SET DiasFeriasFunc = 22, CtrDiasFAnoPessoa = 0 WHERE NumPessoa = '1'"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE ValidaPessoa = 1")).toString(),
            QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE ValidaPessoa = 0")).toInt(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT CtrDiasFAnoPessoa FROM Funcionario WHERE NumPessoa = '1'")).toInt(), 22);
}

TEST_P(FuncionarioTabelaTest, ASituationKeepsItsSegurancaSocialObservationAlsoInAnOlderYear) {
  exec(QStringLiteral("ALTER TABLE Status DROP COLUMN ObsSegSocial"));
  exec(QStringLiteral("INSERT INTO Status (CodStatus, DescStatus) VALUES ('BXA', 'Baixa'), ('ACT', 'Activo')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 11, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  ASSERT_TRUE(conn->columnExists(QStringLiteral("Status"), QStringLiteral("ObsSegSocial")));
  exec(QStringLiteral("UPDATE Status SET ObsSegSocial = '  Baixa por doença ' WHERE CodStatus = 'BXA'"));
  const int baixa = valor(QStringLiteral("SELECT IdStatus FROM Status WHERE CodStatus = 'BXA'")).toInt();
  const int activo = valor(QStringLiteral("SELECT IdStatus FROM Status WHERE CodStatus = 'ACT'")).toInt();
  EXPECT_EQ(FichaFuncionario::ObsSegSocialStatus(*conn, baixa), QStringLiteral("Baixa por doença"));
  for (int id : {activo, 0, -1, baixa + activo + 100})
    EXPECT_TRUE(FichaFuncionario::ObsSegSocialStatus(*conn, id).isEmpty()) << id;
}

QV_INSTANTIATE_DB_TEST(FuncionarioTabelaTest);

} // namespace
