// The layout text: written and read back whole, applied by column key (old
// views whose columns are gone, new columns that keep their defaults), and the
// SQL sources a stored view may or may not bring.
#include "platform/grid/GridLayout.h"
#include "GridFixture.h"
#include "platform/grid/LayoutGrid.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Compares texts first, then a few settings on their own. Equal texts alone would not do: a
// setting that both the writer and the reader left out would still compare equal.
TEST(GridLayoutText, RoundTripsEverySetting) {
  GridLayout l;
  l.columns = gridfixture::columns();
  // A reference into the layout, so the assignments below change l itself; v is also what the
  // checks at the end compare against.
  GridColumn &v = l.columns[4];
  v.width = 2100;
  v.position = 0;
  v.visible = false;
  v.groupPrefix = QStringLiteral("Total: ");
  v.groupFormat = QStringLiteral("0.0");
  v.totalFormat = QStringLiteral("#,##0.00 €");
  v.headerAlignment = GridAlignment::Centre;
  // The carriage returns are part of the filter's own text. JSON cannot hold them raw inside a
  // string, so they must be escaped on writing and come back as the same characters.
  v.filterText = QStringLiteral("(1\r5\r100\r\r-1)");
  v.sqlSource = QStringLiteral("(F.Valor * 2)");
  // A level is key, order, extra: here "Dep", descending (-1), with extra 3. An extra other than 0
  // shows that it travels too.
  l.groups = {{QStringLiteral("Dep"), -1, 3}};
  l.sorts = {{QStringLiteral("Nome"), 1, 0}, {QStringLiteral("Num"), -1, 0}};
  l.headersVisible = false;
  l.frozenColumns = 2;
  l.viewMode = GridViewMode::Cards;
  l.totalsRow = 2;
  l.gridLines = GridLines::Horizontal;
  l.groupByBoxVisible = true;
  l.rowHeight = 22;
  l.headerHeight = 30;
  l.rowFont = QStringLiteral("Arial,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1");
  l.textColour = QStringLiteral("#102030");
  l.print.header1 = QStringLiteral("\rListagem");
  l.print.header2 = QStringLiteral("1010");
  l.print.marginTop = 2240;

  GridLayout back;
  QString err;
  // ASSERT, not EXPECT: if the read failed, back would not hold the five columns that at(4) below
  // needs.
  ASSERT_TRUE(GridLayout::fromJson(l.toJson(), back, &err)) << err.toStdString();
  EXPECT_EQ(back.toJson(), l.toJson());
  EXPECT_EQ(back.columns.at(4).filterText, v.filterText);
  EXPECT_EQ(back.groups, l.groups);
  EXPECT_EQ(back.print, l.print);
  // Read with Qt's own parser, so the entry is checked without relying on fromJson. A missing
  // "version" would come out as 0 from toInt().
  EXPECT_EQ(QJsonDocument::fromJson(l.toJson().toUtf8()).object().value(QStringLiteral("version")).toInt(),
            GridLayout::Version);
}

