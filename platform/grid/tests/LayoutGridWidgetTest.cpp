// The grid on screen, driven as a user would: keys and clicks move the current
// row, find walks the rows shown, the card view and the group-by box work, and
// frozen columns and the totals row show what they should.
#include "GridFixture.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/GridGroupByBox.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/GridSortFilterProxy.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/CabecalhosLinhas.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class LayoutGridWidget : public ::testing::Test {
protected:
  void SetUp() override {
    grid.resize(900, 400);
    grid.setColumns(gridfixture::columns());
    grid.setUnbound(gridfixture::fields());
    for (const QVariantList &r : gridfixture::rows())
      grid.appendRow(r);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  QString nameAt(int row) const { return grid.text(row, QStringLiteral("Nome")); }
  LayoutGrid grid;
};

// A window declares its columns in the order they show: one without a
// position keeps its place, one given a position moves there and the others
// keep their order around it.
TEST(LayoutGridColunas, ColumnsWithoutAPositionShowInTheirDeclaredOrder) {
  const auto coluna = [](const char *chave, int posicao = -1) {
    GridColumn c;
    c.key = c.dataField = QString::fromLatin1(chave);
    c.caption = c.key;
    c.width = 900;
    c.position = posicao;
    return c;
  };
  const struct {
    QVector<GridColumn> colunas;
    QStringList mostradas;
  } casos[] = {
      {{coluna("A"), coluna("B"), coluna("C")}, {"A", "B", "C"}},
      {{coluna("A"), coluna("B"), coluna("C", 0)}, {"C", "A", "B"}},
      {{coluna("A", 2), coluna("B"), coluna("C")}, {"B", "C", "A"}},
  };
  for (const auto &caso : casos) {
    LayoutGrid g;
    g.setColumns(caso.colunas);
    QStringList mostradas;
    for (int p = 0; p < g.columnCount(); ++p)
      mostradas << g.column(g.columnAtPosition(p)).key;
    EXPECT_EQ(mostradas, caso.mostradas);
  }
}

TEST_F(LayoutGridWidget, KeysAndMovesChangeTheCurrentRow) {
  EXPECT_EQ(grid.recordNavigator(), nullptr) << "no navigator unless asked for";
  grid.setRecordNavigator(QStringLiteral("Linha:|de"));
  ASSERT_NE(grid.recordNavigator(), nullptr);
  ASSERT_TRUE(grid.moveFirst());
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.recordNavigator()->text(), QStringLiteral("Linha: 1 de 6"));
  QSignalSpy changed(&grid, &LayoutGrid::currentRowChanged);
  grid.tableView()->setFocus();
  QTest::keyClick(grid.tableView(), Qt::Key_Down);
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.recordNavigator()->text(), QStringLiteral("Linha: 2 de 6"));
  QTest::keyClick(grid.tableView(), Qt::Key_End);
  EXPECT_EQ(grid.currentRow(), 5);
  EXPECT_EQ(grid.recordNavigator()->text(), QStringLiteral("Linha: 6 de 6"));
  EXPECT_FALSE(grid.moveNext());
  EXPECT_EQ(grid.currentRow(), 5);
  EXPECT_TRUE(grid.movePrevious());
  EXPECT_EQ(nameAt(grid.currentRow()), QStringLiteral("Eva"));
  EXPECT_TRUE(grid.moveLast());
  EXPECT_EQ(changed.count(), 4);
  EXPECT_EQ(changed.last().at(0).toInt(), 5);
  // The current record survives a new sort order.
  grid.setSortKeys({{QStringLiteral("Nome"), -1, 0}});
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(nameAt(0), QStringLiteral("Filipe"));
  EXPECT_EQ(grid.dataRow(0), 5);
  EXPECT_EQ(grid.recordNavigator()->text(), QStringLiteral("Linha: 1 de 6"));
  grid.setRecordNavigator(QString());
  EXPECT_TRUE(grid.recordNavigator()->isHidden());
}

