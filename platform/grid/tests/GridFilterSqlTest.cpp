// Column filter texts turned into one SQL condition with bound values: the
// text of the condition, the failures, and the rows it selects on both engines.
#include "platform/grid/GridFilterSql.h"
#include "GridFixture.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/testsupport/TestDb.h"

#include <gtest/gtest.h>

namespace {

const QChar CR(13);

QString ft(int row, int op, const QString &value, const QString &limit = QString(), int join = 0) {
  return GridFilterCondition{row, op, value, limit, join}.toText();
}

QVector<GridColumn> defs() {
  QVector<GridColumn> d = gridfixture::columns();
  d[1].sqlSource = QStringLiteral("F");              // F.Nome
  d[3].sqlSource = QStringLiteral("(UPPER(F.Sec))"); // a computed column
  return d;
}

GridFilterSql::Result build(const QVector<QPair<QString, QString>> &filters, DbEngine engine = DbEngine::SQLite) {
  GridLayout l;
  l.columns = defs();
  for (const auto &[key, text] : filters)
    for (GridColumn &c : l.columns)
      if (c.key == key)
        c.filterText = text;
  return GridFilterSql::build(l, defs(), DbDialect(engine));
}

TEST(GridFilterCondition, ReadsAndWritesTheColumnConditionText) {
  GridFilterCondition c;
  ASSERT_EQ(GridFilterCondition::parse(QStringLiteral("(2") + CR + "5" + CR + "100" + CR + CR + "0)", c),
            GridFilterCondition::Parse::Ok);
  EXPECT_EQ(c.row, 2);
  EXPECT_EQ(c.op, 5);
  EXPECT_EQ(c.value, QStringLiteral("100"));
  EXPECT_EQ(c.limit, QString());
  EXPECT_FALSE(c.joinsWithOr());
  // A ")" inside the value does not end the text; what follows the closing bracket is ignored.
  ASSERT_EQ(GridFilterCondition::parse(ft(1, 1, QStringLiteral("a)b"), QString(), 1) + "xyz", c),
            GridFilterCondition::Parse::Ok);
  EXPECT_EQ(c.value, QStringLiteral("a)b"));
  EXPECT_TRUE(c.joinsWithOr());
  EXPECT_EQ(GridFilterCondition::parse(QStringLiteral("  "), c), GridFilterCondition::Parse::Empty);
  EXPECT_EQ(GridFilterCondition::parse(QStringLiteral("x(1"), c), GridFilterCondition::Parse::Empty);
  EXPECT_EQ(GridFilterCondition::parse(QStringLiteral("(1"), c), GridFilterCondition::Parse::Malformed);
  EXPECT_EQ(GridFilterCondition::parse(QStringLiteral("(1") + CR + "2" + CR + "x" + CR + CR + "0", c),
            GridFilterCondition::Parse::Malformed);
  EXPECT_EQ(GridFilterCondition::parse(QStringLiteral("(99999") + CR + "2" + CR + "x" + CR + CR + "0)", c),
            GridFilterCondition::Parse::Malformed);
}

TEST(GridFilterSql, BuildsConditionsWithPlaceholders) {
  struct Case {
    QVector<QPair<QString, QString>> filters;
    QString where;
    QVariantList params;
  } cases[] = {
      {{{"Nome", ft(1, 1, "abc")}}, " (  F.Nome LIKE ?  ) ", {"%abc%"}},
      {{{"Nome", ft(1, 9, "O'Neil")}}, " (  F.Nome NOT LIKE ?  ) ", {QStringLiteral("%O´Neil%")}},
      {{{"Num", ft(1, 4, "10")}}, " (  Num <= ?  ) ", {qlonglong(10)}},
      {{{"Num", ft(1, 6, "10")}}, " (  Num < ?  ) ", {qlonglong(10)}},
      {{{"Num", ft(1, 3, "10")}}, " (  Num >= ?  ) ", {qlonglong(10)}},
      {{{"Num", ft(1, 5, "10")}}, " (  Num > ?  ) ", {qlonglong(10)}},
      {{{"Num", ft(1, 7, " 10 ")}}, " (  Num <> ?  ) ", {qlonglong(10)}},
      {{{"Valor", ft(1, 0, "0,1", "1.000")}}, " ( ( Valor >= ?  AND  Valor <= ?  )  ) ", {"0.1000", "1.0000"}},
      {{{"Valor", ft(1, 0, "", "5")}}, " (  (  Valor <= ?  )  ) ", {"5.0000"}},
      {{{"Valor", ft(1, 8, "1", "")}}, " ( ( Valor < ?  )  ) ", {"1.0000"}},
      {{{"Data", ft(1, 2, "31-01-2024")}}, " (  Data = ?  ) ", {"2024-01-31"}},
      {{{"Sec", ft(1, 2, "a")}}, " (  (UPPER(F.Sec)) = ?  ) ", {"a"}},
      // Coded column: the list code, a whole number.
      {{{"Dep", ft(1, 2, "2")}}, " (  Dep = ?  ) ", {qlonglong(2)}},
      // Rows 1 and 3 with joins E then Ou; row 2 empty: AND binds first, no brackets added.
      {{{"Num", ft(1, 5, "1")}, {"Dep", ft(3, 2, "1", "", 1)}, {"Sec", ft(2, 2, "A", "", 0)}},
       " (  Num > ?  AND  (UPPER(F.Sec)) = ?  OR  Dep = ?  ) ",
       {qlonglong(1), "A", qlonglong(1)}},
      // A condition without its value adds nothing, nor its join.
      {{{"Num", ft(1, 5, "")}, {"Dep", ft(2, 2, "1", "", 1)}}, " (  Dep = ?  ) ", {qlonglong(1)}},
      {{{"Num", ft(1, 0, "", "")}}, "", {}},
      {{}, "", {}},
  };
  for (const Case &c : cases) {
    const auto r = build(c.filters);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.where, c.where);
    EXPECT_EQ(r.params, c.params) << c.where.toStdString();
  }
  // Containment ignores case on PostgreSQL as on SQLite.
  EXPECT_EQ(build({{"Num", ft(1, 1, "1")}}, DbEngine::PostgreSQL).where, " (  CAST(Num AS TEXT) ILIKE ?  ) ");
}

