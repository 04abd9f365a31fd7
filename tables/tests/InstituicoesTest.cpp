// The institutions' tables on both engines: a year database made before them
// gets the unions, the insurance policies and the employers' associations
// with one row per code, and the delete check of the unions' and the
// policies' windows sees the employees that refer to the record through its
// own column and nothing else.
#include "tables/InstituicoesSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabSeguradora.h"
#include "tables/frmTabSindicato.h"

#include "employees/EmployeesSchema.h"
#include "forms/RecordStore.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

// Each test gets its own company-year database, created in SetUp at the current version; the tests
// then fill it or take it back to an earlier state through the helpers below.
class InstituicoesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The skip also leaves SetUp at once and keeps the test body from running, so nothing below
    // meets a null conn.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // The schemas are registered before createDatabase, since the tests need the employees' table
    // as well as the institutions' own.
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    InstituicoesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  // For statements that must succeed. A failed assertion here leaves only this helper, not the
  // test that called it; a statement expected to fail goes straight to conn->exec instead.
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  // Adds a row whose description equals its code and returns the key the engine gave it. Every %1
  // takes the table name, so Sindicato gives CodSindicato, DescSindicato and IdSindicato.
  // Associacao does not fit this pattern, as its columns end in Asso, and is filled by hand.
  int linha(const QString &tabela, const QString &codigo) {
    exec(QStringLiteral("INSERT INTO %1 (Cod%1, Desc%1) VALUES (?, ?)").arg(tabela), {codigo, codigo});
    return conn->scalar(QStringLiteral("SELECT Id%1 FROM %1 WHERE Cod%1 = ?").arg(tabela), {codigo}).toInt();
  }
  // An id of 0 stands for no union or no policy.
  void funcionario(const QString &numero, int idSindicato, int idSeguradora) {
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdSindicato, IdSeguradora) "
                        "VALUES (?, 'X', ?, ?)"),
         {numero, idSindicato, idSeguradora});
  }
};

TEST_P(InstituicoesTest, AYearDatabaseMadeBeforeTheInstitutionsGetsThemWithOneRowPerCode) {
  ASSERT_GE(ano().version(), 10);
  for (const char *t : {"Sindicato", "Seguradora", "Associacao"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  // The version is set back along with the tables: left at the current one, the database would not
  // pass for a year older than these tables. 9 is just below the 10 asserted above.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());
  const struct {
    const char *tabela;
    std::vector<const char *> colunas;
  } casos[] = {
      {"Sindicato",
       {"IdSindicato", "CodSindicato", "DescSindicato", "MoraSindicato", "LocaSindicato", "CPostSindicato",
        "Tele1Sindicato", "Tele2Sindicato", "FaxSindicato", "ContactoSindicato", "EMailSindicato", "WWWSindicato",
        "ObsSindicato", "CTB1Sindicato", "CTB2Sindicato", "Registo", "ControloData", "ControloUser"}},
      {"Seguradora",
       {"IdSeguradora", "CodSeguradora", "DescSeguradora", "MoraSeguradora", "LocaSeguradora", "CPostSeguradora",
        "Tele1Seguradora", "Tele2Seguradora", "FaxSeguradora", "ContactoSeguradora", "EMailSeguradora", "WWWSeguradora",
        "ObsSeguradora", "CNSeguradora", "APSeguradora", "Registo", "ControloData", "ControloUser"}},
      {"Associacao",
       {"IdAsso", "CodAsso", "DescAsso", "NomeCompletoAsso", "NSocioAsso", "DtAdmAsso", "DistritoAsso", "Registo",
        "ControloData", "ControloUser", "AnoActAsso"}},
  };
  for (const auto &c : casos) {
    for (const char *col : c.colunas)
      EXPECT_TRUE(conn->columnExists(QLatin1String(c.tabela), QLatin1String(col))) << c.tabela << "." << col;
  }
  linha(QStringLiteral("Sindicato"), QStringLiteral("S1"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Sindicato (CodSindicato) VALUES ('S1')")));
  linha(QStringLiteral("Seguradora"), QStringLiteral("S1"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Seguradora (CodSeguradora) VALUES ('S1')")));
  exec(QStringLiteral("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'Comercio')"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Associacao (CodAsso) VALUES ('012')")));
  // The insert above gives no year, and the column must then read as 0; toInt would also turn a
  // null into 0.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT AnoActAsso FROM Associacao")).toInt(), 0);
}

// Each window's delete check looks at its own column of the employees: a union
// and a policy of the same id are kept by different employees.
TEST_P(InstituicoesTest, EachWindowKeepsTheRecordsItsEmployeesReferTo) {
  const int sNorte = linha(QStringLiteral("Sindicato"), QStringLiteral("NORTE"));
  const int sSul = linha(QStringLiteral("Sindicato"), QStringLiteral("SUL"));
  linha(QStringLiteral("Sindicato"), QStringLiteral("LIVRE"));
  const int pA = linha(QStringLiteral("Seguradora"), QStringLiteral("APA"));
  const int pB = linha(QStringLiteral("Seguradora"), QStringLiteral("APB"));
  linha(QStringLiteral("Seguradora"), QStringLiteral("LIVRE"));
  // The test rests on this equality. Employee 1 holds the shared id as union and 0 as policy, so a
  // policy check reading the union's column would wrongly find APA in use.
  ASSERT_EQ(sNorte, pA);
  funcionario(QStringLiteral("1"), sNorte, 0);
  funcionario(QStringLiteral("2"), sSul, pB);
  funcionario(QStringLiteral("3"), 0, 0);

  // A code with no record, NENHUM, counts as free, just like a record no employee refers to. SUL
  // and APB are both held by employee 2, each through its own column.
  const struct {
    RecordWindowConfig cfg;
    const char *codigo;
    bool livre;
  } casos[] = {
      {frmTabSindicato::Configuracao(), "NORTE", false}, {frmTabSindicato::Configuracao(), "SUL", false},
      {frmTabSindicato::Configuracao(), "LIVRE", true},  {frmTabSindicato::Configuracao(), "NENHUM", true},
      {frmTabSeguradora::Configuracao(), "APA", true},   {frmTabSeguradora::Configuracao(), "APB", false},
      {frmTabSeguradora::Configuracao(), "LIVRE", true},
  };
  for (const auto &c : casos) {
    // The check is optional in a window's configuration, so its presence is asserted before it is
    // called.
    ASSERT_TRUE(bool(c.cfg.podeEliminar)) << c.codigo;
    QString motivo;
    EXPECT_EQ(c.cfg.podeEliminar(*conn, ContextoRegisto{}, QString::fromLatin1(c.codigo), motivo), c.livre)
        << c.cfg.tabela.toStdString() << " " << c.codigo;
    // A free record must leave the reason empty; a kept one gives the general text, without table
    // names.
    EXPECT_EQ(motivo, c.livre ? QString() : RegistoEmUso::TextoEmUso()) << c.codigo;
  }
}

QV_INSTANTIATE_DB_TEST(InstituicoesTest);

} // namespace