// Row headers, where asked for: a column left of the table, its cells beside the rows, the current row's marked
// as it moves with the keys and as the rows scroll; taken away, the table has its room back.
TEST_F(LayoutGridWidget, RowHeadersStandLeftOfTheRowsAndMarkTheCurrentOne) {
  EXPECT_EQ(grid.rowIndicator(), nullptr) << "none unless asked for";
  QTreeView *t = grid.tableView();
  const int largura = t->width();
  grid.setRowIndicator(true);
  QApplication::processEvents();
  QWidget *c = grid.rowIndicator();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_GT(c->width(), 0);
  EXPECT_LE(c->mapTo(&grid, QPoint()).x() + c->width(), t->mapTo(&grid, QPoint()).x());
  EXPECT_LE(c->mapTo(&grid, QPoint()).y(), t->mapTo(&grid, QPoint()).y());
  EXPECT_GE(c->height(), t->header()->height() + t->viewport()->height());
  EXPECT_EQ(t->width(), largura - c->width());
  ASSERT_TRUE(grid.moveFirst());
  EXPECT_EQ(cabecalhos::linhasMarcadas(grid), std::vector<int>{0});
  t->setFocus();
  QTest::keyClick(t, Qt::Key_Down);
  EXPECT_EQ(cabecalhos::linhasMarcadas(grid), std::vector<int>{1});
  // Room for two rows: the last row scrolled into view carries the mark, the first rows out of view.
  grid.resize(900, t->header()->height() + 3 * t->sizeHintForRow(0));
  QApplication::processEvents();
  ASSERT_TRUE(grid.moveLast());
  QApplication::processEvents();
  ASSERT_GT(t->verticalScrollBar()->value(), 0);
  EXPECT_EQ(cabecalhos::linhasMarcadas(grid), std::vector<int>{5});
  grid.setRowIndicator(false);
  QApplication::processEvents();
  EXPECT_TRUE(c->isHidden());
  EXPECT_EQ(t->width(), largura);
}

TEST_F(LayoutGridWidget, UnboundCellsAreEditedWhereTheColumnAllowsIt) {
  QVector<GridColumn> cols = gridfixture::columns();
  cols[1].editKind = GridEditKind::TextBox;
  grid.setColumns(cols);
  QTreeView *v = grid.tableView();
  ASSERT_TRUE(grid.setCurrentRow(1));
  const QModelIndex nome = v->model()->index(1, 1);
  EXPECT_TRUE(v->model()->flags(nome) & Qt::ItemIsEditable);
  EXPECT_FALSE(v->model()->flags(v->model()->index(1, 0)) & Qt::ItemIsEditable);
  v->setCurrentIndex(nome);
  v->edit(nome);
  auto *editor = v->viewport()->findChild<QLineEdit *>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Bernardo"));
  QAbstractItemDelegate *delegate = v->itemDelegateForIndex(nome);
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor);
  EXPECT_EQ(grid.text(1, QStringLiteral("Nome")), QStringLiteral("Bernardo"));

  // A coded column is edited with the captions of its list and keeps the code.
  const QModelIndex dep = v->model()->index(1, 2);
  v->edit(dep);
  auto *list = v->viewport()->findChild<QComboBox *>(QStringLiteral("EditorLista"));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isEditable());
  EXPECT_EQ(list->currentText(), QStringLiteral("Produção"));
  list->setCurrentIndex(list->findText(QStringLiteral("Administração")));
  emit v->itemDelegateForIndex(dep)->commitData(list);
  emit v->itemDelegateForIndex(dep)->closeEditor(list);
  EXPECT_EQ(grid.value(1, QStringLiteral("Dep")).toLongLong(), 1);
  EXPECT_EQ(grid.text(1, QStringLiteral("Dep")), QStringLiteral("Administração"));
}

