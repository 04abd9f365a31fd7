// The grid filter dialog driven as a user does: conditions stored in the
// columns, read back on reopening, and the rows they select on both engines.
#include "GridToolsFixture.h"
#include "listings/frm2004Filtrar.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace gridtools;

namespace {

QString ft(int row, int op, const QString &value, const QString &limit = QString(), int join = 0) {
  return GridFilterCondition{row, op, value, limit, join}.toText();
}

struct Dialog {
  explicit Dialog(LayoutGrid &g) {
    dlg.grid = &g;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
  }
  QLineEdit *edit(const QString &name) { return child<QLineEdit>(&dlg, name); }
  QComboBox *combo(const QString &name) { return child<QComboBox>(&dlg, name); }
  void type(const QString &name, const QString &text) {
    QLineEdit *e = edit(name);
    e->setFocus();
    e->clear();
    typeText(e, text);
  }
  frm2004Filtrar dlg;
};

class GridToolsFilter : public DbTest {};

TEST_P(GridToolsFilter, ConditionsOfFourRowsSelectTheRowsAndShowAgainOnReopening) {
  createTable(*conn);
  const auto defs = columns();
  LayoutGrid grid;
  grid.setColumns(defs);
  ASSERT_EQ(reloadFiltered(grid, *conn), (QList<int>{1, 2, 3, 4, 5}));
  {
    Dialog d(grid);
    // Row 0: Valor in 0,15 .. 1000 (a range shows the limit).
    pick(&d.dlg, "cbfield_0", "Valor");
    EXPECT_FALSE(d.edit("txtLimite_0")->isHidden());
    d.type("txtValor_0", "0,15");
    d.type("txtLimite_0", "1000");
    // Row 1, OR: the name contains "ar". A disabled row comes alive with "Activo".
    EXPECT_FALSE(child<QWidget>(&d.dlg, "FrmFiltro_1")->isEnabled());
    click(&d.dlg, "Check1_1");
    EXPECT_TRUE(child<QWidget>(&d.dlg, "FrmFiltro_1")->isEnabled());
    click(&d.dlg, "Option1_1");
    pick(&d.dlg, "cbfield_1", "Nome");
    pick(&d.dlg, "Operador_1", "Contem ");
    EXPECT_TRUE(d.edit("txtLimite_1")->isHidden());
    d.type("txtValor_1", "ar");
    // Row 2, AND: a coded column offers its captions and stores the code.
    click(&d.dlg, "Check1_2");
    pick(&d.dlg, "cbfield_2", "Departamento");
    pick(&d.dlg, "Operador_2", "Iqual a ");
    EXPECT_TRUE(d.edit("txtValor_2")->isHidden());
    EXPECT_EQ(items(d.combo("ListaValor_2")), (QStringList{"Produção", "Administração"}));
    pick(&d.dlg, "ListaValor_2", "Produção");
    EXPECT_EQ(d.edit("txtValor_2")->text(), "2");
    click(&d.dlg, "botao_0");
    EXPECT_TRUE(d.dlg.ok);
    EXPECT_FALSE(d.dlg.isVisible());
  }
  EXPECT_EQ(grid.column(QStringLiteral("Valor")).filterText, ft(1, 0, "0,15", "1000", -1));
  EXPECT_EQ(grid.column(QStringLiteral("Nome")).filterText, ft(2, 1, "ar", "", 1));
  EXPECT_EQ(grid.column(QStringLiteral("Dep")).filterText,
            ft(3, 2, "2", "2", 0)); // the limit list gave its first entry too
  // AND binds before OR: Valor in range, or (name with "ar" and department 2).
  EXPECT_EQ(reloadFiltered(grid, *conn), (QList<int>{2, 4, 5}));

  Dialog again(grid);
  EXPECT_EQ(again.combo("cbfield_0")->currentText(), "Valor");
  EXPECT_EQ(again.combo("Operador_0")->currentIndex(), 0);
  EXPECT_EQ(again.edit("txtValor_0")->text(), "0,15");
  EXPECT_EQ(again.edit("txtLimite_0")->text(), "1000");
  EXPECT_TRUE(child<QCheckBox>(&again.dlg, "Check1_1")->isChecked());
  EXPECT_TRUE(child<QRadioButton>(&again.dlg, "Option1_1")->isChecked());
  EXPECT_EQ(again.combo("cbfield_1")->currentText(), "Nome");
  EXPECT_EQ(again.edit("txtValor_1")->text(), "ar");
  EXPECT_TRUE(child<QRadioButton>(&again.dlg, "Option1_2")->isChecked());
  EXPECT_EQ(again.combo("ListaValor_2")->currentText(), "Produção");
  EXPECT_FALSE(child<QCheckBox>(&again.dlg, "Check1_3")->isChecked());
  // Clearing "Activo" on a shown condition removes it.
  click(&again.dlg, "Check1_1");
  click(&again.dlg, "botao_0");
  EXPECT_TRUE(grid.column(QStringLiteral("Nome")).filterText.isEmpty());
  EXPECT_EQ(reloadFiltered(grid, *conn), (QList<int>{2})); // range AND department 2
}

TEST_P(GridToolsFilter, AValueOfTheWrongTypeIsRefusedWithAMessageAndKeepsTheDialogOpen) {
  createTable(*conn);
  const auto defs = columns();
  LayoutGrid grid;
  grid.setColumns(defs);
  grid.setColumnFilterText(QStringLiteral("Num"), ft(1, 2, "3", "", -1));
  struct Case {
    const char *column, *op, *value, *limit, *shown;
  } cases[] = {
      {"Admissão", "Iqual a ", "31-02-2024", "", "31-02-2024"},
      {"Número", "Maior do que ", "dez", "", "dez"},
      {"Valor", "No Intervalo ", "1", "muito", "muito"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.column);
    ScriptedDialogs dialogs;
    dialogs.acknowledge(QStringLiteral("não é válido"));
    Dialog d(grid);
    pick(&d.dlg, "cbfield_0", c.column);
    pick(&d.dlg, "Operador_0", c.op);
    d.type("txtValor_0", c.value);
    if (*c.limit)
      d.type("txtLimite_0", c.limit);
    click(&d.dlg, "botao_0");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QString::fromUtf8(c.shown)));
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QString::fromUtf8(c.column)));
    EXPECT_FALSE(d.dlg.ok);
    EXPECT_TRUE(d.dlg.isVisible());
    // Nothing was written: the earlier condition still filters.
    EXPECT_EQ(grid.column(QStringLiteral("Num")).filterText, ft(1, 2, "3", "", -1));
  }
  EXPECT_EQ(reloadFiltered(grid, *conn), (QList<int>{3}));
}

