// The grid's side views (the frozen columns' and the totals row's views, the
// cards' rows) are made when first needed: each is then the view it would
// have been had it been made with the grid, and it keeps in step with the
// table as before. The table reads as it lays out its rows until its
// viewport is full.
#include "GridFixture.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/GridSortFilterProxy.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The grid's rows: the fixture's staff, many times over (enough to scroll).
void fill(LayoutGrid &g) {
  g.setColumns(gridfixture::columns());
  g.setUnbound(gridfixture::fields());
  const QVector<QVariantList> rows = gridfixture::rows();
  for (int i = 0; i < 40; ++i)
    for (QVariantList r : rows) {
      r[0] = r.at(0).toInt() + 10 * i;
      g.appendRow(r);
    }
}

// The settings a window and a clerk's layout give a grid before it shows a side view.
void arrange(LayoutGrid &g) {
  QFont rows = g.rowFont();
  rows.setPointSize(rows.pointSize() + 2);
  g.setRowFont(rows);
  QFont header = g.headerFont();
  header.setBold(true);
  g.setHeaderFont(header);
  g.setHeaderHeight(30);
  g.setHeadersVisible(true);
  g.setColours(QStringLiteral("#102030"), QStringLiteral("#f0f0e0"));
  g.setGridLines(GridLines::Horizontal);
  g.setRowHeight(24);
  g.setColumnPosition(QStringLiteral("Nome"), 0);
  g.setColumnWidth(QStringLiteral("Sec"), 2000);
  g.setColumnVisible(QStringLiteral("Data"), false);
  g.setSortKeys({GridLayout::Level{QStringLiteral("Nome"), -1, 0}});
}

QString rect(const QRect &r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a side view holds and, with `rows`, the rows it shows, as text.
std::string describe(const LayoutGrid &g, QAbstractItemView *v, bool rows = true) {
  QStringList d{v->objectName(),
                v->parentWidget()->metaObject()->className(),
                v->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"),
                rect(v->geometry()),
                v->font().toString(),
                v->styleSheet(),
                QString::number(v->focusPolicy()),
                v->itemDelegate()->metaObject()->className(),
                v->selectionModel() == g.tableView()->selectionModel() ? QStringLiteral("shared") : QString(),
                v->model() == g.tableView()->model() ? QStringLiteral("table's rows") : QString()};
  if (auto *t = qobject_cast<QTreeView *>(v)) {
    QHeaderView *h = t->header();
    d << QString::fromLatin1(h->saveState().toBase64()) << h->font().toString()
      << (h->isHidden() ? QStringLiteral("no header") : QString()) << QString::number(h->minimumHeight())
      << QString::number(h->maximumHeight()) << QString::number(t->rootIsDecorated());
    const QAbstractItemModel *m = t->model();
    for (int r = 0; rows && r < m->rowCount(); ++r)
      if (m->hasChildren(m->index(r, 0)))
        d << QStringLiteral("group %1 %2").arg(r).arg(t->isExpanded(m->index(r, 0)));
  }
  if (rows)
    d << QString::number(v->verticalScrollBar()->value()) << QString::number(v->horizontalScrollBar()->value())
      << QString::number(v->currentIndex().row());
  if (v->model())
    d << QString::number(v->model()->rowCount()) << v->model()->index(0, 0).data().toString();
  return d.join(QLatin1Char('\n')).toStdString();
}

// The frozen columns show the table's rows beside the table's: the same
// rows at the same heights, the same groups expanded, the same current row.
void expectFrozenBesideTheTable(const LayoutGrid &g) {
  QTreeView *f = g.frozenView(), *t = g.tableView();
  ASSERT_TRUE(f->isVisible());
  EXPECT_EQ(f->verticalScrollBar()->value(), t->verticalScrollBar()->value());
  EXPECT_EQ(f->currentIndex(), t->currentIndex());
  const QAbstractItemModel *m = t->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    if (m->hasChildren(m->index(r, 0))) {
      EXPECT_EQ(f->isExpanded(m->index(r, 0)), t->isExpanded(m->index(r, 0))) << r;
    }
  }
  const int row = t->visualRect(t->indexAt(QPoint(1, 1))).height();
  ASSERT_GT(row, 0);
  int shown = 0;
  for (int y = row / 2; y < t->viewport()->height() && y < f->viewport()->height(); y += row, ++shown) {
    const QModelIndex a = f->indexAt(QPoint(1, y)), b = t->indexAt(QPoint(1, y));
    EXPECT_EQ(a.row(), b.row()) << y;
    EXPECT_EQ(a.parent(), b.parent()) << y;
  }
  EXPECT_GT(shown, 3);
}

