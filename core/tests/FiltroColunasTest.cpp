// The column filters of a saved view turned into one SQL condition, run on
// both engines over the articles table; and the 40-character flag strings.
#include "FormKitBaseTeste.h"
#include "core/CV2004RotinasGrelha.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using Filtros = QMap<QString, GridFilterCondition>;

class Filtro : public FormKitBase {
protected:
  void SetUp() override {
    FormKitBase::SetUp();
    if (IsSkipped())
      return;
    grelha.setColumns(colunasArtigos());
    vista.setGrelha(&grelha);
    vista.setAdoCn(conn.get());
  }

  // The codes of the articles the window would list with the view's filters.
  QStringList lista(const Filtros &f, const QString &from = QStringLiteral("Artigos")) {
    vista.setStringLayout(layoutCom(QStringLiteral("Nome"), f));
    const QString where = vista.SQLFiltro();
    QString sql = QStringLiteral("SELECT CodArt FROM ") + from;
    if (!where.trimmed().isEmpty())
      sql += QStringLiteral(" WHERE ") + where;
    QSqlQuery q(conn->handle());
    EXPECT_TRUE(conn->query(q, sql + QStringLiteral(" ORDER BY CodArt"), vista.SQLFiltroParametros()))
        << conn->lastError().toStdString() << " " << sql.toStdString();
    QStringList r;
    while (q.next())
      r << q.value(0).toString();
    return r;
  }

  LayoutGrid grelha;
  cls2004ViewGrelha vista;
};

TEST_P(Filtro, EachOperatorSelectsTheRightRows) {
  struct Caso {
    QString coluna;
    GridFilterCondition c;
    QStringList esperado;
  };
  const QList<Caso> casos{
      {"NomeArt", cond(1, 1, "ar"), {"A1", "B1"}}, // contains, either case
      {"NomeArt", cond(1, 1, "AR"), {"A1", "B1"}},
      {"NomeArt", cond(1, 9, "o"), {"B2", "C1"}}, // does not contain
      {"Qtd", cond(1, 2, "10"), {"A1"}},
      {"Qtd", cond(1, 3, "10"), {"A1", "A2", "C1"}},
      {"Qtd", cond(1, 4, "10"), {"A1", "B1", "B2"}},
      {"Qtd", cond(1, 5, "10"), {"A2", "C1"}},
      {"Qtd", cond(1, 6, "10"), {"B1", "B2"}},
      {"Qtd", cond(1, 7, "10"), {"A2", "B1", "B2", "C1"}},
      {"Qtd", cond(1, 0, "7", "12"), {"A1", "B2", "C1"}},          // in range
      {"Qtd", cond(1, 0, "", "10"), {"A1", "B1", "B2"}},           // only a limit
      {"Qtd", cond(1, 0, "12", ""), {"A2", "C1"}},                 // only a value
      {"Qtd", cond(1, 8, "5", "12"), {"A2", "B1"}},                // outside the range
      {"Familia", cond(1, 2, "2"), {"B1", "B2"}},                  // coded column: a number
      {"NomeArt", cond(1, 2, "Chave d'fendas"), {"C1"}},           // apostrophe stored as "´"
      {"NomeArt", cond(1, 2, ""), {"A1", "A2", "B1", "B2", "C1"}}, // no value: no condition
      {"NomeArt", cond(1, 1, "x' OR 1=1 --"), {}},                 // values never become SQL
  };
  for (const Caso &c : casos)
    EXPECT_EQ(lista({{c.coluna, c.c}}), c.esperado)
        << c.coluna.toStdString() << " op " << c.c.op << " " << c.c.value.toStdString();
}

TEST_P(Filtro, ConditionsJoinInRowOrderWithoutInnerBrackets) {
  // c1 AND c2 OR c3: (Familia = 1 AND Qtd >= 20) OR CodArt = B1.
  EXPECT_EQ(
      lista({{"Familia", cond(1, 2, "1")}, {"Qtd", cond(2, 3, "20", "", 0)}, {"CodArt", cond(3, 2, "B1", "", 1)}}),
      (QStringList{"A2", "B1"}));
  // Rows 1 and 3 filled: joined by the join of row 3.
  EXPECT_EQ(lista({{"Familia", cond(1, 2, "2")}, {"Qtd", cond(3, 6, "5", "", 0)}}), QStringList{"B1"});
  // The first condition's join is not used.
  EXPECT_EQ(lista({{"Familia", cond(3, 2, "2", "", 0)}, {"Qtd", cond(1, 6, "5", "", 1)}}), QStringList{"B1"});
  EXPECT_EQ(lista({{"Familia", cond(3, 2, "2", "", 1)}, {"Qtd", cond(1, 6, "5", "", 0)}}), (QStringList{"B1", "B2"}));

  vista.setStringLayout(layoutCom("N", {{"NomeArt", cond(1, 1, "abc")}}));
  const QString sql = vista.SQLFiltro();
  EXPECT_TRUE(sql.startsWith(QStringLiteral(" ( "))) << sql.toStdString();
  EXPECT_TRUE(sql.endsWith(QStringLiteral(" ) ")));
  EXPECT_EQ(vista.SQLFiltroParametros(), QVariantList{QStringLiteral("%abc%")});
}

