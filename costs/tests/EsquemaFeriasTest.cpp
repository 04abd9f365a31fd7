// The holidays table of the year database, declared once with every column
// the modules read: a database made now and one brought up by the schema
// steps end with the same columns, in the same order.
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

TEST_P(EsquemaFerias, AHolidaysTableOfAnOlderYearEndsWithTheColumnsOfANewOne) {
  ReclassificacaoSchema::registerSchema();
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const TableDef *declarada = cat.table(QStringLiteral("Ferias"));
  ASSERT_NE(declarada, nullptr);
  QStringList colunas;
  for (const ColumnDef &c : declarada->columns)
    colunas << c.name.toLower();
  const QStringList nova = minusculas(conn->columns(QStringLiteral("Ferias")));
  EXPECT_EQ(nova, colunas);

  // The table as a year made before the work plans and the holidays' years had it.
  TableDef antiga = *declarada;
  const qsizetype base = colunas.indexOf(QStringLiteral("controlodata")) + 1;
  ASSERT_GT(base, 0);
  antiga.columns = antiga.columns.mid(0, base);
  exec(QStringLiteral("DROP TABLE Ferias"));
  for (const QString &sql : SchemaCatalogue::createStatements(antiga, conn->dialect()))
    exec(sql);
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria) VALUES (7, '2025-08-04', 1)"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 10));
  QString erro;
  ASSERT_TRUE(cat.upgrade(*conn, &erro)) << erro.toStdString();
  EXPECT_EQ(minusculas(conn->columns(QStringLiteral("Ferias"))), nova);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT AnoReferente + IdDiaMov FROM Ferias WHERE IdPessoa = 7")).toInt(), 0);
}

QV_INSTANTIATE_DB_TEST(EsquemaFerias);

} // namespace