TEST_F(LayoutGridWidget, FindWalksTheRowsWithTheConditionCodes) {
  struct Case {
    const char *key;
    GridFindCode code;
    const char *value;
    const char *limit;
    int start;
    int direction;
    int expected; // -1: not found, the current row stays
  } cases[] = {
      {"Nome", GridFindCode::Contains, "A", "", -1, 1, 0},
      {"Nome", GridFindCode::Contains, "a", "", 0, 1, 2},
      {"Nome", GridFindCode::Contains, "a", "", 4, 1, -1},
      {"Nome", GridFindCode::NotContains, "a", "", 2, 1, 5},
      {"Nome", GridFindCode::Contains, "a", "", 6, -1, 4},
      {"Dep", GridFindCode::Equal, "produção", "", -1, 1, 1},
      {"Dep", GridFindCode::Different, "Produção", "", 0, 1, 2},
      {"Valor", GridFindCode::Greater, "1000", "", -1, 1, 2},
      {"Valor", GridFindCode::LessOrEqual, "0,07", "", -1, 1, 3},
      {"Valor", GridFindCode::GreaterOrEqual, "0.2", "", 1, 1, 2},
      {"Valor", GridFindCode::Less, "0", "", -1, 1, 5},
      {"Num", GridFindCode::Between, "3", "4", 6, -1, 3},
      {"Num", GridFindCode::Greater, "0", "", 99, -1, 5},
      {"Num", GridFindCode::Outside, "2", "5", 0, 1, 5},
      {"Data", GridFindCode::Equal, "02-02-2022", "", -1, 1, 4},
  };
  for (const Case &c : cases) {
    grid.setCurrentRow(0);
    const int col = grid.columnIndex(QString::fromLatin1(c.key)) + 1;
    const bool found =
        grid.find(col, c.code, QString::fromUtf8(c.value), QString::fromUtf8(c.limit), c.start, c.direction);
    EXPECT_EQ(found, c.expected >= 0) << c.key << " " << c.value;
    EXPECT_EQ(grid.currentRow(), c.expected >= 0 ? c.expected : 0) << c.key << " " << c.value;
  }
  // Successive finds visit successive matches.
  grid.setCurrentRow(0);
  QStringList visited;
  while (grid.find(2, GridFindCode::Contains, QStringLiteral("a"), QString(), grid.currentRow(), 1))
    visited << nameAt(grid.currentRow());
  EXPECT_EQ(visited, (QStringList{"Carla", "Duarte", "Eva"}));
  // A value that is not of the column's type: a message, and no move.
  EXPECT_FALSE(grid.find(6, GridFindCode::Equal, QStringLiteral("ontem"), QString(), -1, 1));
  EXPECT_EQ(grid.lastError(),
            QStringLiteral("O valor «ontem» não é válido para a coluna «Admissão»: é esperada uma data."));
  EXPECT_EQ(nameAt(grid.currentRow()), QStringLiteral("Eva"));
}

