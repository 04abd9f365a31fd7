// The company-structure tables on both engines: a year database made before
// them gets the work places, analytic centres, establishments and the
// official lists, the cost centre's columns and the employee's work place,
// each with one row per code; a delete is refused while any table that
// refers to the record holds its key, and only that record's.
#include "tables/EstruturaSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

class EstruturaTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    EstruturaSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
};

TEST_P(EstruturaTest, AYearDatabaseMadeBeforeTheStructureTablesGetsThemWithOneRowPerCode) {
  ASSERT_GE(ano().version(), 9);
  for (const char *t : {"LocalTrabalho", "CentroAnalitico", "TabCAE", "Freguesia", "Estabelecimento"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  // The cost centres of an older year: the key alone, with a row to keep.
  exec(QStringLiteral("DROP TABLE CCusto"));
  exec(QStringLiteral("CREATE TABLE CCusto (IdCCusto INTEGER)"));
  exec(QStringLiteral("INSERT INTO CCusto (IdCCusto) VALUES (4)"));
  // Employees and pay movements without the keys these tables brought.
  exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN IdLocalTrabalho"));
  exec(QStringLiteral("ALTER TABLE Movimento DROP COLUMN IdCAnalitico"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 8, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());

  const QStringList ccusto{"CodCCusto",  "DescCCusto", "ObsCCusto", "ActivoCCusto", "IdLocalTrabalho",
                           "IdRemCC1",   "IdRemCC6",   "IdRemCC10", "IdRemCCF1",    "IdRemCCF5",
                           "CTB1CCusto", "CTB2CCusto", "Registo",   "ControloUser", "ControloData"};
  for (const QString &c : ccusto)
    EXPECT_TRUE(conn->columnExists(QStringLiteral("CCusto"), c)) << c.toStdString();
  // The row that was there names no work place and no pay code.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdRemCC8 FROM CCusto WHERE IdCCusto = 4")).toInt(), 0);
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Funcionario"), QStringLiteral("IdLocalTrabalho")));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Movimento"), QStringLiteral("IdCAnalitico")));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Freguesia"), QStringLiteral("DistritoFreg")));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("TabCAE"), QStringLiteral("DescCAE")));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Estabelecimento"), QStringLiteral("CAEEstabelecimento")));
  // The official lists stay empty until they are imported.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Freguesia")).toInt(), 0);

  const struct {
    const char *tabela, *codigo;
  } codigos[] = {{"LocalTrabalho", "CodLocalTrabalho"},
                 {"CCusto", "CodCCusto"},
                 {"CentroAnalitico", "CodCentroAnalitico"},
                 {"Estabelecimento", "CodEstabelecimento"},
                 {"Freguesia", "CodFreg"}};
  for (const auto &c : codigos) {
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ('A1')").arg(QLatin1String(c.tabela), QLatin1String(c.codigo));
    EXPECT_TRUE(conn->exec(sql)) << c.tabela << conn->lastError().toStdString();
    EXPECT_FALSE(conn->exec(sql)) << c.tabela << ": a code taken";
  }
  // The activity codes are kept apart by their window alone: the table holds no index on the code.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(conn->exec(QStringLiteral("INSERT INTO TabCAE (CodCAE) VALUES ('A1')")))
        << conn->lastError().toStdString();
}

// Each table that refers to a record keeps it, and only it: a row of another
// record, or a table the year lacks, refers to nothing.
TEST_P(EstruturaTest, ARecordIsInUseWhileAnyTableReferringToItHoldsItsKey) {
  const struct {
    const char *tabela, *id, *codigo, *porTabela, *porColuna;
  } casos[] = {
      {"LocalTrabalho", "IdLocalTrabalho", "CodLocalTrabalho", "Funcionario", "IdLocalTrabalho"},
      {"LocalTrabalho", "IdLocalTrabalho", "CodLocalTrabalho", "CCusto", "IdLocalTrabalho"},
      {"CCusto", "IdCCusto", "CodCCusto", "Funcionario", "IdCCusto"},
      {"CCusto", "IdCCusto", "CodCCusto", "Contrato", "IdCCusto"},
      {"CentroAnalitico", "IdCentroAnalitico", "CodCentroAnalitico", "Funcionario", "IdCentroAnalitico"},
      {"CentroAnalitico", "IdCentroAnalitico", "CodCentroAnalitico", "Movimento", "IdCAnalitico"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.tabela) + " by " + c.porTabela + "." + c.porColuna);
    const QString tabela = QLatin1String(c.tabela), id = QLatin1String(c.id), codigo = QLatin1String(c.codigo);
    const QString por = QLatin1String(c.porTabela), coluna = QLatin1String(c.porColuna);
    exec(QStringLiteral("DELETE FROM ") + por);
    exec(QStringLiteral("DELETE FROM ") + tabela);
    for (const char *cod : {"USADO", "LIVRE"})
      exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, codigo), {QLatin1String(cod)});
    const int usado =
        conn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'USADO'").arg(id, tabela, codigo)).toInt();
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(por, coluna), {usado});
    const RegistoEmUso::Verificacao v =
        RegistoEmUso::Referido(tabela, id, codigo, {{por, coluna}, {QStringLiteral("TabelaQueNaoExiste"), coluna}});
    QString motivo;
    EXPECT_FALSE(v(*conn, QStringLiteral("USADO"), motivo));
    EXPECT_EQ(motivo, RegistoEmUso::TextoEmUso({RegistoEmUso::NomeTabela(por)}));
    motivo.clear();
    EXPECT_TRUE(v(*conn, QStringLiteral("LIVRE"), motivo)) << motivo.toStdString();
    exec(QStringLiteral("DELETE FROM ") + por);
  }
}