TEST_P(GridToolsFilter, AStoredExpressionOrQuotedValueNeverReachesTheStatement) {
  createTable(*conn);
  const auto defs = columns();
  LayoutGrid grid;
  grid.setColumns(defs);
  // A saved view coming back from the table claims its own SQL for a column.
  GridLayout forged = grid.layout();
  for (GridColumn &c : forged.columns)
    if (c.key == QLatin1String("Nome"))
      c.sqlSource = QStringLiteral("(1=1 OR Nome)");
  grid.applyLayoutString(forged.toJson(), GridLayout::ApplyOptions{true});
  {
    Dialog d(grid);
    pick(&d.dlg, "cbfield_0", "Nome");
    pick(&d.dlg, "Operador_0", "Iqual a ");
    d.type("txtValor_0", "x' OR '1'='1");
    click(&d.dlg, "botao_0");
  }
  QString where;
  QVariantList params;
  EXPECT_TRUE(reloadFiltered(grid, *conn, &where, &params).isEmpty());
  EXPECT_FALSE(where.contains(QStringLiteral("1=1"))) << where.toStdString();
  EXPECT_FALSE(where.contains(QStringLiteral("'1'"))) << where.toStdString();
  ASSERT_EQ(params.size(), 1);
}

QV_INSTANTIATE_DB_TEST(GridToolsFilter);

TEST(GridToolsFilterDialog, ColumnsNotOfferedAndTheThreeWaysOut) {
  QVector<GridColumn> defs = columns();
  defs[3].sqlSource = QStringLiteral("-"); // Secção: not filterable
  defs[5].width = 0;                       // Admissão: not shown
  LayoutGrid grid;
  fillUnbound(grid, defs);
  const QString hidden = ft(1, 2, "B");
  grid.setColumnFilterText(QStringLiteral("Sec"), hidden);

  struct Case {
    const char *button;
    bool ok;
    bool kept;
  } cases[] = {{"botao_2", false, true}, {"botao_1", true, false}, {"botao_0", true, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.button);
    grid.setColumnFilterText(QStringLiteral("Sec"), hidden);
    Dialog d(grid);
    EXPECT_EQ(items(d.combo("cbfield_0")), (QStringList{"Número", "Nome", "Departamento", "Valor"}));
    // The stored condition on a column not offered is not shown.
    EXPECT_TRUE(d.edit("txtValor_0")->text().isEmpty());
    click(&d.dlg, c.button);
    EXPECT_EQ(d.dlg.ok, c.ok);
    EXPECT_FALSE(d.dlg.isVisible());
    EXPECT_EQ(grid.column(QStringLiteral("Sec")).filterText == hidden, c.kept);
  }
  // Esc is "Cancelar".
  grid.setColumnFilterText(QStringLiteral("Sec"), hidden);
  Dialog d(grid);
  QTest::keyClick(&d.dlg, Qt::Key_Escape);
  EXPECT_FALSE(d.dlg.ok);
  EXPECT_FALSE(d.dlg.isVisible());
  EXPECT_EQ(grid.column(QStringLiteral("Sec")).filterText, hidden);
}

TEST(GridToolsFilterDialog, TwoRowsOnOneColumnKeepTheLaterAndEqualCaptionsGoToTheFirst) {
  QVector<GridColumn> defs = columns();
  defs[3].caption = QStringLiteral("Nome"); // Sec shares the caption of Nome
  LayoutGrid grid;
  fillUnbound(grid, defs);
  Dialog d(grid);
  EXPECT_EQ(items(d.combo("cbfield_0")).count("Nome"), 2);
  pick(&d.dlg, "cbfield_0", "Número");
  d.type("txtValor_0", "1");
  click(&d.dlg, "Check1_1");
  pick(&d.dlg, "cbfield_1", "Número");
  d.type("txtValor_1", "5");
  click(&d.dlg, "Check1_2");
  pick(&d.dlg, "cbfield_2", "Nome");
  pick(&d.dlg, "Operador_2", "Contem ");
  d.type("txtValor_2", "  a  ");
  click(&d.dlg, "botao_0");
  EXPECT_EQ(grid.column(QStringLiteral("Num")).filterText, ft(2, 0, "5", "", 0));
  // The value is stored trimmed; the first column of that caption takes it.
  EXPECT_EQ(grid.column(QStringLiteral("Nome")).filterText, ft(3, 1, "a", "", 0));
  EXPECT_TRUE(grid.column(QStringLiteral("Sec")).filterText.isEmpty());
}

} // namespace
