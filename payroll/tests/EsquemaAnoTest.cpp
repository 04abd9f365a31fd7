// The payroll's schema steps of the year database.
#include "PayrollFixture.h"

// Winds a freshly made year database back to an earlier shape, by dropping or rebuilding tables
// and lowering its stored version, then upgrades it and checks what comes back. The tables and the
// stored number must be set back together, before the upgrade, so that the schema and its version
// agree.
class EsquemaAnoTest : public PayrollDbTest {};

TEST_P(EsquemaAnoTest, AYearDatabaseMadeBeforeTheWithholdingTablesGetsThem) {
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  // Version 2 is stored below, so a catalogue under 3 would leave the upgrade no step to prove.
  ASSERT_GE(cat.version(), 3);
  // The year database as the program left it before the withholding tables.
  for (const char *t : {"IRSMaster", "IRSDetail", "Proc2023", "LinhasTabIRS", "Proc2018"})
    exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
  exec(QStringLiteral("DROP TABLE TabelaIRS"));
  // Only two columns, with one row in them, so the upgrade must extend a table holding data.
  exec(QStringLiteral("CREATE TABLE TabelaIRS (IdTabIRS INTEGER, DescTabIRS VARCHAR(100))"));
  exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, DescTabIRS) VALUES (1, 'Não casado')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 2, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(cat.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), cat.version());
  for (const char *t : {"IRSMaster", "IRSDetail", "Proc2023", "LinhasTabIRS", "Proc2018"})
    EXPECT_TRUE(conn->tableExists(QLatin1String(t))) << t;
  // Names two columns the rebuilt table lacked, so it works only once they are added.
  exec(QStringLiteral("UPDATE TabelaIRS SET CodTabIRS = 'T1', DataIniTab = '2025-01-01' WHERE IdTabIRS = 1"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescTabIRS FROM TabelaIRS WHERE CodTabIRS = 'T1'")).toString(),
            QStringLiteral("Não casado"));
  // The row was inserted without this column and must read as 0.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NumTitulaIRS FROM TabelaIRS")).toInt(), 0);
}

TEST_P(EsquemaAnoTest, AYearDatabaseMadeBeforeTheIncomeTypesGetsTheirTable) {
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  ASSERT_GE(cat.version(), 4);
  exec(QStringLiteral("DROP TABLE TipoRendimento"));
  // From 3, with just this one table gone.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 3, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(cat.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), cat.version());
  EXPECT_TRUE(conn->tableExists(QStringLiteral("TipoRendimento")));
}

QV_INSTANTIATE_DB_TEST(EsquemaAnoTest);