TEST_P(Filtro, ExpressionComesFromTheWindowsColumnDefinitions) {
  // A computed column tests its whole expression; an alias prefixes the data field.
  QVector<GridColumn> cols = colunasArtigos();
  cols[0].sqlSource = QStringLiteral("(A.CodArt || A.NomeArt)");
  cols[3].sqlSource = QStringLiteral("A");
  grelha.setColumns(cols);
  EXPECT_EQ(lista({{"CodArt", cond(1, 1, "1Par")}}, QStringLiteral("Artigos A")), QStringList{"A1"});
  EXPECT_EQ(lista({{"Qtd", cond(1, 5, "20")}}, QStringLiteral("Artigos A")), QStringList{"A2"});
  EXPECT_TRUE(vista.SQLFiltro().contains(QStringLiteral("A.")));

  // A SQL source carried by a saved view is not SQL the filter runs.
  grelha.setColumns(colunasArtigos());
  LayoutGrid g;
  QVector<GridColumn> manhosas = colunasArtigos();
  manhosas[0].sqlSource = QStringLiteral("(1=1) OR (1");
  manhosas[0].filterText = cond(1, 2, "A2").toText();
  g.setColumns(manhosas);
  vista.setStringLayout(g.layoutString());
  const QString sql = vista.SQLFiltro();
  EXPECT_FALSE(sql.contains(QStringLiteral("1=1")));
}

TEST_P(Filtro, FiltersOfTheHeldTextNotOfTheGridOnScreen) {
  grelha.setColumnFilterText(QStringLiteral("Qtd"), cond(1, 2, "3").toText());
  EXPECT_EQ(lista({{"CodArt", cond(1, 2, "A1")}}), QStringList{"A1"});
}

TEST_P(Filtro, MalformedColumnIsLeftOutWithItsMessage) {
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("Falha na Construção do Filtro da Coluna."));
  LayoutGrid g;
  QVector<GridColumn> cols = colunasArtigos();
  cols[1].filterText = QStringLiteral("(1\r");
  cols[2].filterText = cond(2, 2, "1").toText();
  g.setColumns(cols);
  vista.setStringLayout(g.layoutString());
  const QString sql = vista.SQLFiltro();
  EXPECT_FALSE(sql.isEmpty());
  EXPECT_EQ(vista.SQLFiltroParametros(), QVariantList{1});
  EXPECT_EQ(dialogos.errors().size(), 1);
}

TEST_P(Filtro, BuildFailuresGiveAnEmptyConditionAndInactiveGivesNothing) {
  ScriptedDialogs dialogos;
  // Inactive: no message, nothing.
  EXPECT_TRUE(vista.SQLFiltro().isEmpty());
  EXPECT_TRUE(dialogos.shown().isEmpty());

  dialogos.answerError(false, QStringLiteral("FALHA AO CONSTRUIR FILTRO NA VISTA"));
  EXPECT_EQ(lista({{"Familia", cond(1, 2, "dois")}}), (QStringList{"A1", "A2", "B1", "B2", "C1"}));
  dialogos.answerError(false, QStringLiteral("FALHA AO CONSTRUIR FILTRO NA VISTA"));
  LayoutGrid g;
  QVector<GridColumn> cols = colunasArtigos();
  cols[0].filterText = QStringLiteral("(5\r2\rA1\r\r0)");
  g.setColumns(cols);
  vista.setStringLayout(g.layoutString());
  EXPECT_TRUE(vista.SQLFiltro().isEmpty());
  EXPECT_EQ(dialogos.errors().size(), 2);
}

QV_INSTANTIATE_DB_TEST(Filtro);

TEST(FiltroFlags, ReadAndSetPositions) {
  using namespace CV2004RotinasGrelha;
  EXPECT_FALSE(LerFlag(QString(), 1));
  const QString longa = QString(25, QLatin1Char('0')) + QStringLiteral("1") + QString(14, QLatin1Char('1'));
  EXPECT_FALSE(LerFlag(longa, 26));
  EXPECT_FALSE(LerFlag(QStringLiteral("1"), 0));
  EXPECT_TRUE(LerFlag(QStringLiteral("0000000000000000000000001"), 25));
  EXPECT_TRUE(LerFlag(QStringLiteral("101"), 3));

  QString s = QStringLiteral("1");
  EXPECT_TRUE(MarcaFlag(s, 3, true));
  EXPECT_EQ(s, QStringLiteral("101") + QString(37, QLatin1Char('0')));
  EXPECT_TRUE(MarcaFlag(s, 1, false));
  EXPECT_EQ(s.left(3), QStringLiteral("001"));

  QString curta = QStringLiteral("11");
  EXPECT_FALSE(MarcaFlag(curta, 30, true));
  EXPECT_EQ(curta, QStringLiteral("11") + QString(38, QLatin1Char('0')));
  QString comprida = QString(50, QLatin1Char('1'));
  EXPECT_FALSE(MarcaFlag(comprida, 0, true));
  EXPECT_EQ(comprida, QString(40, QLatin1Char('1')));
}

} // namespace
