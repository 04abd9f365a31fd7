// A year database of the version before the situations' window and the CAE
// widths, brought up to date on both engines: the situations get their row
// stamps (and keep their rows), the CAE code takes ten characters, and a
// designation longer than fifty is cut to the column with its whole text kept
// in the code's long description.
#include "tables/OficiaisSchema.h"
#include "tables/TablesSchema.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

class SituacoesCAETest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    TablesSchema::registerSchema();
    OficiaisSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  bool postgres() const { return engine() == DbEngine::PostgreSQL; }
};

TEST_P(SituacoesCAETest, AnOlderYearGetsTheSituationsStampsAndTheCaeWidthsLosingNoText) {
  ASSERT_GE(ano().version(), 15);
  // The year as the version before left it.
  for (const char *c : {"Registo", "ControloUser", "ControloData"})
    exec(QStringLiteral("ALTER TABLE Status DROP COLUMN %1").arg(QLatin1String(c)));
  exec(QStringLiteral("INSERT INTO Status (CodStatus, DescStatus, ProcessaStatus) VALUES ('AC', 'Activo', '0')"));
  if (postgres()) {
    exec(QStringLiteral("ALTER TABLE TabCAE ALTER COLUMN CodCAE TYPE VARCHAR(5)"));
    exec(QStringLiteral("ALTER TABLE TabCAE ALTER COLUMN DescCAE TYPE VARCHAR(250)"));
  }
  const QString longa = QStringLiteral("Fabricação de pão e de produtos de pastelaria frescos, com venda ao balcão");
  ASSERT_GT(longa.size(), 50);
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('10711', ?)"), {longa});
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE, OBSCAE) VALUES ('10712', ?, 'Texto oficial')"), {longa});
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('01110', 'Cereais')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 14, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());

  for (const char *c : {"Registo", "ControloUser", "ControloData"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Status"), QLatin1String(c))) << c;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescStatus FROM Status WHERE CodStatus = 'AC'")).toString(),
            QStringLiteral("Activo"));

  const auto cae = [&](const char *codigo, const char *coluna) {
    return conn
        ->scalar(QStringLiteral("SELECT %1 FROM TabCAE WHERE CodCAE = ?").arg(QLatin1String(coluna)),
                 {QString::fromLatin1(codigo)})
        .toString();
  };
  EXPECT_EQ(cae("10711", "DescCAE"), longa.left(50));
  EXPECT_EQ(cae("10711", "OBSCAE"), longa) << "the whole text kept where it fits";
  EXPECT_EQ(cae("10712", "DescCAE"), longa.left(50));
  EXPECT_EQ(cae("10712", "OBSCAE"), QStringLiteral("Texto oficial")) << "a long description of its own stays";
  EXPECT_EQ(cae("01110", "DescCAE"), QStringLiteral("Cereais"));
  EXPECT_TRUE(cae("01110", "OBSCAE").isEmpty());

  // Ten characters fit the code; the database itself holds each column to its width.
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('1071100001', 'Dez')"));
  if (postgres()) {
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('10711000012', 'Onze')")));
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('2', ?)"), {longa}));
  }
  const TableDef *t = ano().table(QStringLiteral("TabCAE"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->column(QStringLiteral("CodCAE"))->size, 10);
  EXPECT_EQ(t->column(QStringLiteral("DescCAE"))->size, 50);
}

QV_INSTANTIATE_DB_TEST(SituacoesCAETest);

} // namespace