// An establishment's CAE takes any code of the CAE table (ten characters),
// in a year made when it held five, keeping the codes stored.
TEST_P(EstruturaTest, AnOlderYearsEstablishmentTakesATenCharacterCae) {
  ASSERT_GE(ano().version(), 16);
  if (engine() == DbEngine::PostgreSQL)
    exec(QStringLiteral("ALTER TABLE Estabelecimento ALTER COLUMN CAEEstabelecimento TYPE VARCHAR(5)"));
  exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, CAEEstabelecimento) VALUES ('A', '10711')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 15, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());

  exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, CAEEstabelecimento) VALUES ('B', "
                      "'1071100001')"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT CAEEstabelecimento FROM Estabelecimento WHERE CodEstabelecimento = "
                                        "'A'"))
                .toString(),
            QStringLiteral("10711"));
  if (engine() == DbEngine::PostgreSQL) {
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, CAEEstabelecimento) "
                                           "VALUES ('C', '10711000012')")));
  }
  const TableDef *t = ano().table(QStringLiteral("Estabelecimento"));
  ASSERT_NE(t, nullptr);
  const TableDef *cae = ano().table(QStringLiteral("TabCAE"));
  ASSERT_NE(cae, nullptr);
  EXPECT_EQ(t->column(QStringLiteral("CAEEstabelecimento"))->size, cae->column(QStringLiteral("CodCAE"))->size);
}

// The contacts' names, job titles and e-mail take any length, in a year made
// when they held 50 and 100 characters too, keeping what they held.
TEST_P(EstruturaTest, AnEstablishmentsContactColumnsTakeAnyLength) {
  ASSERT_GE(ano().version(), 116);
  const QStringList colunas{QStringLiteral("Contacto1Estab"), QStringLiteral("Cargo1ContactoEstab"),
                            QStringLiteral("EMailContacto1Estab"), QStringLiteral("Contacto2Estab"),
                            QStringLiteral("Cargo2ContactoEstab")};
  const TableDef *t = ano().table(QStringLiteral("Estabelecimento"));
  ASSERT_NE(t, nullptr);
  for (const QString &c : colunas) {
    ASSERT_NE(t->column(c), nullptr) << c.toStdString();
    EXPECT_EQ(t->column(c)->size, 0) << c.toStdString();
    if (engine() == DbEngine::PostgreSQL)
      exec(QStringLiteral("ALTER TABLE Estabelecimento ALTER COLUMN %1 TYPE VARCHAR(%2)")
               .arg(c)
               .arg(c.startsWith(QLatin1String("EMail")) ? 100 : 50));
  }
  exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, Contacto1Estab) VALUES ('A', 'Ana Lopes')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 115, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());
  const QString longo(180, QLatin1Char('x'));
  for (const QString &c : colunas)
    EXPECT_TRUE(
        conn->exec(QStringLiteral("UPDATE Estabelecimento SET %1 = ? WHERE CodEstabelecimento = 'A'").arg(c), {longo}))
        << c.toStdString() << " " << conn->lastError().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Cargo2ContactoEstab FROM Estabelecimento WHERE CodEstabelecimento = "
                                        "'A'"))
                .toString(),
            longo);
}

// A year made before the establishment's accounting codes gets them, its rows
// kept and the codes unset.
TEST_P(EstruturaTest, AnOlderYearsEstablishmentGetsItsAccountingCodesUnset) {
  ASSERT_GE(ano().version(), 73);
  for (const char *c : {"CTB1Estabelecimento", "CTB2Estabelecimento"})
    exec(QStringLiteral("ALTER TABLE Estabelecimento DROP COLUMN ") + QLatin1String(c));
  exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento) VALUES ('A', 'Sede')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 72, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());
  for (const char *c : {"CTB1Estabelecimento", "CTB2Estabelecimento"}) {
    SCOPED_TRACE(c);
    ASSERT_TRUE(conn->columnExists(QStringLiteral("Estabelecimento"), QLatin1String(c)));
    const QVariant v = conn->scalar(
        QStringLiteral("SELECT %1 FROM Estabelecimento WHERE CodEstabelecimento = 'A'").arg(QLatin1String(c)));
    EXPECT_TRUE(v.isValid() && v.isNull()) << "read, and unset";
    EXPECT_EQ(ano().table(QStringLiteral("Estabelecimento"))->column(QLatin1String(c))->size, 20);
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescEstabelecimento FROM Estabelecimento")).toString(),
            QStringLiteral("Sede"));
}

QV_INSTANTIATE_DB_TEST(EstruturaTest);

} // namespace
