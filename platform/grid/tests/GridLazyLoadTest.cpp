// A large result reaches the grid in blocks: the first screen reads one block,
// scrolling reads the next, and grouping or totals read the rest, exactly.
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/GridSqlRowSource.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

constexpr int kRows = 100000;

class GridLazyLoad : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    const DbDialect &d = conn->dialect();
    ASSERT_TRUE(conn->exec(
        QStringLiteral("CREATE TABLE Movimentos (Id %1, Nome %2, Dep %1, Valor %3)")
            .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 40), d.typeName(ColumnType::Money))));
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO Movimentos (Id, Nome, Dep, Valor) "
                                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                  "SELECT n, 'Nome ' || CAST(n AS TEXT), n % 7, n * 0.01 FROM s")
                       .arg(kRows)))
        << conn->lastError().toStdString();
  }
  QVector<GridColumn> columns() const {
    GridColumn id, nome, dep, valor;
    id.key = id.dataField = QStringLiteral("Id");
    id.valueType = GridValueType::Integer;
    id.aggregate = GridAggregate::Count;
    nome.key = nome.dataField = QStringLiteral("Nome");
    dep.key = dep.dataField = QStringLiteral("Dep");
    dep.valueType = GridValueType::Integer;
    valor.key = valor.dataField = QStringLiteral("Valor");
    valor.valueType = GridValueType::Money;
    valor.aggregate = GridAggregate::Sum;
    return {id, nome, dep, valor};
  }
};

TEST_P(GridLazyLoad, ReadsAHundredThousandRowsInBlocks) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  LayoutGrid grid;
  grid.resize(600, 400);
  grid.setColumns(columns());
  grid.setBlockSize(500);
  grid.setIdleFetch(false);
  QString err;
  ASSERT_TRUE(grid.setQuery(*conn, QStringLiteral("SELECT Id, Nome, Dep, Valor FROM Movimentos ORDER BY Id"), {}, &err))
      << err.toStdString();
  grid.show();
  QApplication::processEvents();
  auto *src = dynamic_cast<GridSqlRowSource *>(grid.dataModel()->source());
  ASSERT_NE(src, nullptr);
  // The first screen: a few blocks at most (the view asks until it is full), never the whole.
  const int first = grid.rowCount();
  EXPECT_EQ(first, 500 * src->fetchCalls());
  EXPECT_LE(first, 2500);
  EXPECT_TRUE(grid.canFetchMore());

  // Scrolling to the end of what is shown reads more blocks, not the rest.
  QScrollBar *sb = grid.tableView()->verticalScrollBar();
  sb->setValue(sb->maximum());
  QApplication::processEvents();
  EXPECT_GT(grid.rowCount(), first);
  EXPECT_LE(grid.rowCount(), first + 2000);
  EXPECT_EQ(grid.rowCount() % 500, 0);

  // Moving past the rows read reads only as far as needed.
  const int target = grid.rowCount() + 700;
  ASSERT_TRUE(grid.setCurrentRow(target));
  EXPECT_GT(grid.rowCount(), target);
  EXPECT_LE(grid.rowCount(), target + 2500);
  EXPECT_EQ(grid.value(target, QStringLiteral("Id")).toLongLong(), target + 1);
  EXPECT_EQ(grid.currentRow(), target);

  // The window runs other statements on the same connection meanwhile; the
  // rows still to be read must not be lost by it.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Movimentos")).toInt(), kRows);

  // The last row, and the totals of every row, exact.
  ASSERT_TRUE(grid.moveLast());
  EXPECT_EQ(grid.rowCount(), kRows);
  EXPECT_FALSE(grid.canFetchMore());
  EXPECT_EQ(grid.value(grid.currentRow(), QStringLiteral("Id")).toLongLong(), kRows);
  grid.setTotalsRow(2);
  EXPECT_EQ(grid.groupModel()->rowCount(), 0);
  grid.setGroups({{QStringLiteral("Dep"), 1, 0}});
  EXPECT_EQ(grid.groupModel()->rowCount(), 7);
  EXPECT_EQ(grid.groupModel()->aggregatesOf(QModelIndex()).at(3).value<Money>(), Money::fromInt(50000500));
  EXPECT_EQ(grid.groupModel()->index(0, 0).data(GridDataModel::TypedValueRole).toLongLong(), kRows / 7);
}

TEST_P(GridLazyLoad, GroupingAFreshResultReadsItWhole) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  LayoutGrid grid;
  grid.setColumns(columns());
  grid.setGroups({{QStringLiteral("Dep"), -1, 0}});
  ASSERT_TRUE(grid.setQuery(*conn, QStringLiteral("SELECT * FROM Movimentos")));
  EXPECT_EQ(grid.rowCount(), kRows);
  EXPECT_EQ(grid.groupModel()->index(0, 2, QModelIndex()).data(GridDataModel::TypedValueRole).isValid(), false);
  EXPECT_EQ(grid.groupModel()->rowCount(), 7);
  EXPECT_EQ(grid.groupModel()->index(0, 0).data().toString(), QStringLiteral(": 6  14285"));
  // A failing query leaves a clear message and the rows as they were.
  QString err;
  EXPECT_FALSE(grid.setQuery(*conn, QStringLiteral("SELECT * FROM NaoExiste"), {}, &err));
  EXPECT_FALSE(err.isEmpty());
  EXPECT_EQ(grid.rowCount(), kRows);
}

TEST_P(GridLazyLoad, TheRestIsReadWhileIdleAndTheStatementEnds) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  LayoutGrid grid;
  grid.setColumns(columns());
  ASSERT_TRUE(grid.setQuery(*conn, QStringLiteral("SELECT Id, Nome, Dep, Valor FROM Movimentos ORDER BY Id")));
  EXPECT_EQ(grid.rowCount(), 256); // the first screen does not wait for the rest
  QTRY_VERIFY_WITH_TIMEOUT(!grid.canFetchMore(), 20000);
  EXPECT_EQ(grid.rowCount(), kRows);
  EXPECT_EQ(grid.value(kRows - 1, QStringLiteral("Id")).toLongLong(), kRows);
  // The grid's statement no longer holds the database: another window's
  // connection writes at once.
  QString err;
  auto other = DbConnection::open(testdb::connectionString(engine(), dbName), {5, 5}, &err);
  ASSERT_TRUE(other) << err.toStdString();
  EXPECT_TRUE(other->exec(QStringLiteral("INSERT INTO Movimentos (Id, Nome, Dep, Valor) VALUES (0, 'x', 0, 0)")))
      << other->lastError().toStdString();
}

QV_INSTANTIATE_DB_TEST(GridLazyLoad);

} // namespace