TEST_F(LayoutGridWidget, FindAndNavigationFollowTheGroupedOrder) {
  // The empty group-by area asks for a column in the program's words.
  const QList<QLabel *> dicas = grid.groupByBox()->findChildren<QLabel *>();
  ASSERT_FALSE(dicas.isEmpty());
  EXPECT_EQ(dicas.first()->text(),
            QStringLiteral("Arraste para este local a coluna pela qual pretende agrupar a informação."));
  grid.setGroups({{QStringLiteral("Sec"), 1, 0}});
  EXPECT_EQ(grid.groupModel()->rowCount(), 2);
  EXPECT_TRUE(grid.tableView()->isExpanded(grid.groupModel()->index(0, 0)));
  QStringList shown;
  for (int r = 0; r < grid.rowCount(); ++r)
    shown << nameAt(r);
  EXPECT_EQ(shown, (QStringList{"Ana", "Bruno", "Eva", "Filipe", "Carla", "Duarte"}));
  ASSERT_TRUE(grid.find(2, GridFindCode::Contains, QStringLiteral("a"), QString(), 0, 1));
  EXPECT_EQ(nameAt(grid.currentRow()), QStringLiteral("Eva"));
  EXPECT_EQ(grid.tableView()->currentIndex().data().toString(), QStringLiteral("Eva"));
  // Clicking a row selects it as the current row.
  const QModelIndex duarte = grid.groupModel()->indexOfDataRow(3, 1); // unsorted: proxy row = data row
  const QRect rect = grid.tableView()->visualRect(duarte);
  QTest::mouseClick(grid.tableView()->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(nameAt(grid.currentRow()), QStringLiteral("Duarte"));
  grid.collapseAll();
  EXPECT_FALSE(grid.tableView()->isExpanded(grid.groupModel()->index(0, 0)));
  grid.expandAll();
  EXPECT_TRUE(grid.tableView()->isExpanded(grid.groupModel()->index(1, 0)));
}

TEST_F(LayoutGridWidget, CardViewShowsTheSameCurrentRow) {
  grid.setCurrentRow(2);
  grid.setViewMode(GridViewMode::Cards);
  QApplication::processEvents();
  EXPECT_TRUE(grid.cardView()->isVisible());
  EXPECT_FALSE(grid.tableView()->isVisible());
  EXPECT_EQ(grid.cardView()->currentIndex().row(), 2);
  const QRect card = grid.cardView()->visualRect(grid.cardView()->model()->index(4, 0));
  ASSERT_TRUE(card.isValid());
  QTest::mouseClick(grid.cardView()->viewport(), Qt::LeftButton, {}, card.center());
  EXPECT_EQ(grid.currentRow(), 4);
  grid.setViewMode(GridViewMode::Table);
  QApplication::processEvents();
  EXPECT_TRUE(grid.tableView()->isVisible());
  EXPECT_EQ(grid.tableView()->currentIndex().row(), 4);
  // The view mode travels in the layout text.
  grid.setViewMode(GridViewMode::Cards);
  LayoutGrid other;
  other.setColumns(gridfixture::columns());
  other.applyLayoutString(grid.layoutString());
  EXPECT_EQ(other.viewMode(), GridViewMode::Cards);
}

TEST_F(LayoutGridWidget, HeaderClicksSortAndTheGroupByBoxEditsLevels) {
  QHeaderView *h = grid.tableView()->header();
  const int x = h->sectionViewportPosition(1) + h->sectionSize(1) / 2;
  QSignalSpy levels(&grid, &LayoutGrid::levelsChanged);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
  ASSERT_EQ(grid.sortKeys().size(), 1);
  EXPECT_EQ(grid.sortKeys().first().order, 1);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
  EXPECT_EQ(grid.sortKeys().first().order, -1);
  EXPECT_EQ(nameAt(0), QStringLiteral("Filipe"));

  grid.setGroupByBoxVisible(true);
  grid.addGroup(QStringLiteral("Dep"));
  grid.addGroup(QStringLiteral("Dep")); // a column groups once
  ASSERT_EQ(grid.groups().size(), 1);
  auto *order = grid.groupByBox()->findChild<QToolButton *>(QStringLiteral("Grupo_0"));
  ASSERT_NE(order, nullptr);
  EXPECT_TRUE(order->text().startsWith(QStringLiteral("Departamento")));
  QTest::mouseClick(order, Qt::LeftButton);
  ASSERT_EQ(grid.groups().size(), 1);
  EXPECT_EQ(grid.groups().first().order, -1);
  EXPECT_EQ(grid.groupModel()->index(0, 0).data(GridGroupModel::GroupLevelRole).toInt(), 0);
  auto *remove = grid.groupByBox()->findChild<QToolButton *>(QStringLiteral("RemoverGrupo_0"));
  ASSERT_NE(remove, nullptr);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_TRUE(grid.groups().isEmpty());
  EXPECT_EQ(grid.tableView()->model(), static_cast<QAbstractItemModel *>(grid.proxyModel()));
  EXPECT_EQ(levels.count(), 4);

  // A right click on a heading opens no menu of its own and leaves the order as it was.
  bool menu = false;
  QTimer fecha;
  fecha.setSingleShot(true);
  QObject::connect(&fecha, &QTimer::timeout, [&menu] {
    if (QWidget *p = QApplication::activePopupWidget()) {
      menu = true;
      p->close();
    }
  });
  fecha.start(50);
  const QPoint ponto(x, h->height() / 2);
  QContextMenuEvent direito(QContextMenuEvent::Mouse, ponto, h->viewport()->mapToGlobal(ponto));
  QApplication::sendEvent(h->viewport(), &direito);
  QTest::qWait(100);
  EXPECT_FALSE(menu) << "the headings have no menu";
  EXPECT_EQ(grid.sortKeys().first().order, -1);
  EXPECT_TRUE(grid.groups().isEmpty());
  EXPECT_EQ(levels.count(), 4);
}

TEST_F(LayoutGridWidget, FrozenColumnsAndTotalsRowShowWhatTheySay) {
  grid.setColumnPosition(QStringLiteral("Nome"), 0);
  EXPECT_EQ(grid.columnAtPosition(0), grid.columnIndex(QStringLiteral("Nome")));
  EXPECT_EQ(grid.columnAtPosition(1), grid.columnIndex(QStringLiteral("Num")));
  EXPECT_EQ(grid.columnAtPosition(6), -1);
  grid.setFrozenColumns(2);
  QApplication::processEvents();
  QTreeView *frozen = grid.frozenView();
  EXPECT_TRUE(frozen->isVisible());
  QHeaderView *fh = frozen->header();
  EXPECT_FALSE(fh->isSectionHidden(grid.columnIndex(QStringLiteral("Nome"))));
  EXPECT_FALSE(fh->isSectionHidden(grid.columnIndex(QStringLiteral("Num"))));
  EXPECT_TRUE(fh->isSectionHidden(grid.columnIndex(QStringLiteral("Valor"))));
  EXPECT_EQ(frozen->width(), grid.tableView()->header()->sectionSize(0) + grid.tableView()->header()->sectionSize(1));

  grid.setTotalsRow(2);
  QApplication::processEvents();
  EXPECT_TRUE(grid.totalsView()->isVisible());
  const QString total = grid.totalsView()->model()->index(0, 4).data().toString();
  EXPECT_EQ(total, QStringLiteral("1.235,10"));
  // Unbound rows filtered in memory by the columns' filter texts; the totals follow.
  grid.setColumnFilterText(QStringLiteral("Sec"), QStringLiteral("(1\r2\rB\r\r-1)"));
  QString err;
  ASSERT_TRUE(grid.applyFiltersInMemory(&err)) << err.toStdString();
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.totalsView()->model()->index(0, 0).data().toString(), QStringLiteral("2"));
  grid.setColumnFilterText(QStringLiteral("Num"), QStringLiteral("(2\r2\rdois\r\r0)"));
  EXPECT_FALSE(grid.applyFiltersInMemory(&err));
  EXPECT_TRUE(err.contains(QStringLiteral("«dois»")));
  EXPECT_EQ(grid.rowCount(), 2);
}

} // namespace