struct Grids {
  Grids() {
    // The side views of the first made with it, as before; the second's when needed.
    atOnce.frozenView();
    atOnce.totalsView();
    atOnce.cardView();
    for (LayoutGrid *g : {&atOnce, &onNeed}) {
      g->resize(700, 360);
      fill(*g);
      g->show();
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&atOnce));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&onNeed));
  }
  // Each step on both grids.
  template <typename F> void both(F f) {
    f(atOnce);
    f(onNeed);
    QApplication::processEvents();
  }
  void expectSame(const char *step) {
    SCOPED_TRACE(step);
    // (a frozen columns' view made with the grid could show no rows once a
    // column was frozen after the rows came: the one made later shows the table's)
    EXPECT_EQ(describe(onNeed, onNeed.frozenView(), false), describe(atOnce, atOnce.frozenView(), false));
    if (onNeed.frozenColumns() > 0 && onNeed.viewMode() == GridViewMode::Table)
      expectFrozenBesideTheTable(onNeed);
    EXPECT_EQ(describe(onNeed, onNeed.totalsView()), describe(atOnce, atOnce.totalsView()));
    EXPECT_EQ(describe(onNeed, onNeed.cardView()), describe(atOnce, atOnce.cardView()));
    EXPECT_EQ(describe(onNeed, onNeed.tableView()), describe(atOnce, atOnce.tableView()));
    EXPECT_EQ(onNeed.sizeHint(), atOnce.sizeHint());
    EXPECT_EQ(onNeed.minimumSizeHint(), atOnce.minimumSizeHint());
  }
  LayoutGrid atOnce, onNeed;
};

TEST(LayoutGridSideViews, AViewMadeWhenFirstNeededIsTheViewMadeWithTheGrid) {
  Grids g;
  EXPECT_EQ(g.onNeed.findChild<QTreeView *>(QStringLiteral("GridFixas")), nullptr);
  EXPECT_EQ(g.onNeed.findChild<QTreeView *>(QStringLiteral("GridTotais")), nullptr);
  EXPECT_EQ(g.onNeed.findChild<QListView *>(QStringLiteral("GridCartoes"))->model(), nullptr);
  g.both(arrange);
  g.both([](LayoutGrid &x) {
    x.setCurrentRow(100);
    x.tableView()->verticalScrollBar()->setValue(60);
    x.tableView()->horizontalScrollBar()->setValue(30);
  });
  g.both([](LayoutGrid &x) { x.setFrozenColumns(2); });
  EXPECT_EQ(g.onNeed.findChild<QTreeView *>(QStringLiteral("GridTotais")), nullptr);
  g.both([](LayoutGrid &x) { x.setTotalsRow(2); });
  EXPECT_NE(g.onNeed.findChild<QTreeView *>(QStringLiteral("GridTotais")), nullptr);
  g.expectSame("frozen columns and totals row shown");

  // Kept in step with the table once made: scrolled either way, a column
  // widened, the rows grouped and a group collapsed, the totals row hidden
  // and shown.
  g.both([](LayoutGrid &x) { x.tableView()->verticalScrollBar()->setValue(20); });
  expectFrozenBesideTheTable(g.onNeed);
  g.both([](LayoutGrid &x) { x.frozenView()->verticalScrollBar()->setValue(7); });
  EXPECT_EQ(g.onNeed.tableView()->verticalScrollBar()->value(), 7);
  g.both([](LayoutGrid &x) { x.tableView()->horizontalScrollBar()->setValue(50); });
  EXPECT_EQ(g.onNeed.totalsView()->horizontalScrollBar()->value(),
            g.onNeed.tableView()->horizontalScrollBar()->value());
  g.both([](LayoutGrid &x) { x.setTotalsRow(0); });
  g.both([](LayoutGrid &x) { x.setColumnWidth(QStringLiteral("Num"), 3000); });
  g.both([](LayoutGrid &x) {
    x.addGroup(QStringLiteral("Dep"));
    x.tableView()->collapse(x.tableView()->model()->index(1, 0));
  });
  g.expectSame("scrolled, widened and grouped, the totals hidden");
  g.both([](LayoutGrid &x) { x.setTotalsRow(2); });
  g.expectSame("the totals shown again");

  g.both([](LayoutGrid &x) { x.setViewMode(GridViewMode::Cards); });
  g.expectSame("the cards shown");
  g.both([](LayoutGrid &x) { x.setViewMode(GridViewMode::Table); });
  g.expectSame("the table shown again");
}

