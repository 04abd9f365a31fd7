// The SQL side of the grid printing report: select-list aliases, the ORDER BY
// clause of group levels and sort keys, and the WHERE conditions it prints.
#include "ContextoImpressao.h"
#include "ar2004Mapas.h"

#include <gtest/gtest.h>

namespace {

GridColumn col(const QString &key, const QString &field, const QString &source = QString()) {
  GridColumn c;
  c.key = key;
  c.dataField = field;
  c.sqlSource = source;
  return c;
}

// Builds the report over a layout and returns the data SQL it composed.
QString sqlDados(const QVector<GridColumn> &defs, const GridLayout &layout, const QString &sql) {
  ContextoImpressao ctx;
  ContextoImpressao::definir(&ctx);
  ctx.SqlGrelha = sql;
  ar2004Mapas r(layout, defs);
  r.PrinterDevice(QString());
  ContextoImpressao::definir(nullptr);
  return r.SqlDados();
}

} // namespace

TEST(GridPrintSql, AliasMapKeepsListOrderAndNestedCommas) {
  const auto m = ar2004Mapas::ConstroiAlias(
      QStringLiteral(" select (a.Valor * 2) as Dobro, f.Nome AS nm, COALESCE(x, 'a,b') As Outro, Id "
                     "FROM Pessoal AS f WHERE 1 = 1"));
  ASSERT_EQ(m.size(), 3);
  EXPECT_EQ(m[0].alias, "DOBRO");
  EXPECT_EQ(m[0].expressao, "(a.Valor * 2)");
  EXPECT_EQ(m[1].alias, "NM");
  EXPECT_EQ(m[1].expressao, "(f.Nome)");
  EXPECT_EQ(m[2].alias, "OUTRO");
  EXPECT_EQ(m[2].expressao, "(COALESCE(x, 'a,b'))");
  EXPECT_TRUE(ar2004Mapas::ConstroiAlias(QStringLiteral("SELECT a AS b")).isEmpty());

  QString e;
  EXPECT_TRUE(ar2004Mapas::ProcuraAlias(m, QStringLiteral(" nm "), e));
  EXPECT_EQ(e, "(f.Nome)");
  EXPECT_FALSE(ar2004Mapas::ProcuraAlias(m, QStringLiteral("Id"), e));
  EXPECT_TRUE(e.isEmpty());
}

TEST(GridPrintSql, OrderingTermOfAColumn) {
  const auto m = ar2004Mapas::ConstroiAlias(QStringLiteral("SELECT upper(Nome) AS nm FROM t"));
  struct Case {
    const char *qualificador, *campo;
    bool ok;
    const char *termo;
  } cases[] = {
      {"", "nm", true, "(upper(Nome))"},
      {"", " Valor", true, "Valor"},
      {" f ", "Valor", true, "f.Valor"},
      {"(a + b)", "Valor", true, "(a + b)"},
      {"-", "Valor", true, "Valor"},
      // What a column cannot name in SQL orders nothing.
      {"", "Valor; DROP TABLE t", false, ""},
      {"f.x --", "Valor", false, ""},
      {"f", "1=1 OR x", false, ""},
  };
  for (const Case &c : cases) {
    QString termo;
    EXPECT_EQ(ar2004Mapas::QualificaCampo(QString::fromUtf8(c.qualificador), QString::fromUtf8(c.campo), m, termo),
              c.ok)
        << c.qualificador << " " << c.campo;
    if (c.ok) {
      EXPECT_EQ(termo, QString::fromUtf8(c.termo));
    }
  }
}