// A date column is made wide enough for its dates however narrow it is
// declared, with the picture it is given or without one.
TEST(LayoutGridDatas, ADateColumnIsAsWideAsTheDatesItShows) {
  LayoutGrid g;
  const auto coluna = [](const char *chave, const char *formato) {
    GridColumn c;
    c.key = c.dataField = QString::fromLatin1(chave);
    c.caption = QStringLiteral("D");
    c.width = 150;
    c.valueType = GridValueType::Date;
    c.format = QString::fromLatin1(formato);
    return c;
  };
  g.setColumns({coluna("Simples", ""), coluna("Dia", "dd-MM-yyyy"), coluna("Hora", "dd-MM-yyyy HH:mm")});
  const QFontMetrics m(g.tableView()->font());
  const int dia = m.horizontalAdvance(QStringLiteral("28-12-2000")) * 15;
  EXPECT_GT(g.column(QStringLiteral("Simples")).width, dia);
  EXPECT_GT(g.column(QStringLiteral("Dia")).width, dia);
  EXPECT_GT(g.column(QStringLiteral("Hora")).width, m.horizontalAdvance(QStringLiteral("28-12-2000 20:58")) * 15);
}

// The columns of amounts, numbers, dates and short texts (a weekday) are as
// wide as the widest value of the first screen, as the rows come in (or as
// wide as they were given, when that is wider); a column of long texts keeps
// its width, and a value past the first screen widens nothing.
TEST(LayoutGridValores, AColumnOfAmountsOrDatesIsAsWideAsTheWidestValueOfItsFirstScreen) {
  LayoutGrid g;
  g.resize(900, 400);
  const auto coluna = [](const char *chave, GridValueType tipo, int largura, const char *formato = "") {
    GridColumn c;
    c.key = c.dataField = QString::fromLatin1(chave);
    c.caption = QStringLiteral("V");
    c.width = largura;
    c.valueType = tipo;
    c.format = QString::fromLatin1(formato);
    return c;
  };
  g.setColumns({coluna("Horas", GridValueType::Number, 300, "#,##0.00"),
                coluna("IRS", GridValueType::Money, 300, "#,##0.00"), coluna("Dia", GridValueType::Date, 150),
                coluna("Nome", GridValueType::Text, 300), coluna("Largo", GridValueType::Money, 3000, "#,##0.00"),
                coluna("Semana", GridValueType::Text, 300)});
  g.setUnbound({QStringLiteral("Horas"), QStringLiteral("IRS"), QStringLiteral("Dia"), QStringLiteral("Nome"),
                QStringLiteral("Largo"), QStringLiteral("Semana")});
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  const int largo = g.column(QStringLiteral("Largo")).width;
  g.appendRow({160.5, 1300.25, QDate(2026, 1, 30), QStringLiteral("Um nome bastante mais comprido"), 1.0,
               QStringLiteral("SEX")});
  g.appendRow({2, 1234567.89, QDate(2026, 12, 31), QStringLiteral("B"), 2.0, QStringLiteral("QUINTA-FEIRA")});
  QApplication::processEvents();
  QTreeView *v = g.tableView();
  for (int r = 0; r < 2; ++r)
    for (const char *chave : {"Horas", "IRS", "Dia", "Semana"}) {
      const int c = g.columnIndex(QString::fromLatin1(chave));
      ASSERT_GE(c, 0);
      const QModelIndex i = v->model()->index(r, c);
      const QString texto = i.data(Qt::DisplayRole).toString();
      EXPECT_GE(v->visualRect(i).width(), v->fontMetrics().horizontalAdvance(texto) + 4) << chave << " " << r;
    }
  EXPECT_EQ(g.column(QStringLiteral("Nome")).width, 300);
  EXPECT_EQ(g.column(QStringLiteral("Largo")).width, largo);
  // A row far below the first screen widens nothing.
  const int irs = g.column(QStringLiteral("IRS")).width;
  for (int n = 0; n < 60; ++n)
    g.appendRow({1, n < 59 ? 1.0 : 999999999.99, QDate(2026, 1, 1), QStringLiteral("x"), 1.0, QStringLiteral("x")});
  QApplication::processEvents();
  EXPECT_EQ(g.column(QStringLiteral("IRS")).width, irs);
}