// A layout written (or read) again as it was gives the same text (or
// layout) without writing it anew; any setting the text holds, changed,
// gives the new text, and the text read back gives that layout.
TEST(GridLayoutText, WrittenAgainAfterAnySettingChangedItGivesTheNewText) {
  using Muda = void (*)(GridLayout &);
  // One row for each setting, named for the failure message. Every row must leave the layout
  // different from base, or the EXPECT_NE in the loop fails. A setting added to the text needs a
  // row here, as nothing else in this test would notice it missing. The lambdas capture nothing,
  // which lets them convert to the plain function pointer Muda.
  const std::pair<const char *, Muda> casos[] = {
      {"key", [](GridLayout &l) { l.columns[1].key = QStringLiteral("Outra"); }},
      {"dataField", [](GridLayout &l) { l.columns[1].dataField = QStringLiteral("F.Outra"); }},
      {"caption", [](GridLayout &l) { l.columns[1].caption = QStringLiteral("Legenda"); }},
      {"description", [](GridLayout &l) { l.columns[1].description = QStringLiteral("Descrição"); }},
      {"sqlSource", [](GridLayout &l) { l.columns[1].sqlSource = QStringLiteral("(F.Valor * 3)"); }},
      {"width", [](GridLayout &l) { l.columns[1].width += 15; }},
      {"position", [](GridLayout &l) { l.columns[1].position = 3; }},
      {"visible", [](GridLayout &l) { l.columns[1].visible = !l.columns[1].visible; }},
      {"format", [](GridLayout &l) { l.columns[1].format = QStringLiteral("0.000"); }},
      {"groupPrefix", [](GridLayout &l) { l.columns[1].groupPrefix = QStringLiteral("Dep: "); }},
      {"groupFormat", [](GridLayout &l) { l.columns[1].groupFormat = QStringLiteral("0"); }},
      {"aggregate", [](GridLayout &l) { l.columns[1].aggregate = GridAggregate::Count; }},
      {"totalFormat", [](GridLayout &l) { l.columns[1].totalFormat = QStringLiteral("#,##0"); }},
      {"headerAlignment", [](GridLayout &l) { l.columns[1].headerAlignment = GridAlignment::Right; }},
      {"textAlignment", [](GridLayout &l) { l.columns[1].textAlignment = GridAlignment::Centre; }},
      {"editKind", [](GridLayout &l) { l.columns[1].editKind = GridEditKind::CheckBox; }},
      {"filterText", [](GridLayout &l) { l.columns[1].filterText = QStringLiteral("(1\r5)"); }},
      {"a column less", [](GridLayout &l) { l.columns.removeLast(); }},
      {"groups",
       [](GridLayout &l) {
         // base is given no groups, so a single level is already a change.
         l.groups = {{QStringLiteral("Dep"), 1, 0}};
       }},
      {"a sort's order", [](GridLayout &l) { l.sorts[0].order = -1; }},
      {"a sort's extra", [](GridLayout &l) { l.sorts[0].extra = 4; }},
      {"headersVisible", [](GridLayout &l) { l.headersVisible = false; }},
      {"frozenColumns", [](GridLayout &l) { l.frozenColumns = 1; }},
      {"viewMode", [](GridLayout &l) { l.viewMode = GridViewMode::Cards; }},
      {"totalsRow", [](GridLayout &l) { l.totalsRow = 2; }},
      {"gridLines", [](GridLayout &l) { l.gridLines = GridLines::Vertical; }},
      {"groupByBox", [](GridLayout &l) { l.groupByBoxVisible = true; }},
      {"headerHeight", [](GridLayout &l) { l.headerHeight = 31; }},
      {"rowHeight", [](GridLayout &l) { l.rowHeight = 21; }},
      {"headerFont", [](GridLayout &l) { l.headerFont = QStringLiteral("Arial,11,-1,5,700,0,0,0,0,0,0,0,0,0,0,1"); }},
      {"rowFont", [](GridLayout &l) { l.rowFont = QStringLiteral("Arial,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"); }},
      {"textColour", [](GridLayout &l) { l.textColour = QStringLiteral("#010203"); }},
      {"backColour", [](GridLayout &l) { l.backColour = QStringLiteral("#fefefe"); }},
      {"header1", [](GridLayout &l) { l.print.header1 = QStringLiteral("Título"); }},
      {"header2", [](GridLayout &l) { l.print.header2 = QStringLiteral("0101"); }},
      {"header3", [](GridLayout &l) { l.print.header3 = QStringLiteral("Empresa"); }},
      {"footer1", [](GridLayout &l) { l.print.footer1 = QStringLiteral("Rodapé"); }},
      {"footer2", [](GridLayout &l) { l.print.footer2 = QStringLiteral("Página"); }},
      {"marginTop", [](GridLayout &l) { l.print.marginTop += 1; }},
      {"marginBottom", [](GridLayout &l) { l.print.marginBottom += 1; }},
      {"marginLeft", [](GridLayout &l) { l.print.marginLeft += 1; }},
      {"marginRight", [](GridLayout &l) { l.print.marginRight += 1; }},
      {"headerDistance", [](GridLayout &l) { l.print.headerDistance += 1; }},
      {"footerDistance", [](GridLayout &l) { l.print.footerDistance += 1; }},
      {"pageWidth", [](GridLayout &l) { l.print.pageWidth += 1; }},
      {"pageHeight", [](GridLayout &l) { l.print.pageHeight += 1; }},
      {"orientation", [](GridLayout &l) { l.print.orientation = 2; }},
      {"pageSetting", [](GridLayout &l) { l.print.pageSetting = 9; }},
  };
  GridLayout base;
  base.columns = gridfixture::columns();
  // The two sort cases change sorts[0], so base must have one sort key; on an empty list that
  // index would be out of range.
  base.sorts = {{QStringLiteral("Nome"), 1, 0}};
  const QString textoBase = base.toJson();
  // Asked twice with nothing changed between: the second answer must match the first, whether it
  // was kept or written anew.
  ASSERT_EQ(base.toJson(), textoBase);
  for (const auto &[nome, muda] : casos) {
    // Copied after base has already given its text. If a copy brought a remembered text along, it
    // would have to notice the change made by muda; a stale one would equal textoBase and fail the
    // EXPECT_NE.
    GridLayout l = base;
    muda(l);
    const QString texto = l.toJson();
    EXPECT_NE(texto, textoBase) << nome;
    // The copy shares its Qt containers with base until one of them is written to, so this also
    // shows that changing l did not reach base.
    EXPECT_EQ(base.toJson(), textoBase) << nome << " (the first written again)";
    EXPECT_EQ(l.toJson(), texto) << nome << " (written again)";
    // Read back, read again, and the first text read after it.
    for (int vez = 0; vez < 2; ++vez) {
      // A new object on each turn, so the second read cannot pass on what the first one left in
      // it.
      GridLayout lido;
      ASSERT_TRUE(GridLayout::fromJson(texto, lido)) << nome;
      EXPECT_EQ(lido.toJson(), texto) << nome << " read " << vez + 1;
    }
    // The other text was the last one read. Going back to the first must give the first layout,
    // not a result remembered from the latest read.
    GridLayout primeiro;
    ASSERT_TRUE(GridLayout::fromJson(textoBase, primeiro)) << nome;
    EXPECT_EQ(primeiro.toJson(), textoBase) << nome;
  }
}