// Made after the rows were grouped, some groups collapsed, a frozen columns'
// view shows the groups as the table does, and follows it.
TEST(LayoutGridSideViews, FrozenColumnsMadeOverGroupedRowsShowTheTablesGroups) {
  Grids g;
  g.both([](LayoutGrid &x) {
    x.addGroup(QStringLiteral("Sec"));
    x.addGroup(QStringLiteral("Dep"));
    x.collapseAll();
    const QAbstractItemModel *m = x.tableView()->model();
    x.tableView()->expand(m->index(1, 0));
    x.tableView()->expand(m->index(0, 0, m->index(1, 0)));
  });
  g.both([](LayoutGrid &x) { x.setFrozenColumns(1); });
  g.expectSame("frozen over groups");
  const QAbstractItemModel *m = g.onNeed.frozenView()->model();
  EXPECT_TRUE(g.onNeed.frozenView()->isExpanded(m->index(0, 0, m->index(1, 0))));
  EXPECT_FALSE(g.onNeed.frozenView()->isExpanded(m->index(0, 0)));
  g.both([](LayoutGrid &x) { x.tableView()->expand(x.tableView()->model()->index(0, 0)); });
  EXPECT_TRUE(g.onNeed.frozenView()->isExpanded(m->index(0, 0)));
  g.expectSame("a group expanded later");
  g.both([](LayoutGrid &x) { x.setCurrentRow(9); });
  g.expectSame("a row made current");
}

// The cards take the current row and keep it with the table's.
TEST(LayoutGridSideViews, CardsShownLaterShowTheTablesCurrentRow) {
  Grids g;
  g.both([](LayoutGrid &x) { x.setCurrentRow(5); });
  g.both([](LayoutGrid &x) { x.setViewMode(GridViewMode::Cards); });
  EXPECT_EQ(g.onNeed.cardView()->currentIndex().row(), 5);
  g.expectSame("cards shown");
  const QRect card = g.onNeed.cardView()->visualRect(g.onNeed.cardView()->model()->index(2, 0));
  ASSERT_TRUE(card.isValid());
  QTest::mouseClick(g.onNeed.cardView()->viewport(), Qt::LeftButton, {}, card.center());
  EXPECT_EQ(g.onNeed.currentRow(), 2);
}

class LayoutGridTableLayout : public DbTest {};

// Laying out its rows the table reads on until its viewport is full, not the
// whole result: shown on a screen taller than its blocks, and hidden (its
// current row set before it shows), where it reads the one block a layout
// asks for.
TEST_P(LayoutGridTableLayout, TheTableReadsAsItLaysOutItsRowsUntilItsViewportIsFull) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  ASSERT_TRUE(conn->exec(
      QStringLiteral("CREATE TABLE Numeros (N %1, Texto %2)")
          .arg(conn->dialect().typeName(ColumnType::Integer), conn->dialect().typeName(ColumnType::Text, 20))));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Numeros (N, Texto) "
                                        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 300) "
                                        "SELECT n, 'n' || CAST(n AS TEXT) FROM s")))
      << conn->lastError().toStdString();
  QVector<GridColumn> cols{gridfixture::col(QStringLiteral("N"), GridValueType::Integer, QStringLiteral("N")),
                           gridfixture::col(QStringLiteral("Texto"), GridValueType::Text, QStringLiteral("Texto"))};
  struct Case {
    int block;
    bool shown;
  };
  for (const Case c : {Case{5, false}, Case{100, false}, Case{5, true}, Case{30, true}}) {
    SCOPED_TRACE(testing::Message() << "block " << c.block << (c.shown ? " shown" : " hidden"));
    LayoutGrid grid;
    grid.setColumns(cols);
    grid.setBlockSize(c.block);
    grid.setIdleFetch(false);
    ASSERT_TRUE(grid.setQuery(*conn, QStringLiteral("SELECT N, Texto FROM Numeros ORDER BY N")));
    QTreeView *v = grid.tableView();
    if (!c.shown) {
      grid.setCurrentRow(0);
      EXPECT_EQ(grid.rowCount(), 2 * c.block);
      continue;
    }
    grid.resize(500, 900);
    grid.show();
    QApplication::processEvents();
    const int row = v->visualRect(v->model()->index(0, 0)).height();
    ASSERT_GT(row, 0);
    const int screen = v->viewport()->height() / row;
    EXPECT_GE(grid.rowCount(), screen);
    EXPECT_LT(grid.rowCount(), 300);
  }
}

QV_INSTANTIATE_DB_TEST(LayoutGridTableLayout);

} // namespace