namespace {
// How many pixels of the current row's cells stand out from the row's own
// background: a row painted blank shows none.
int pixelsDeTexto(LayoutGrid &g) {
  QTreeView *v = g.tableView();
  QApplication::processEvents();
  const QModelIndex atual = v->currentIndex();
  if (!atual.isValid())
    return -1;
  const QImage img = v->viewport()->grab().toImage();
  QRect linha;
  for (int c = 0; c < v->model()->columnCount(); ++c)
    if (!v->isColumnHidden(c))
      linha |= v->visualRect(v->model()->index(atual.row(), c, atual.parent()));
  linha &= img.rect().adjusted(2, 2, -2, -2);
  if (linha.height() < 6)
    return -1;
  const int fundo = qGray(img.pixel(linha.left() + 1, linha.top() + 1));
  int n = 0;
  for (int y = linha.top() + 2; y < linha.bottom() - 1; ++y)
    for (int x = linha.left() + 2; x < linha.right() - 1; ++x)
      if (qAbs(qGray(img.pixel(x, y)) - fundo) > 60)
        ++n;
  return n;
}
} // namespace

// The current row shows its text, whether the grid has the focus or a key of
// the window took it (a refresh, a saved view), with its lines drawn or not.
TEST_F(LayoutGridWidget, TheCurrentRowShowsItsTextWithOrWithoutTheFocus) {
  QLineEdit outro(&grid);
  outro.move(600, 300);
  outro.show();
  for (const GridLines linhas : {GridLines::None, GridLines::All, GridLines::Horizontal}) {
    SCOPED_TRACE(int(linhas));
    grid.setGridLines(linhas);
    ASSERT_TRUE(grid.moveFirst());
    grid.tableView()->setFocus();
    EXPECT_GT(pixelsDeTexto(grid), 20) << "with the focus";
    outro.setFocus();
    EXPECT_GT(pixelsDeTexto(grid), 20) << "without the focus";
  }
}