TEST(GridFilterSql, FailuresGiveClearMessagesAndNoCondition) {
  auto r = build({{"Num", ft(1, 2, "dez")}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.where.isEmpty());
  EXPECT_EQ(r.error,
            QStringLiteral("O valor «dez» não é válido para a coluna «Número»: é esperado um número inteiro."));
  r = build({{"Dep", ft(1, 2, "Produção")}});
  EXPECT_EQ(
      r.error,
      QStringLiteral("O valor «Produção» não é válido para a coluna «Departamento»: é esperado um número inteiro."));
  r = build({{"Data", ft(1, 0, "01-01-2024", "amanhã")}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains(QStringLiteral("é esperada uma data")));
  r = build({{"Num", ft(5, 2, "1")}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, GridFilterSql::FailureMessage);
  // A malformed text leaves only its own column out.
  r = build({{"Num", QStringLiteral("(1")}, {"Dep", ft(2, 2, "1")}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.notices, QStringList{GridFilterSql::MalformedMessage});
  EXPECT_EQ(r.where, " (  Dep = ?  ) ");
}

TEST(GridFilterSql, ExpressionsComeOnlyFromTheWindowsDefinitions) {
  // The stored view claims another SQL source and data field for its column.
  GridLayout l;
  l.columns = defs();
  l.columns[0].sqlSource = QStringLiteral("(1=1) OR (1");
  l.columns[0].dataField = QStringLiteral("Num; DROP TABLE x");
  l.columns[0].filterText = ft(1, 2, "3");
  GridColumn gone = gridfixture::col(QStringLiteral("Removida"), GridValueType::Text, QStringLiteral("R"));
  gone.filterText = ft(2, 2, "x");
  l.columns.append(gone);
  const auto r = GridFilterSql::build(l.toJson(), defs(), DbDialect(DbEngine::SQLite));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.where, " (  Num = ?  ) ");

  // A definition whose name is not an identifier, or marked "-", is not filtered.
  QString e;
  GridColumn bad = gridfixture::col(QStringLiteral("X"), GridValueType::Text, QStringLiteral("X"));
  bad.dataField = QStringLiteral("a;b");
  EXPECT_FALSE(GridFilterSql::columnExpression(bad, DbDialect(DbEngine::SQLite), e));
  bad.dataField = QStringLiteral("Nome");
  bad.sqlSource = QStringLiteral("-");
  EXPECT_FALSE(GridFilterSql::columnExpression(bad, DbDialect(DbEngine::SQLite), e));
  bad.sqlSource = QStringLiteral("F G");
  EXPECT_FALSE(GridFilterSql::columnExpression(bad, DbDialect(DbEngine::SQLite), e));
  bad.sqlSource = QStringLiteral("REC");
  ASSERT_TRUE(GridFilterSql::columnExpression(bad, DbDialect(DbEngine::SQLite), e));
  EXPECT_EQ(e, QStringLiteral("REC.Nome"));
  EXPECT_TRUE(GridFilterSql::build(QString(), defs(), DbDialect(DbEngine::SQLite)).where.isEmpty());
}

// The conditions run against a real table on each engine.
class GridFilterSqlDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    const DbDialect &d = conn->dialect();
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Pessoal (Num %1, Nome %2, Dep %1, Sec %2, Valor %3, Data %4)")
                               .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 40),
                                    d.typeName(ColumnType::Money), d.typeName(ColumnType::Date))))
        << conn->lastError().toStdString();
    for (const QVariantList &r : gridfixture::rows())
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Pessoal VALUES (?, ?, ?, ?, ?, ?)"), r))
          << conn->lastError().toStdString();
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Pessoal VALUES (7, ?, 1, 'b', 10, '2024-01-31')"),
                           {QStringLiteral("Gil O´Neil")}));
  }
  QStringList select(const QVector<QPair<QString, QString>> &filters) {
    QVector<GridColumn> d = gridfixture::columns();
    d[1].sqlSource = QStringLiteral("F");
    d[3].sqlSource = QStringLiteral("(UPPER(F.Sec))");
    GridLayout l;
    l.columns = d;
    for (const auto &[key, text] : filters)
      for (GridColumn &c : l.columns)
        if (c.key == key)
          c.filterText = text;
    const auto r = GridFilterSql::build(l.toJson(), d, conn->dialect());
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    QString sql = QStringLiteral("SELECT F.Nome FROM Pessoal F");
    if (!r.where.trimmed().isEmpty())
      sql += QStringLiteral(" WHERE ") + r.where;
    sql += QStringLiteral(" ORDER BY F.Num");
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, sql, r.params)) << conn->lastError().toStdString() << " " << sql.toStdString();
    QStringList out;
    while (q.next())
      out << q.value(0).toString();
    return out;
  }
};