TEST(GridLayoutText, RefusesTextsThatAreNotLayoutsAndReadsLaterVersions) {
  GridLayout out;
  QString err;
  // Four ways of not being a layout: nothing at all, not JSON, a JSON object without the "format"
  // entry, and JSON that is an array. They all give the same message, in the user's language.
  for (const char *bad : {"", "xyz", "{\"columns\":[]}", "[1,2]"}) {
    EXPECT_FALSE(GridLayout::fromJson(QString::fromLatin1(bad), out, &err)) << bad;
    EXPECT_EQ(err, QStringLiteral("O texto da vista não é uma configuração de grelha válida."));
  }
  // A later version with entries this one does not know: what it knows is read.
  const QString later = QStringLiteral(
      R"({"format":"qv-grid-layout","version":7,"novidade":1,"columns":[{"key":"Nome","caption":"N","width":-5,"aggregate":99,"extra":true}],"grid":{"totalsRow":2,"gridLines":8}})");
  // The same out that the refused texts were read into. The unknown "novidade" and "extra" are
  // passed over and do not make the read fail.
  ASSERT_TRUE(GridLayout::fromJson(later, out, &err));
  ASSERT_EQ(out.columns.size(), 1);
  EXPECT_EQ(out.columns.at(0).caption, QStringLiteral("N"));
  // A value out of range falls back by itself and does not refuse the text: width -5 gives 0,
  // aggregate 99 gives None and gridLines 8 gives All, while the valid totalsRow 2 beside them is
  // kept.
  EXPECT_EQ(out.columns.at(0).width, 0);
  EXPECT_EQ(out.columns.at(0).aggregate, GridAggregate::None);
  EXPECT_EQ(out.totalsRow, 2);
  EXPECT_EQ(out.gridLines, GridLines::All);
}

