// The absences, holidays and holiday-plan tables of the year database, each
// declared once with every column the modules read: a database made now and
// one brought up by the schema steps end with the same columns; a column a
// step adds stands at the table's end.
#include "costs/ReclassificacaoSchema.h"
#include "payroll/tests/PayrollFixture.h"
#include "platform/db/DbConnection.h"

namespace {

class EsquemaFerias : public PayrollDbTest {};

QStringList minusculas(const QStringList &l) {
  QStringList r;
  for (const QString &s : l)
    r << s.toLower();
  return r;
}

TEST_P(EsquemaFerias, TheTablesOfAnOlderYearEndWithTheColumnsOfANewOne) {
  ReclassificacaoSchema::registerSchema();
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  // Each table as a year made before the work plans and the holidays' years had it: its columns up to `ultima`,
  // or without `depois` (a column the declaration holds before the stamps, which a step adds at the end).
  const struct {
    const char *tabela, *ultima, *depois, *linha;
  } casos[] = {
      {"Ferias", "ControloData", nullptr,
       "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria) VALUES (7, '2025-08-04', 1)"},
      {"Faltas", "ControloData", nullptr, "INSERT INTO Faltas (IdPessoa, DataFalta) VALUES (7, '2025-08-05')"},
      {"PlanoFerias", nullptr, "StPlFerias",
       "INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (7, '2025-08-06')"},
  };
  QHash<QString, QStringList> novas;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.tabela);
    const TableDef *declarada = cat.table(QLatin1String(c.tabela));
    ASSERT_NE(declarada, nullptr);
    QStringList colunas;
    for (const ColumnDef &d : declarada->columns)
      colunas << d.name.toLower();
    novas[QLatin1String(c.tabela)] = minusculas(conn->columns(QLatin1String(c.tabela)));
    EXPECT_EQ(novas[QLatin1String(c.tabela)], colunas);
    TableDef antiga = *declarada;
    if (c.depois) {
      const QString depois = QString::fromLatin1(c.depois).toLower();
      ASSERT_TRUE(colunas.contains(depois));
      antiga.columns.removeIf([&](const ColumnDef &d) { return d.name.toLower() == depois; });
      // The step adds it at the end of the table the older year holds.
      colunas.removeAll(depois);
      colunas << depois;
      novas[QLatin1String(c.tabela)] = colunas;
    } else {
      const qsizetype base = colunas.indexOf(QString::fromLatin1(c.ultima).toLower()) + 1;
      ASSERT_GT(base, 0);
      ASSERT_LT(base, colunas.size()) << "no column added since";
      antiga.columns = antiga.columns.mid(0, base);
    }
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(c.tabela));
    for (const QString &sql : SchemaCatalogue::createStatements(antiga, conn->dialect()))
      exec(sql);
    exec(QLatin1String(c.linha));
  }
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 10, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(cat.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  for (const auto &c : casos)
    EXPECT_EQ(minusculas(conn->columns(QLatin1String(c.tabela))), novas.value(QLatin1String(c.tabela))) << c.tabela;
  // The rows kept take the new columns' defaults.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT AnoReferente + IdDiaMov FROM Ferias WHERE IdPessoa = 7")).toInt(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdDiaMov FROM Faltas WHERE IdPessoa = 7")).toInt(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT StPlFerias FROM PlanoFerias WHERE IdPessoa = 7")).toInt(), 0);
}

QV_INSTANTIATE_DB_TEST(EsquemaFerias);

} // namespace