TEST_P(GridFilterSqlDb, SelectsTheRowsTheConditionsSay) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  EXPECT_EQ(select({{"Nome", ft(1, 1, "AR")}}), (QStringList{"Carla", "Duarte"}));
  EXPECT_EQ(select({{"Nome", ft(1, 9, "a")}}), (QStringList{"Bruno", "Filipe", "Gil O´Neil"}));
  EXPECT_EQ(select({{"Nome", ft(1, 1, "O'Neil")}}), (QStringList{"Gil O´Neil"}));
  EXPECT_EQ(select({{"Valor", ft(1, 0, "0,1", "0,2")}}), (QStringList{"Ana", "Bruno", "Eva"}));
  EXPECT_EQ(select({{"Valor", ft(1, 8, "0", "1000")}}), (QStringList{"Carla", "Filipe"}));
  EXPECT_EQ(select({{"Valor", ft(1, 0, "", "0")}}), (QStringList{"Filipe"}));
  EXPECT_EQ(select({{"Num", ft(1, 6, "3")}}), (QStringList{"Ana", "Bruno"}));
  EXPECT_EQ(select({{"Data", ft(1, 3, "01-01-2021")}}), (QStringList{"Carla", "Eva", "Gil O´Neil"}));
  EXPECT_EQ(select({{"Sec", ft(1, 2, "B")}}), (QStringList{"Carla", "Duarte", "Gil O´Neil"}));
  EXPECT_EQ(select({{"Dep", ft(1, 7, "1")}}), (QStringList{"Bruno", "Duarte", "Filipe"}));
  // Section B or (department 2 and amount under 0,1).
  EXPECT_EQ(select({{"Sec", ft(1, 2, "B")}, {"Dep", ft(2, 2, "2", "", 1)}, {"Valor", ft(3, 6, "0,1", "", 0)}}),
            (QStringList{"Carla", "Duarte", "Filipe", "Gil O´Neil"}));
  // Text typed into a filter is data, never SQL.
  EXPECT_EQ(select({{"Nome", ft(1, 2, "x' OR '1'='1")}}), QStringList{});
  EXPECT_EQ(select({}).size(), 7);
}

QV_INSTANTIATE_DB_TEST(GridFilterSqlDb);

} // namespace