// The date cells of an input grid use the cards' date box: an empty cell
// opens on the working date the window hands over (not the clock's), and a day
// that does not exist is refused naming the column, never taken as another
// day (31-02 as 28-02 or 03-03).
TEST(LayoutGridDatas, ADateCellRefusesADayThatDoesNotExistAndOpensOnTheWorkingDate) {
  ScriptedDialogs dialogs;
  LayoutGrid grid;
  grid.resize(900, 400);
  QVector<GridColumn> cols = gridfixture::columns();
  cols[5].editKind = GridEditKind::Calendar;
  grid.setColumns(cols);
  grid.setUnbound(gridfixture::fields());
  grid.appendRow({1, QStringLiteral("Ana"), 1, QStringLiteral("A"), QStringLiteral("0.1000"), QVariant()});
  QVector<QVariant> aceites;
  GridEditDelegate::LineEntry e;
  e.accept = [&](int, int, const QVariant &v) {
    aceites << v;
    return true;
  };
  QDate trabalho(2025, 6, 30); // neither today nor this year
  e.workingDate = [&trabalho] { return trabalho; };
  GridEditDelegate::attach(&grid, e)->setClock(testdb::relogio());
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

  QTreeView *v = grid.tableView();
  const QModelIndex data = v->model()->index(0, 5);
  v->setFocus();
  v->setCurrentIndex(data);
  v->edit(data);
  auto *caixa = v->viewport()->findChild<QDateEdit *>(QStringLiteral("EditorData"));
  ASSERT_NE(caixa, nullptr);
  EXPECT_EQ(caixa->date(), trabalho);

  const auto escreve = [&](const char *texto) {
    caixa->setFocus();
    caixa->setCurrentSection(QDateTimeEdit::DaySection);
    caixa->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(caixa, QString::fromLatin1(texto));
    QTest::keyClick(caixa, Qt::Key_Return);
  };
  dialogs.acknowledge(QStringLiteral("«Admissão»"));
  escreve("31022026");
  EXPECT_TRUE(aceites.isEmpty()) << "no other day was taken for it";
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messages().first().text.contains(QStringLiteral("31-02-2026")));
  ASSERT_TRUE(v->viewport()->findChild<QDateEdit *>(QStringLiteral("EditorData")))
      << "the editor stays open to correct it";

  escreve("28022026");
  ASSERT_EQ(aceites.size(), 1);
  EXPECT_EQ(aceites.first().toDate(), QDate(2026, 2, 28));
  EXPECT_EQ(dialogs.messages().size(), 1);

  // Without a working date the empty cell opens on the day of the window's clock.
  trabalho = QDate();
  ASSERT_FALSE(grid.value(0, QStringLiteral("Data")).isValid());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(v->viewport()->findChild<QDateEdit *>(QStringLiteral("EditorData")), nullptr);
  v->setCurrentIndex(data);
  v->edit(data);
  caixa = v->viewport()->findChild<QDateEdit *>(QStringLiteral("EditorData"));
  ASSERT_NE(caixa, nullptr);
  EXPECT_EQ(caixa->date(), testdb::relogio().hoje());
  QTest::keyClick(caixa, Qt::Key_Escape); // closed untaken, before the test's locals go
  EXPECT_EQ(aceites.size(), 1);
}

// A number typed over the one a cell of an input grid holds reaches the
// grid's check as typed, by Enter or by Tab, in a text box that opens on the
// held number's digits: the same as in an empty cell.
TEST(LayoutGridEntrada, ANumberTypedOverAHeldOneReachesTheCheck) {
  LayoutGrid grid;
  grid.resize(900, 400);
  QVector<GridColumn> cols = gridfixture::columns();
  cols[3].valueType = GridValueType::Number; // "Sec" holds a quantity here
  for (int c : {0, 3, 4})
    cols[c].editKind = GridEditKind::TextBox;
  grid.setColumns(cols);
  grid.setUnbound(gridfixture::fields());
  grid.appendRow({7, QStringLiteral("Ana"), 1, 2.5, QStringLiteral("0.1000"), QVariant()});
  grid.appendRow({QVariant(), QStringLiteral("Bruno"), 1, QVariant(), QVariant(), QVariant()});
  QVector<QPair<int, QVariant>> aceites;
  GridEditDelegate::LineEntry e;
  e.accept = [&](int, int c, const QVariant &v) {
    aceites << qMakePair(c, v);
    return true;
  };
  GridEditDelegate::attach(&grid, e);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

  struct Caso {
    int linha, coluna;
    const char *mostra, *escreve;
    Qt::Key tecla;
  } casos[] = {
      {0, 3, "2.5", "12,375", Qt::Key_Return},                                          // a number over a number
      {0, 3, "2.5", "0.125", Qt::Key_Tab},     {0, 0, "7", "12", Qt::Key_Return},       // a whole number
      {0, 0, "7", "-3", Qt::Key_Tab},          {0, 4, "0.1", "10.125", Qt::Key_Return}, // an amount
      {1, 3, "", "4,5", Qt::Key_Return}, // an empty cell takes it the same way
  };
  QTreeView *v = grid.tableView();
  for (const Caso &c : casos) {
    SCOPED_TRACE(std::string(c.escreve) + (c.tecla == Qt::Key_Tab ? " Tab" : " Enter"));
    aceites.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QModelIndex celula = v->model()->index(c.linha, c.coluna);
    v->setFocus();
    v->setCurrentIndex(celula);
    v->edit(celula);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != v) << "no editor opened";
    auto *t = qobject_cast<QLineEdit *>(editor);
    EXPECT_NE(t, nullptr) << "a text box, not " << editor->metaObject()->className();
    if (t) {
      EXPECT_EQ(t->text(), QString::fromLatin1(c.mostra));
    }
    QTest::keyClicks(editor, QString::fromLatin1(c.escreve)); // over the selected digits
    QTest::keyClick(editor, c.tecla);
    EXPECT_EQ(aceites.size(), 1) << "the value typed reaches the check once";
    if (!aceites.isEmpty()) {
      EXPECT_EQ(aceites.first().first, c.coluna);
      EXPECT_EQ(aceites.first().second.toString(), QString::fromLatin1(c.escreve));
    }
    // Tab opened the next cell (a refused value left its own open): closed untaken.
    if (QWidget *f = QApplication::focusWidget(); f && f != v)
      QTest::keyClick(f, Qt::Key_Escape);
  }
}

