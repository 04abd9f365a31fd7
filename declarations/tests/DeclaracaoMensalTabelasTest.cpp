// The monthly declaration's tables on both engines, as a year database is made or brought up to date, and the
// key of its lines: one per holder, year, type, place and earlier-year value.
#include "DmrFixture.h"

namespace {

using DeclaracaoMensalTabelasTest = DmrTest;

TEST_P(DeclaracaoMensalTabelasTest, TablesKeepOneCodePerDeclarationAndZeroDefaults) {
  const int id = declaracao("JAN", 1);
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('JAN')")));
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT ProcDMR, TipoDMR, FoiAltDMR, RS01DMR, RNS05DMR FROM DMR "
                                         "WHERE IdDMR = ?"),
                          {id}));
  ASSERT_TRUE(q.next());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Money::fromVariant(q.value(i)), Money()) << i;
}

TEST_P(DeclaracaoMensalTabelasTest, AYearDatabaseMadeBeforeGetsTheTablesByItsStep) {
  for (const char *t : {"DMRLinha", "DMR", "FCT_Detail", "FCT_Master", "FCT_Cfg"})
    exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 19, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  for (const char *t : {"DMRLinha", "DMR", "FCT_Detail", "FCT_Master", "FCT_Cfg"})
    EXPECT_TRUE(conn->tableExists(QString::fromLatin1(t))) << t;
  EXPECT_TRUE(conn->exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('X')")));
}

// The declaration's lines keep no index beside their key: a new year has none, and the one an earlier program
// made goes with the year's update.
TEST_P(DeclaracaoMensalTabelasTest, TheLinesKeepNoIndexBesideTheirKey) {
  const bool pg = conn->dialect().isPostgres();
  const auto indice = [&] {
    return valor(pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'ix_dmrlinha_dmr' AND "
                                     "schemaname = current_schema()")
                    : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = "
                                     "'IX_DMRLinha_DMR'"))
        .toInt();
  };
  EXPECT_EQ(indice(), 0);
  exec(QStringLiteral("CREATE INDEX IX_DMRLinha_DMR ON DMRLinha (IdDMR)"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 115, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(indice(), 0);
}

// A holder's lines are one per year, type and place and, for an earlier year, per value: two records of one tax
// number with earlier-year income of different values keep two lines; of equal values, one line of their sum.
TEST_P(DeclaracaoMensalTabelasTest, EarlierYearLinesOfDifferentValuesStayApart) {
  struct Caso {
    int mes;
    const char *primeiro, *segundo;
    QStringList esperadas;
  };
  const Caso casos[] = {
      {5,
       "30",
       "50",
       {"211111112 0 A C 0.00 1000.00 0.00 0.00 0.00 0.00 ", "211111112 2024 A C 30.00 0.00 0.00 0.00 0.00 0.00 ",
        "211111112 2024 A C 50.00 0.00 0.00 0.00 0.00 0.00 "}},
      {6,
       "40",
       "40",
       {"211111112 0 A C 0.00 1000.00 0.00 0.00 0.00 0.00 ", "211111112 2024 A C 80.00 0.00 0.00 0.00 0.00 0.00 "}}};
  int n = 60;
  for (const Caso &c : casos) {
    for (const char *anterior : {c.primeiro, c.segundo}) {
      const QByteArray numero = QByteArray::number(++n);
      const int f = funcionario(numero.constData(), "Rui", "211111112", crssComNif);
      const QByteArray sujeito = QByteArray::number(500 + QByteArray(anterior).toInt());
      const int r = recibo(f, c.mes, {.sujeito = sujeito.constData()});
      linha(r, "VB", "500");
      linha(r, "RAA", anterior);
    }
    const int id = declaracao(c.mes == 5 ? "MAI" : "JUN", c.mes);
    QString msg;
    ASSERT_TRUE(gera(id, c.mes, &msg)) << msg.toStdString();
    QStringList l = linhas(id);
    l.sort();
    EXPECT_EQ(l, c.esperadas) << c.primeiro << " " << c.segundo;
  }
}

QV_INSTANTIATE_DB_TEST(DeclaracaoMensalTabelasTest);

} // namespace
