#include "ReportFixtures.h"
#include "platform/report/ReportQueryCursor.h"
#include "platform/testsupport/TestDb.h"

#include <QLocale>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace fixtures;

TEST(ReportRowsCursor, ReadsForwardWithNamesInAnyCase) {
  ReportRowsCursor c(
      {{{QStringLiteral("Nome"), QStringLiteral("a")}}, {{QStringLiteral("nome"), QStringLiteral("b")}}});
  EXPECT_FALSE(c.value(QStringLiteral("Nome")).isValid()); // before the first row
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.value(QStringLiteral("NOME")).toString(), QStringLiteral("a"));
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.value(QStringLiteral("Nome")).toString(), QStringLiteral("b"));
  EXPECT_FALSE(c.value(QStringLiteral("Outra")).isValid());
  EXPECT_FALSE(c.next());
  EXPECT_FALSE(c.next());
}

class ReportQueryCursorTest : public DbTest {};

// Rows straight from a query on either engine: money columns come back as
// numbers or as texts depending on the driver, and the totals stay exact.
TEST_P(ReportQueryCursorTest, GroupsAndTotalsRowsOfAQuery) {
  ASSERT_TRUE(
      conn->exec(QStringLiteral("CREATE TABLE Pessoal (Dept VARCHAR(10), Nome VARCHAR(40), Valor NUMERIC(19,4))")));
  const QList<QVariantList> data{{QStringLiteral("A"), QStringLiteral("Ana"), QStringLiteral("0.1000")},
                                 {QStringLiteral("A"), QStringLiteral("Rui"), QStringLiteral("0.2000")},
                                 {QStringLiteral("B"), QStringLiteral("Eva"), QStringLiteral("1234.5600")}};
  for (const auto &r : data)
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Pessoal (Dept, Nome, Valor) VALUES (?, ?, ?)"), r));
  QSqlQuery q = conn->query(QStringLiteral("SELECT Dept, Nome, Valor FROM Pessoal ORDER BY Dept, Nome"));
  ReportQueryCursor<QSqlQuery> cursor(q);
  ReportLayoutEngine engine(groupedListing());
  const ReportDocument doc = engine.run(cursor);
  ASSERT_EQ(doc.pageCount(), 1);
  QStringList sums;
  for (const ReportPrimitive *p : doc.pages[0].ofControl(QStringLiteral("sumValor")))
    sums << p->text;
  const QString g = QStringLiteral("."); // "1.234,56", whatever the locale data says
  EXPECT_EQ(sums, (QStringList{QStringLiteral("0,30"), QStringLiteral("1") + g + QStringLiteral("234,56")}));
  EXPECT_EQ(doc.pages[0].ofControl(QStringLiteral("totValor")).first()->text,
            QStringLiteral("1") + g + QStringLiteral("234,86"));
  EXPECT_EQ(doc.pages[0].ofControl(QStringLiteral("txtNome")).first()->text, QStringLiteral("Ana"));
}

QV_INSTANTIATE_DB_TEST(ReportQueryCursorTest);
