// The grid search dialog: stepping from match to match, the notice when the
// row stays, value-list columns, the limit of the range operators.
#include "GridToolsFixture.h"
#include "listings/frm2004Procurar.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>

using namespace gridtools;

namespace {

struct Search {
  explicit Search(LayoutGrid &g) {
    dlg.grid = &g;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
  }
  QLineEdit *edit(const QString &name) { return child<QLineEdit>(&dlg, name); }
  void type(const QString &name, const QString &text) {
    QLineEdit *e = edit(name);
    e->setFocus();
    e->clear();
    typeText(e, text);
  }
  bool notice() { return !child<QLabel>(&dlg, "MSG")->isHidden(); }
  frm2004Procurar dlg;
};

TEST(GridToolsSearch, OperatorPositionsMapToTheGridConditions) {
  const int expected[] = {4, 2, 5, 3, 0, 1, 6, 7, 8, 9};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(frm2004Procurar::CodigoCondicao(i), expected[i]);
  EXPECT_EQ(frm2004Procurar::CodigoCondicao(10), 0);
  EXPECT_EQ(frm2004Procurar::CodigoCondicao(-1), 0);
}

TEST(GridToolsSearch, StepsFromMatchToMatchAndKeepsTheRowWhenNoneFollows) {
  LayoutGrid grid;
  fillUnbound(grid);
  grid.setCurrentColumn(QStringLiteral("Sec"));
  grid.setCurrentRow(0);
  Search s(grid);
  auto *cb = child<QComboBox>(&s.dlg, "cbfield");
  EXPECT_EQ(cb->currentText(), "Secção");
  EXPECT_EQ(child<QComboBox>(&s.dlg, "Operador")->currentText(), "Contem ");
  EXPECT_FALSE(s.notice());
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), s.edit("txtValor")); // straight to the value
  // "Iqual a " B: rows 3 and 4 (positions 2 and 3), then nothing further.
  pick(&s.dlg, "Operador", "Iqual a ");
  s.type("txtValor", "b");
  click(&s.dlg, "botao_0");
  EXPECT_EQ(grid.currentRow(), 2);
  click(&s.dlg, "botao_0");
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_FALSE(s.notice());
  click(&s.dlg, "botao_0");
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_TRUE(s.notice());
  click(&s.dlg, "botao_1"); // backward
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_FALSE(s.notice());
  EXPECT_TRUE(s.dlg.isVisible()); // it stays open between searches
  QTest::keyClick(&s.dlg, Qt::Key_Escape);
  EXPECT_FALSE(s.dlg.isVisible());
}

TEST(GridToolsSearch, RangesValueListsAndAHiddenCurrentColumn) {
  LayoutGrid grid;
  fillUnbound(grid);
  grid.setColumnVisible(QStringLiteral("Valor"), false);
  grid.setCurrentColumn(QStringLiteral("Valor"));
  grid.setCurrentRow(0);
  Search s(grid);
  auto *cb = child<QComboBox>(&s.dlg, "cbfield");
  EXPECT_EQ(items(cb), (QStringList{"Número", "Nome", "Departamento", "Secção", "Admissão"}));
  EXPECT_EQ(cb->currentText(), "Número");
  EXPECT_EQ(QApplication::focusWidget(), cb);
  EXPECT_TRUE(s.edit("txtLimite")->isHidden());
  // A range shows the limit as the user leaves the operator list: Número in 3..4 from row 0.
  auto *op = child<QComboBox>(&s.dlg, "Operador");
  op->setFocus();
  op->setCurrentIndex(op->findText("No Intervalo "));
  EXPECT_TRUE(s.edit("txtLimite")->isHidden());
  QTest::keyClick(op, Qt::Key_Tab);
  EXPECT_FALSE(s.edit("txtLimite")->isHidden());
  s.type("txtValor", "3");
  s.type("txtLimite", "4");
  click(&s.dlg, "botao_0");
  EXPECT_EQ(grid.currentRow(), 2);
  // A value-list column: the user picks a caption and the grid compares captions.
  pick(&s.dlg, "cbfield", "Departamento");
  EXPECT_TRUE(s.edit("txtValor")->isHidden());
  pick(&s.dlg, "Operador", "Iqual a ");
  EXPECT_TRUE(s.edit("txtLimite")->isHidden());
  pick(&s.dlg, "ListaValor", "Produção");
  click(&s.dlg, "botao_0");
  EXPECT_EQ(grid.currentRow(), 3);
  click(&s.dlg, "botao_1");
  EXPECT_EQ(grid.currentRow(), 1);
}

// A current column with a value list opens on its list of captions, the focus
// on it, as leaving the column list would give.
TEST(GridToolsSearch, ACurrentValueListColumnOpensOnItsCaptions) {
  LayoutGrid grid;
  fillUnbound(grid);
  grid.setCurrentColumn(QStringLiteral("Dep"));
  grid.setCurrentRow(0);
  Search s(grid);
  EXPECT_EQ(child<QComboBox>(&s.dlg, "cbfield")->currentText(), "Departamento");
  auto *lista = child<QComboBox>(&s.dlg, "ListaValor");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == lista; }, 1000));
  EXPECT_TRUE(s.edit("txtValor")->isHidden());
  EXPECT_FALSE(lista->isHidden());
  EXPECT_GT(lista->count(), 0);
  pick(&s.dlg, "Operador", "Iqual a ");
  pick(&s.dlg, "ListaValor", "Produção");
  click(&s.dlg, "botao_0");
  EXPECT_EQ(grid.currentRow(), 1);
}

// A value the column cannot hold finds nothing: the row stays and the notice says so.
TEST(GridToolsSearch, AValueTheColumnCannotHoldKeepsTheRowWithTheNotice) {
  LayoutGrid grid;
  fillUnbound(grid);
  grid.setCurrentColumn(QStringLiteral("Data"));
  grid.setCurrentRow(0);
  ScriptedDialogs dialogs;
  Search s(grid);
  pick(&s.dlg, "Operador", "Maior do que ");
  s.type("txtValor", "ontem");
  click(&s.dlg, "botao_0");
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_TRUE(s.notice());
}

} // namespace