// A grid filled by hand, with no database. googletest builds a new fixture for each test, so a
// layout applied in one does not reach the next.
class LayoutApplyTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid.setColumns(gridfixture::columns());
    grid.setUnbound(gridfixture::fields());
    for (const QVariantList &r : gridfixture::rows())
      grid.appendRow(r);
  }
  LayoutGrid grid;
};

TEST_F(LayoutApplyTest, AGridTakesBackTheLayoutItWrote) {
  grid.setColumnWidth(QStringLiteral("Nome"), 3000);
  // column() is taken into a local copy here, so the new format reaches the grid through
  // setColumn().
  GridColumn valor = grid.column(QStringLiteral("Valor"));
  valor.totalFormat = QStringLiteral("#,##0.00 €"); // an empty one would take the display format
  grid.setColumn(valor);
  grid.setColumnPosition(QStringLiteral("Valor"), 0);
  grid.setColumnVisible(QStringLiteral("Data"), false);
  grid.setColumnFilterText(QStringLiteral("Sec"), QStringLiteral("(1\r2\rA\r\r-1)"));
  grid.setGroups({{QStringLiteral("Dep"), 1, 0}});
  grid.setSortKeys({{QStringLiteral("Nome"), -1, 0}});
  grid.setFrozenColumns(1);
  grid.setTotalsRow(2);
  // Set through what printSettings() returns, with no setter call; the text taken on the next line
  // must already carry it.
  grid.printSettings().header3 = QStringLiteral("Pessoal");
  const QString text = grid.layoutString();

  // The same definitions but no rows, so the settings checked below can only have come from the
  // text.
  LayoutGrid other;
  other.setColumns(gridfixture::columns());
  other.setUnbound(gridfixture::fields());
  ASSERT_TRUE(other.applyLayoutString(text));
  // Compared as std::string so that a failure prints both texts in readable form.
  EXPECT_EQ(other.layoutString().toStdString(), text.toStdString());
  EXPECT_EQ(other.columnPosition(QStringLiteral("Valor")), 0);
  EXPECT_EQ(other.column(QStringLiteral("Nome")).width, 3000);
  EXPECT_FALSE(other.column(QStringLiteral("Data")).visible);
  EXPECT_EQ(other.groups().size(), 1);
  EXPECT_EQ(other.printSettings().header3, QStringLiteral("Pessoal"));
}