TEST(GridPrintSql, OrderByFollowsGroupLevelsThenSortKeys) {
  const QVector<GridColumn> defs = {col("sec", "Seccao", "p"), col("nome", "Nome"), col("dobro", "Dobro"),
                                    col("cod", "Codigo"),      col("e", "E"),       col("f", "F")};
  const QString sql = QStringLiteral("SELECT p.Seccao, Nome, (Valor*2) AS Dobro,\r\nCodigo FROM Pessoal p\nWHERE x=1");
  GridLayout l;
  l.groups = {{"sec", -1}, {"dobro", 1}};
  l.sorts = {{"sec", 1}, {"nome", -1}, {"cod", 1}};
  EXPECT_EQ(sqlDados(defs, l, sql),
            "SELECT p.Seccao, Nome, (Valor*2) AS Dobro,  Codigo FROM Pessoal p WHERE x=1 ORDER BY p.Seccao DESC , "
            "(Valor*2), Nome DESC , Codigo");

  // No groups: the first sort key opens the clause; nothing at all: unchanged.
  GridLayout s;
  s.sorts = {{"nome", -1}};
  EXPECT_EQ(sqlDados(defs, s, QStringLiteral("SELECT Nome FROM t")), "SELECT Nome FROM t ORDER BY Nome DESC ");
  EXPECT_EQ(sqlDados(defs, GridLayout{}, QStringLiteral("SELECT Nome FROM t")), "SELECT Nome FROM t");

  // Only the first four group levels order (and print).
  GridLayout five;
  five.groups = {{"sec", 1}, {"nome", 1}, {"cod", 1}, {"e", 1}, {"f", 1}};
  EXPECT_EQ(sqlDados(defs, five, QStringLiteral("SELECT * FROM t")),
            "SELECT * FROM t ORDER BY p.Seccao, Nome, Codigo, E");
}

TEST(GridPrintSql, StoredExpressionsNeverReachSqlUnchecked) {
  // A saved view brings its columns from the database: an expression the
  // window did not define, or a field other than its own, is not taken.
  const QVector<GridColumn> defs = {col("sec", "Seccao", "(lower(Seccao))"), col("nome", "Nome")};
  GridLayout l;
  GridColumn mau = col("sec", "Seccao", "(SELECT senha FROM Users)");
  GridColumn campo = col("nome", "Nome; DELETE FROM t");
  campo.sqlSource = QStringLiteral("t");
  l.columns = {mau, campo};
  l.groups = {{"sec", 1}};
  l.sorts = {{"nome", 1}};
  EXPECT_EQ(sqlDados(defs, l, QStringLiteral("SELECT * FROM t")), "SELECT * FROM t ORDER BY (lower(Seccao)), t.Nome");
}

TEST(GridPrintSql, WhereConditionsForThePageHeader) {
  struct Case {
    const char *sql, *limites;
  } cases[] = {
      {"  SELECT a FROM t where x = 1 AND y > 2 ORDER BY a  ", "x = 1 AND y > 2"},
      {"SELECT a FROM t WHERE x = 1 GROUP BY a HAVING COUNT(*) > 1", "x = 1 GROUP BY a"},
      {"SELECT a FROM t WHERE x = 1 order by a", "x = 1 order by a"},
      {"SELECT a FROM t", ""},
  };
  for (const Case &c : cases) {
    QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(ar2004Mapas::LimitesSQL(sql), QString::fromUtf8(c.limites)) << c.sql;
    EXPECT_EQ(sql, QString::fromUtf8(c.sql).trimmed());
  }
}

TEST(GridPrintSql, LineBreaksBecomeSpacesAndHeaderConstants) {
  QString sql = QStringLiteral("SELECT a\r\nFROM t\nWHERE b");
  ar2004Mapas::RetiraQuebras(sql);
  EXPECT_EQ(sql, "SELECT a  FROM t WHERE b");

  ContextoImpressao ctx;
  ctx.Ano = QStringLiteral("2026");
  ctx.Codigo = QStringLiteral("ANA");
  ctx.NomeMoeda = QStringLiteral(" Euros ");
  ContextoImpressao::definir(&ctx);
  EXPECT_EQ(ar2004Mapas::SubstituiConstantes(QStringLiteral("Ano ![a] ![D] ![d] ![U] em ![M]"))
                .replace(QRegularExpression(QStringLiteral("\\d\\d-\\d\\d-\\d{4}")), QStringLiteral("DATA")),
            "Ano 2026 DATA ![d] ANA em Euros");
  ContextoImpressao::definir(nullptr);
  EXPECT_EQ(ar2004Mapas::ValorOuNA(QStringLiteral("  ")), "(n/a)");
  EXPECT_EQ(ar2004Mapas::ValorOuNA(QStringLiteral("A")), "A");
}
