// The group and sort dialogs: the columns offered in the order the user sees
// them, the levels shown and written back, "Limpar" and Esc.
#include "GridToolsFixture.h"
#include "listings/frm2004Agrupar.h"
#include "listings/frm2004Ordenar.h"

#include <QRadioButton>

using namespace gridtools;

namespace {

using Levels = QVector<GridLayout::Level>;

template <class D> struct Open {
  explicit Open(LayoutGrid &g) {
    dlg.grid = &g;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
  }
  QString row(int i) { return child<QComboBox>(&dlg, QStringLiteral("cbField_%1").arg(i))->currentText(); }
  bool ascending(int i) { return child<QRadioButton>(&dlg, QStringLiteral("OptOrd_%1").arg(2 * i))->isChecked(); }
  D dlg;
};

TEST(GridToolsLevels, GroupDialogOffersColumnsInDisplayOrderAndShowsTheFirstFourLevels) {
  QVector<GridColumn> defs = columns();
  defs[3].width = 0;                      // Secção: never offered for grouping
  defs[5].caption = QStringLiteral("  "); // Admissão without caption: neither
  LayoutGrid grid;
  fillUnbound(grid, defs);
  grid.setColumnVisible(QStringLiteral("Nome"), false); // hidden still groups
  grid.setColumnPosition(QStringLiteral("Valor"), 0);
  grid.setGroups({{"Dep", -1, 0}, {"Sec", 1, 0}, {"Num", 1, 0}, {"Nome", -1, 0}, {"Valor", 1, 0}});
  Open<frm2004Agrupar> g(grid);
  EXPECT_EQ(child<QWidget>(&g.dlg, "FrCampo_0")->property("title").toString(), "Agrupar por");
  EXPECT_EQ(items(child<QComboBox>(&g.dlg, "cbField_2")),
            (QStringList{"(Nenhum)", "Valor", "Número", "Nome", "Departamento"}));
  EXPECT_EQ(g.row(0), "Departamento");
  EXPECT_FALSE(g.ascending(0));
  EXPECT_EQ(g.row(1), "(Nenhum)"); // a level on a column not offered
  EXPECT_EQ(g.row(2), "Número");
  EXPECT_EQ(g.row(3), "Nome");
  click(&g.dlg, "botao_0");
  EXPECT_TRUE(g.dlg.ok);
  EXPECT_FALSE(g.dlg.Grupos);
  // The level not offered and the fifth level are gone; positions stay consecutive.
  EXPECT_EQ(grid.groups(), (Levels{{"Dep", -1, 0}, {"Num", 1, 0}, {"Nome", -1, 0}}));
}

TEST(GridToolsLevels, RowsWithGapsLimparEscAndCancel) {
  LayoutGrid grid;
  fillUnbound(grid);
  grid.setGroups({{"Sec", 1, 0}});
  {
    Open<frm2004Agrupar> g(grid);
    pick(&g.dlg, "cbField_0", "(Nenhum)");
    pick(&g.dlg, "cbField_1", "Secção");
    click(&g.dlg, "OptOrd_3");
    pick(&g.dlg, "cbField_3", "Nome");
    click(&g.dlg, "botao_1"); // Cancelar
    EXPECT_FALSE(g.dlg.ok);
    EXPECT_EQ(grid.groups(), (Levels{{"Sec", 1, 0}}));
  }
  {
    Open<frm2004Agrupar> g(grid);
    pick(&g.dlg, "cbField_0", "(Nenhum)");
    pick(&g.dlg, "cbField_1", "Secção");
    click(&g.dlg, "OptOrd_3");
    pick(&g.dlg, "cbField_3", "Nome");
    click(&g.dlg, "botao_0");
    EXPECT_EQ(grid.groups(), (Levels{{"Sec", -1, 0}, {"Nome", 1, 0}}));
  }
  Open<frm2004Agrupar> g(grid);
  EXPECT_EQ(g.row(0), "Secção");
  QTest::keyClick(&g.dlg, Qt::Key_Escape); // resets the rows, does not close
  EXPECT_TRUE(g.dlg.isVisible());
  EXPECT_EQ(g.row(0), "(Nenhum)");
  EXPECT_FALSE(g.ascending(0)); // the directions stay
  EXPECT_EQ(grid.groups().size(), 2);
  click(&g.dlg, "botao_0");
  EXPECT_TRUE(g.dlg.ok);
  EXPECT_TRUE(grid.groups().isEmpty());
  grid.expandAll(); // what the caller then does: nothing to expand
}

TEST(GridToolsLevels, SortDialogOffersVisibleColumnsAndSortsTheGrid) {
  QVector<GridColumn> defs = columns();
  defs[3].width = 0; // Secção: visible, so offered for sorting all the same
  LayoutGrid grid;
  fillUnbound(grid, defs);
  grid.setColumnVisible(QStringLiteral("Data"), false);
  grid.setSortKeys({{"Data", 1, 0}, {"Nome", 1, 0}});
  Open<frm2004Ordenar> s(grid);
  EXPECT_EQ(s.dlg.windowTitle(), "Ordenar Colunas");
  EXPECT_EQ(items(child<QComboBox>(&s.dlg, "cbField_0")),
            (QStringList{"(Nenhum)", "Número", "Nome", "Departamento", "Secção", "Valor"}));
  EXPECT_EQ(s.row(0), "(Nenhum)"); // hidden column: dropped
  EXPECT_EQ(s.row(1), "Nome");
  pick(&s.dlg, "cbField_0", "Secção");
  click(&s.dlg, "OptOrd_1");
  pick(&s.dlg, "cbField_1", "Valor");
  click(&s.dlg, "OptOrd_3");
  click(&s.dlg, "botao_0");
  EXPECT_EQ(grid.sortKeys(), (Levels{{"Sec", -1, 0}, {"Valor", -1, 0}}));
  QStringList order;
  for (int r = 0; r < grid.rowCount(); ++r)
    order << grid.text(r, QStringLiteral("Nome"));
  EXPECT_EQ(order, (QStringList{"Carla", "Duarte", "Bruno", "Eva", "Ana"}));
}

} // namespace
