// The sections table on both engines: a year database made before it gets it
// with its one-row-per-code index, and the in-use check of a delete sees the
// employees of the section and nobody else's.
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

// Each test starts from a newly created company year database on the engine under test. The
// helpers write sections and employees through the fixture's connection, and the in-use check then
// reads those rows back.
class SeccoesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Skipping here also keeps the test body from running, so the tests use conn without checking
    // it.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // Both schemas are registered before the database is created, because the tests need Seccao
    // and Funcionario in it.
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  // A failed ASSERT leaves only this helper, not the test that called it: the failure is recorded
  // and the test goes on.
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  // Reads the new row's id back by its code, so the code must not be in the table yet. The code
  // doubles as the description.
  int seccao(const QString &codigo) {
    exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES (?, ?)"), {codigo, codigo});
    return conn->scalar(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = ?"), {codigo}).toInt();
  }
  // Leaves Registo unset, which the count of stamped employees relies on. An idSeccao of 0 stands
  // for an employee in no section.
  void funcionario(const QString &numero, int idSeccao) {
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdSeccao) VALUES (?, 'X', ?)"),
         {numero, idSeccao});
  }
  // The check is asked about a code while employees hold the id, so it needs both columns of
  // Seccao.
  RegistoEmUso::Verificacao verificacao() {
    return RegistoEmUso::Referido(QStringLiteral("Seccao"), QStringLiteral("IdSeccao"), QStringLiteral("CodSeccao"),
                                  {{QStringLiteral("Funcionario"), QStringLiteral("IdSeccao")}});
  }
};

TEST_P(SeccoesTest, AYearDatabaseMadeBeforeTheSectionsGetsThemWithOneRowPerCode) {
  ASSERT_GE(ano().version(), 8);
  exec(QStringLiteral("DROP TABLE Seccao"));
  // The new database already has the table. Dropping it and setting the version back to 7 go
  // together, so that the upgrade has the table's step to run again.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 7, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());
  for (const char *c :
       {"IdSeccao", "CodSeccao", "DescSeccao", "CTB1Seccao", "CTB2Seccao", "Registo", "ControloUser", "ControloData"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Seccao"), QLatin1String(c))) << c;
  seccao(QStringLiteral("ADM"));
  // Goes to conn directly, since the exec helper would count the expected refusal as a failure.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao) VALUES ('ADM')")));
}

TEST_P(SeccoesTest, ASectionIsInUseWhileAnEmployeeIsInIt) {
  const int adm = seccao(QStringLiteral("ADM"));
  const int fab = seccao(QStringLiteral("FAB"));
  seccao(QStringLiteral("ARM"));
  funcionario(QStringLiteral("1"), adm);
  funcionario(QStringLiteral("2"), adm);
  // Guards the unknown codes below: a lookup that turned "no such section" into id 0 would match
  // this employee and report XPTO as in use.
  funcionario(QStringLiteral("3"), 0);
  funcionario(QStringLiteral("4"), fab);
  const struct {
    const char *codigo;
    bool livre;
  } casos[] = {{"ADM", false}, {"FAB", false}, {"ARM", true}, {"XPTO", true}, {"", true}};
  const RegistoEmUso::Verificacao pode = verificacao();
  for (const auto &c : casos) {
    QString motivo;
    EXPECT_EQ(pode(*conn, QString::fromLatin1(c.codigo), motivo), c.livre) << c.codigo;
    // ADM has two employees, yet the text names Funcionários once; a free code leaves motivo
    // empty.
    EXPECT_EQ(motivo, c.livre ? QString() : RegistoEmUso::TextoEmUso({QStringLiteral("Funcionários")})) << c.codigo;
  }
  // Inside a delete's transaction too, which it leaves usable.
  ASSERT_TRUE(conn->begin());
  QString motivo;
  EXPECT_FALSE(pode(*conn, QStringLiteral("ADM"), motivo));
  // On PostgreSQL a failed statement blocks the rest of its transaction, so this delete also shows
  // that the check left no error behind.
  EXPECT_TRUE(conn->exec(QStringLiteral("DELETE FROM Seccao WHERE CodSeccao = 'ARM'")));
  ASSERT_TRUE(conn->commit());
  // Three sections less ARM leaves ADM and FAB.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Seccao")).toInt(), 2);
  // It writes nothing: the employees' stamps are as they were.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE Registo IS NOT NULL")).toInt(), 0);
}

TEST_P(SeccoesTest, AnyOfSeveralReferringTablesKeepsTheRecordAndAMissingOneKeepsNothing) {
  const int adm = seccao(QStringLiteral("ADM"));
  exec(QStringLiteral("CREATE TABLE Recibos2 (IdRecibo INTEGER, IdSeccao INTEGER)"));
  exec(QStringLiteral("INSERT INTO Recibos2 (IdRecibo, IdSeccao) VALUES (1, ?)"), {adm});
  // The last table is in neither engine's database; naming it must neither hold the section nor
  // make the check fail.
  const QList<ReferenciaRegisto> por{{QStringLiteral("Funcionario"), QStringLiteral("IdSeccao")},
                                     {QStringLiteral("Recibos2"), QStringLiteral("IdSeccao")},
                                     {QStringLiteral("TabelaQueNaoExiste"), QStringLiteral("IdSeccao")}};
  const RegistoEmUso::Verificacao pode =
      RegistoEmUso::Referido(QStringLiteral("Seccao"), QStringLiteral("IdSeccao"), QStringLiteral("CodSeccao"), por);
  QString motivo;
  EXPECT_FALSE(pode(*conn, QStringLiteral("ADM"), motivo));
  // Each kind of row that holds it is named once, a table without a name of its own by its name.
  EXPECT_EQ(motivo, RegistoEmUso::TextoEmUso({QStringLiteral("Recibos2")}));
  funcionario(QStringLiteral("5"), adm);
  // Cleared so that the text compared next can only come from this call.
  motivo.clear();
  EXPECT_FALSE(pode(*conn, QStringLiteral("ADM"), motivo));
  EXPECT_EQ(motivo, QStringLiteral("Não pode eliminar registo! Existem registos associados.\rEm uso em: "
                                   "Funcionários, Recibos2."));
  exec(QStringLiteral("DELETE FROM Funcionario"));
  exec(QStringLiteral("DELETE FROM Recibos2"));
  motivo.clear();
  EXPECT_TRUE(pode(*conn, QStringLiteral("ADM"), motivo)) << motivo.toStdString();
  // A read that fails refuses, with the engine's reason.
  const RegistoEmUso::Verificacao errada = RegistoEmUso::Referido(QStringLiteral("Seccao"), QStringLiteral("IdSeccao"),
                                                                  QStringLiteral("ColunaQueNaoExiste"), por);
  // Here the code column is the wrong one, so the section itself cannot be looked up. The refusal
  // must not read as the in-use text, or a failed read would pass for a real reference.
  EXPECT_FALSE(errada(*conn, QStringLiteral("ADM"), motivo));
  EXPECT_NE(motivo, RegistoEmUso::TextoEmUso());
  EXPECT_FALSE(motivo.isEmpty());
}

// TEST_P only defines the tests; they run once instantiated with their parameters.
QV_INSTANTIATE_DB_TEST(SeccoesTest);

} // namespace