namespace {

// The rows an export walks, their order taken at once: the same rows as
// asked one position at a time, in the plain order and sorted, grouped or
// filtered, for ranges that start or end past the rows shown.
TEST_F(LayoutGridWidget, TheRowsOfARangeAreTheRowsOfItsPositions) {
  const auto confere = [&](const char *ordem) {
    const int n = grid.rowCount();
    for (const auto &[primeira, quantas] : {std::pair{0, n}, {2, 3}, {n - 1, 5}, {n, 2}, {-1, 3}, {0, 0}}) {
      QVector<int> uma;
      for (int p = qMax(0, primeira); p < qMin(n, qMax(0, primeira) + quantas); ++p)
        uma << grid.dataRow(p);
      EXPECT_EQ(grid.dataRows(primeira, quantas), uma) << ordem << " from " << primeira << ", " << quantas;
    }
  };
  confere("as read");
  grid.setSortKeys({{QStringLiteral("Nome"), -1, 0}});
  ASSERT_EQ(grid.dataRow(0), 5);
  confere("sorted");
  grid.setGroups({{QStringLiteral("Sec"), 1, 0}});
  confere("grouped and sorted");
  grid.setSortKeys({});
  confere("grouped");
  grid.setGroups({});
  grid.setColumnFilterText(QStringLiteral("Sec"), QStringLiteral("(1\r2\rB\r\r-1)"));
  QString err;
  ASSERT_TRUE(grid.applyFiltersInMemory(&err)) << err.toStdString();
  ASSERT_EQ(grid.rowCount(), 2);
  confere("filtered");
}

} // namespace

namespace {

// A click on a column's header: sorted by it alone, ascending, then
// descending, then ascending again; on a column the rows are grouped by, the
// grouping turns round and the sort keys stay.
TEST_F(LayoutGridWidget, AHeaderClickSortsByItsColumnOrTurnsItsGroupingRound) {
  QHeaderView *cabecalho = grid.tableView()->header();
  const int nome = grid.columnIndex(QStringLiteral("Nome"));
  const auto ordem = [this] {
    QStringList r;
    for (const GridLayout::Level &l : grid.sortKeys())
      r << l.key + (l.order < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    return r.join(QLatin1Char(' '));
  };
  grid.setSortKeys({{QStringLiteral("Sec"), 1, 0}, {QStringLiteral("Nome"), 1, 0}});
  emit cabecalho->sectionClicked(nome);
  EXPECT_EQ(ordem(), QStringLiteral("Nome-"));
  emit cabecalho->sectionClicked(nome);
  EXPECT_EQ(ordem(), QStringLiteral("Nome+"));
  emit cabecalho->sectionClicked(grid.columnIndex(QStringLiteral("Num")));
  EXPECT_EQ(ordem(), QStringLiteral("Num+"));

  grid.setGroups({{QStringLiteral("Sec"), 1, 0}});
  emit cabecalho->sectionClicked(grid.columnIndex(QStringLiteral("Sec")));
  ASSERT_EQ(grid.groups().size(), 1);
  EXPECT_EQ(grid.groups().first().order, -1);
  EXPECT_EQ(ordem(), QStringLiteral("Num+"));

  // Set not to, the grouped column's header does nothing.
  grid.setGroupedHeaderClickReverses(false);
  emit cabecalho->sectionClicked(grid.columnIndex(QStringLiteral("Sec")));
  EXPECT_EQ(grid.groups().first().order, -1);
  EXPECT_EQ(ordem(), QStringLiteral("Num+"));
}

} // namespace