TEST_F(LayoutApplyTest, AViewOfColumnsThatNoLongerExistAppliesWhatStillMatches) {
  // Saved when the grid had a column "Antigo" and no "Data"; keys in another case.
  GridLayout saved;
  // The missing column is given the first position, to show what its absence does to the positions
  // of the others.
  GridColumn antigo = gridfixture::col(QStringLiteral("Antigo"), GridValueType::Text, QStringLiteral("Antigo"));
  antigo.position = 0;
  GridColumn nome = gridfixture::col(QStringLiteral("NOME"), GridValueType::Text, QStringLiteral("Nome completo"));
  nome.width = 4500;
  nome.position = 1;
  GridColumn valor = gridfixture::col(QStringLiteral("valor"), GridValueType::Money, QStringLiteral("Vencimento"));
  valor.format = QStringLiteral("0.000");
  valor.totalFormat = QStringLiteral("   "); // empty: the totals take the display format
  valor.aggregate = GridAggregate::Maximum;
  saved.columns = {antigo, nome, valor};
  // One level on the missing column and one on a column the grid has; the sort below is on the
  // missing column alone.
  saved.groups = {{QStringLiteral("Antigo"), 1, 0}, {QStringLiteral("Sec"), -1, 0}};
  saved.sorts = {{QStringLiteral("Antigo"), 1, 0}};
  // A copy taken before the layout is applied, to compare with afterwards.
  const GridColumn dataBefore = grid.column(QStringLiteral("Data"));

  ASSERT_TRUE(grid.applyLayoutString(saved.toJson()));
  EXPECT_EQ(grid.columnIndex(QStringLiteral("Antigo")), -1);
  EXPECT_EQ(grid.column(QStringLiteral("Nome")).caption, QStringLiteral("Nome completo"));
  EXPECT_EQ(grid.column(QStringLiteral("Nome")).width, 4500);
  // Nome keeps its saved position 1; it does not move up to 0 because "Antigo" is gone.
  EXPECT_EQ(grid.columnPosition(QStringLiteral("Nome")), 1);
  // The three spaces count as empty, so the totals take the saved display format "0.000".
  EXPECT_EQ(grid.column(QStringLiteral("Valor")).totalFormat, QStringLiteral("0.000"));
  EXPECT_EQ(grid.column(QStringLiteral("Valor")).aggregate, GridAggregate::Maximum);
  // The column the view did not know keeps its settings.
  const GridColumn dataAfter = grid.column(QStringLiteral("Data"));
  EXPECT_EQ(dataAfter.caption, dataBefore.caption);
  EXPECT_EQ(dataAfter.width, dataBefore.width);
  EXPECT_TRUE(dataAfter.visible);
  // Only the levels on existing columns stay.
  ASSERT_EQ(grid.groups().size(), 1);
  EXPECT_EQ(grid.groups().first().key, QStringLiteral("Sec"));
  EXPECT_TRUE(grid.sortKeys().isEmpty());
  // The definitions the window gave stay: data field, type and value list.
  EXPECT_EQ(grid.column(QStringLiteral("Valor")).valueType, GridValueType::Money);
  EXPECT_EQ(grid.text(0, QStringLiteral("Dep")), QStringLiteral("Administração"));
}

TEST_F(LayoutApplyTest, ANonLayoutTextChangesNothing) {
  const QString before = grid.layoutString();
  QString err;
  // The empty braces are the default apply options; they are there to reach the error argument.
  EXPECT_FALSE(grid.applyLayoutString(QStringLiteral("not a layout"), {}, &err));
  EXPECT_FALSE(err.isEmpty());
  // The whole layout is compared, so a text refused halfway through being applied would show here.
  EXPECT_EQ(grid.layoutString(), before);
}

TEST_F(LayoutApplyTest, SqlSourcesFromAStoredViewAreTakenOnlyWhenSafe) {
  QVector<GridColumn> defs = gridfixture::columns();
  defs[1].sqlSource = QStringLiteral("(F.Nome || ' ' || F.Apelido)");
  defs[4].sqlSource = QStringLiteral("R");
  grid.setColumns(defs);
  GridLayout view;
  // Copied from the grid's own definitions, so the view differs from the grid in its SQL sources
  // alone.
  GridColumn nome = defs[1], valor = defs[4], sec = defs[3];
  // Three sources with different outcomes: a subquery on another table, a plain name, and an
  // expression that the grid holds for another column.
  nome.sqlSource = QStringLiteral("(SELECT Password FROM Utilizadores)");
  valor.sqlSource = QStringLiteral("REC");
  sec.sqlSource = QStringLiteral("(F.Nome || ' ' || F.Apelido)");
  view.columns = {nome, valor, sec};

  // Applied first without the option, so the grid still has its own sources when the second call
  // asks for the view's.
  grid.applyLayoutString(view.toJson(), {});
  EXPECT_EQ(grid.column(QStringLiteral("Valor")).sqlSource, QStringLiteral("R")); // not asked to take them

  grid.applyLayoutString(view.toJson(), GridLayout::ApplyOptions{true});
  // A refused source leaves the column's own expression in place; it is not emptied.
  EXPECT_EQ(grid.column(QStringLiteral("Nome")).sqlSource, defs[1].sqlSource);
  EXPECT_EQ(grid.column(QStringLiteral("Valor")).sqlSource, QStringLiteral("REC")); // an alias
  EXPECT_EQ(grid.column(QStringLiteral("Sec")).sqlSource, QString());               // another column's expression
}

} // namespace
