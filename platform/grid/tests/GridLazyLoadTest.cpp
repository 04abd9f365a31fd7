// A large result reaches the grid in blocks: the first screen reads one block,
// scrolling reads the next, and grouping or totals read the rest, exactly.
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/GridSortFilterProxy.h"
#include "platform/grid/GridSqlRowSource.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int kRows = 100000;

GridColumn gridColumn(const QString &key, GridValueType type) {
  GridColumn c;
  c.key = c.dataField = key;
  c.valueType = type;
  return c;
}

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

// (the engine orders the rows by the groups: the first block shows the first
// groups, the rest comes after)
TEST_P(GridLazyLoad, GroupingAFreshResultShowsItsFirstGroupsThenTheWhole) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  LayoutGrid grid;
  grid.setColumns(columns());
  grid.setIdleFetch(false);
  grid.setGroups({{QStringLiteral("Dep"), -1, 0}});
  ASSERT_TRUE(grid.setQuery(*conn, QStringLiteral("SELECT * FROM Movimentos")));
  EXPECT_EQ(grid.rowCount(), 256);
  EXPECT_EQ(grid.groupModel()->rowCount(), 1);
  grid.fetchAll();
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

TEST_P(GridLazyLoad, SortedRowsComeInTheirOrderAndTheFirstScreenReadsNoMore) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  LayoutGrid grid;
  grid.setColumns(columns());
  grid.setIdleFetch(false);
  const QVector<GridLayout::Level> porNome{{QStringLiteral("Nome"), -1, 0}};
  ASSERT_TRUE(
      grid.setQuery(*conn, QStringLiteral("SELECT Id, Nome, Dep, Valor FROM Movimentos"), {}, nullptr, &porNome));
  EXPECT_EQ(grid.sortKeys(), porNome);
  EXPECT_EQ(grid.rowCount(), 256) << "the sort did not wait for the whole result";
  EXPECT_TRUE(grid.canFetchMore());
  EXPECT_EQ(grid.value(0, QStringLiteral("Nome")).toString(), QStringLiteral("Nome 99999"));
  EXPECT_EQ(grid.value(1, QStringLiteral("Nome")).toString(), QStringLiteral("Nome 99998"));

  // A row far beyond the first screen is found, reading only as far as it lies.
  ASSERT_TRUE(grid.find(2, GridFindCode::Equal, QStringLiteral("Nome 5"), QString(), -1, 1));
  EXPECT_EQ(grid.value(grid.currentRow(), QStringLiteral("Nome")).toString(), QStringLiteral("Nome 5"));
  EXPECT_LT(grid.rowCount(), kRows);
  const int primeiro = grid.findRow(QStringLiteral("Id"), [](const QVariant &v) { return v.toLongLong() == 1; });
  ASSERT_GE(primeiro, 0);
  EXPECT_EQ(grid.value(primeiro, QStringLiteral("Nome")).toString(), QStringLiteral("Nome 1"));
  EXPECT_EQ(grid.findRow(QStringLiteral("Id"), [](const QVariant &v) { return v.toLongLong() == 0; }), -1);

  // Every row, in the grid's own order; sorting by another key reads the rest and sorts in memory.
  grid.fetchAll();
  ASSERT_EQ(grid.rowCount(), kRows);
  for (int r = 1; r < kRows; ++r)
    ASSERT_GE(QString::compare(grid.value(r - 1, QStringLiteral("Nome")).toString(),
                               grid.value(r, QStringLiteral("Nome")).toString(), Qt::CaseInsensitive),
              0)
        << r;
  grid.setSortKeys({{QStringLiteral("Valor"), 1, 0}});
  EXPECT_EQ(grid.value(0, QStringLiteral("Id")).toLongLong(), 1);
}

// A list whose first block is cut to the screen: the rows come laid out once
// (the sort keys were the proxy's before they came), the screen shown full
// from the first block alone, and the rest read while idle in the same order.
TEST_P(GridLazyLoad, AFirstBlockCutToTheScreenFillsItAndIsLaidOutOnce) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  LayoutGrid grid;
  grid.setColumns(columns());
  grid.setFirstBlockToScreen(true);
  grid.resize(600, 1200); // taller than the test's screen: the window's height counts
  QSignalSpy falhas(&grid, &LayoutGrid::readFailed);
  const QAbstractItemModel *proxy = grid.proxyModel();
  QSignalSpy resets(proxy, &QAbstractItemModel::modelReset);
  QSignalSpy arranjos(proxy, &QAbstractItemModel::layoutChanged);
  const QVector<GridLayout::Level> porNome{{QStringLiteral("Nome"), -1, 0}};
  const QString sql = QStringLiteral("SELECT Id, Nome, Dep, Valor FROM Movimentos");
  for (int leitura = 0; leitura < 2; ++leitura) { // opened, then read again in the open grid
    resets.clear();
    arranjos.clear();
    ASSERT_TRUE(grid.setQuery(*conn, sql, {}, nullptr, &porNome));
    EXPECT_EQ(resets.count(), 1) << leitura;
    EXPECT_EQ(arranjos.count(), 0) << leitura << ": the rows were laid out again";
    const int primeiras = grid.rowCount();
    EXPECT_GT(primeiras, 40) << leitura;
    EXPECT_LT(primeiras, 256) << leitura;
    EXPECT_EQ(grid.value(0, QStringLiteral("Nome")).toString(), QStringLiteral("Nome 99999"));
    grid.show();
    QApplication::processEvents();
    // The screen is full, its rows all of the first block.
    QTreeView *v = grid.tableView();
    const QModelIndex ultima = v->indexAt(QPoint(1, v->viewport()->height() - 1));
    ASSERT_TRUE(ultima.isValid()) << leitura;
    EXPECT_LT(ultima.row(), primeiras) << leitura;
    QTRY_VERIFY_WITH_TIMEOUT(!grid.canFetchMore(), 20000);
    ASSERT_EQ(grid.rowCount(), kRows);
    for (int r = 1; r < kRows; r += 997)
      ASSERT_GE(QString::compare(grid.value(r - 1, QStringLiteral("Nome")).toString(),
                                 grid.value(r, QStringLiteral("Nome")).toString(), Qt::CaseInsensitive),
                0)
          << r;
    EXPECT_EQ(falhas.count(), 0);
  }
}

// The engine's order is taken only where it is the grid's: texts without
// regard to case, no value first (last when descending); numbers the engine
// holds as texts, or a column shown through its value list, are sorted by
// the grid over the whole result. Either way the rows show in the grid's order.
TEST_P(GridLazyLoad, TheEngineOrdersOnlyWhereItOrdersAsTheGrid) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const DbDialect &d = conn->dialect();
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Pessoas (Id %1, Nome %2, Codigo %2, Tipo %1)")
                             .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 20))));
  const QStringList nomes{QStringLiteral("bea"),
                          QStringLiteral("Ana"),
                          QStringLiteral("_sub"),
                          QStringLiteral("ana b"),
                          QStringLiteral("CARLA"),
                          QStringLiteral("Bea"),
                          QString(),
                          QStringLiteral("carla"),
                          QStringLiteral("Zeca"),
                          QStringLiteral("a"),
                          QStringLiteral("Z"),
                          QString()};
  for (int i = 0; i < 36; ++i) {
    const QString nome = nomes.at(i % nomes.size());
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO Pessoas (Id, Nome, Codigo, Tipo) VALUES (?, ?, ?, ?)"),
                   {i + 1, nome.isNull() ? QVariant() : QVariant(nome), QString::number((i * 7) % 36 + 1), i % 3}));
  }
  GridColumn id = gridColumn(QStringLiteral("Id"), GridValueType::Integer);
  GridColumn nome = gridColumn(QStringLiteral("Nome"), GridValueType::Text);
  GridColumn codigo = gridColumn(QStringLiteral("Codigo"), GridValueType::Integer); // a number held as a text
  GridColumn tipo = gridColumn(QStringLiteral("Tipo"), GridValueType::Integer);
  tipo.valueList.add(0, QStringLiteral("Zero"));
  tipo.valueList.add(1, QStringLiteral("Um"));
  tipo.valueList.add(2, QStringLiteral("Dois"));
  struct Caso {
    QVector<GridLayout::Level> ordem;
    bool peloMotor;
  };
  const Caso casos[] = {
      {{{QStringLiteral("Nome"), 1, 0}}, true},
      {{{QStringLiteral("Nome"), -1, 0}}, true},
      {{{QStringLiteral("Nome"), 1, 0}, {QStringLiteral("Id"), -1, 0}}, true},
      {{{QStringLiteral("Codigo"), 1, 0}}, false},
      {{{QStringLiteral("Tipo"), 1, 0}, {QStringLiteral("Id"), 1, 0}}, false},
  };
  const QString sql = QStringLiteral("SELECT Id, Nome, Codigo, Tipo FROM Pessoas");
  for (const Caso &c : casos) {
    const std::string nomeCaso = c.ordem.first().key.toStdString() + (c.ordem.first().order < 0 ? " desc" : "");
    LayoutGrid lida, memoria;
    for (LayoutGrid *g : {&lida, &memoria}) {
      g->setColumns({id, nome, codigo, tipo});
      g->setBlockSize(5);
      g->setIdleFetch(false);
    }
    ASSERT_TRUE(lida.setQuery(*conn, sql, {}, nullptr, &c.ordem)) << nomeCaso;
    EXPECT_EQ(lida.canFetchMore(), c.peloMotor) << nomeCaso;
    QApplication::processEvents();
    lida.fetchAll();
    ASSERT_TRUE(memoria.setQuery(*conn, sql));
    memoria.fetchAll();
    memoria.setSortKeys(c.ordem);
    ASSERT_EQ(lida.rowCount(), 36) << nomeCaso;
    ASSERT_EQ(memoria.rowCount(), 36) << nomeCaso;
    // Rows equal on every key may come in either order.
    for (int r = 0; r < 36; ++r)
      for (const auto &k : c.ordem)
        ASSERT_EQ(QString::compare(lida.text(r, k.key), memoria.text(r, k.key), Qt::CaseInsensitive), 0)
            << nomeCaso << " row " << r << ": " << lida.text(r, k.key).toStdString() << " / "
            << memoria.text(r, k.key).toStdString();
  }
}

// A list whose failures someone hears of shows its first screen from a read of
// those rows alone (PostgreSQL sends a result whole); the rest is read when
// the rows have been painted, or when more are wanted, and it is the database
// as it then is: rows changed, added or gone meanwhile show as they now are.
// A rest that cannot be read keeps the rows shown and says why.
TEST_P(GridLazyLoad, TheFirstScreenComesAloneAndTheRestShowsTheDatabaseAsItIsWhenRead) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const DbDialect &d = conn->dialect();
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Pessoas (Id %1, Nome %2)")
                             .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 20))));
  const QString enche = QStringLiteral(
      "INSERT INTO Pessoas (Id, Nome) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 600) "
      "SELECT n, 'Nome ' || substr(CAST(10000 + n AS TEXT), 2) FROM s");
  ASSERT_TRUE(conn->exec(enche)) << conn->lastError().toStdString();
  const QVector<GridLayout::Level> porNome{{QStringLiteral("Nome"), 1, 0}};
  const QString sql = QStringLiteral("SELECT Id, Nome FROM Pessoas");
  const bool pg = d.isPostgres();
  QString err;
  auto outra = DbConnection::open(testdb::connectionString(engine(), dbName), {5, 5}, &err);
  ASSERT_TRUE(outra) << err.toStdString();
  // What the database holds, in the list's order.
  auto nomes = [&] {
    QStringList n;
    QSqlQuery q = outra->query(QStringLiteral("SELECT Nome FROM Pessoas"));
    while (q.next())
      n << q.value(0).toString();
    std::sort(n.begin(), n.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return n;
  };
  auto mostrados = [](LayoutGrid &g) {
    QStringList n;
    for (int r = 0; r < g.rowCount(); ++r)
      n << g.value(r, QStringLiteral("Nome")).toString();
    return n;
  };
  struct Caso {
    const char *nome;
    QStringList entretanto; // what another workstation does after the first screen
    int linhas;             // rows then
  };
  const Caso casos[] = {
      {"nada muda", {}, 600},
      {"linhas mudadas, acrescentadas e apagadas",
       {QStringLiteral("UPDATE Pessoas SET Nome = 'Nome 0002 b' WHERE Id = 2"),
        QStringLiteral("INSERT INTO Pessoas (Id, Nome) VALUES (0, 'Nome 0000')"),
        QStringLiteral("DELETE FROM Pessoas WHERE Id IN (5, 300)")},
       599},
      {"menos linhas do que as mostradas", {QStringLiteral("DELETE FROM Pessoas WHERE Id > 40")}, 40},
  };
  for (const Caso &c : casos) {
    LayoutGrid grid;
    grid.setColumns({gridColumn(QStringLiteral("Id"), GridValueType::Integer),
                     gridColumn(QStringLiteral("Nome"), GridValueType::Text)});
    grid.setBlockSize(100);
    QSignalSpy falhas(&grid, &LayoutGrid::readFailed);
    ASSERT_TRUE(grid.setQuery(*conn, sql, {}, &err, &porNome)) << err.toStdString();
    EXPECT_EQ(grid.rowCount(), 100) << c.nome;
    EXPECT_EQ(mostrados(grid), nomes().mid(0, 100)) << c.nome;
    if (pg) {
      // Not painted: the rest waits (a moment, when nothing paints the rows).
      QApplication::processEvents();
      EXPECT_EQ(grid.rowCount(), 100) << c.nome;
      for (const QString &s : c.entretanto)
        ASSERT_TRUE(outra->exec(s)) << outra->lastError().toStdString();
    }
    grid.resize(400, 300);
    grid.show();
    QTRY_VERIFY_WITH_TIMEOUT(!grid.canFetchMore(), 20000);
    EXPECT_EQ(grid.rowCount(), pg ? c.linhas : 600) << c.nome;
    EXPECT_EQ(mostrados(grid), nomes()) << c.nome;
    EXPECT_EQ(falhas.count(), 0) << c.nome;
    ASSERT_TRUE(outra->exec(QStringLiteral("DELETE FROM Pessoas")));
    ASSERT_TRUE(outra->exec(enche));
  }
  if (!pg)
    return;
  // The rest cannot be read: the first screen stays, and the grid says why.
  LayoutGrid grid;
  grid.setColumns({gridColumn(QStringLiteral("Nome"), GridValueType::Text)});
  grid.setBlockSize(100);
  grid.setIdleFetch(false);
  QSignalSpy falhas(&grid, &LayoutGrid::readFailed);
  ASSERT_TRUE(grid.setQuery(*conn, sql, {}, &err, &porNome)) << err.toStdString();
  ASSERT_TRUE(outra->exec(QStringLiteral("ALTER TABLE Pessoas RENAME TO Pessoas2")));
  grid.fetchAll();
  EXPECT_EQ(grid.rowCount(), 100);
  EXPECT_FALSE(grid.canFetchMore());
  ASSERT_EQ(falhas.count(), 1);
  EXPECT_TRUE(falhas.at(0).at(0).toString().contains(QStringLiteral("pessoas"), Qt::CaseInsensitive))
      << falhas.at(0).at(0).toString().toStdString();
}

// SQLite orders a result whole before its first row where no index gives the
// order: the first screen of a list sorted so is read alone (the engine keeps
// only the rows wanted while it orders), and the rest after it, as the
// database then is, whether or not someone hears of failures.
TEST_P(GridLazyLoad, SqliteReadsTheFirstScreenOfAnOrderNoIndexGivesAlone) {
  if (!conn || engine() != DbEngine::SQLite)
    GTEST_SKIP() << "SQLite only";
  QString err;
  auto outra = DbConnection::open(testdb::connectionString(engine(), dbName), {5, 5}, &err);
  ASSERT_TRUE(outra) << err.toStdString();
  LayoutGrid grid;
  grid.setColumns(columns());
  grid.setBlockSize(100);
  grid.setIdleFetch(false);
  const QVector<GridLayout::Level> porValor{{QStringLiteral("Valor"), -1, 0}};
  ASSERT_TRUE(grid.setQuery(*conn, QStringLiteral("SELECT Id, Nome, Dep, Valor FROM Movimentos"), {}, &err, &porValor))
      << err.toStdString();
  ASSERT_EQ(grid.rowCount(), 100);
  EXPECT_EQ(grid.value(0, QStringLiteral("Id")).toLongLong(), kRows);
  EXPECT_EQ(grid.value(99, QStringLiteral("Id")).toLongLong(), kRows - 99);
  EXPECT_EQ(grid.value(1, QStringLiteral("Nome")).toString(), QStringLiteral("Nome 99999"));
  // Another workstation writes meanwhile: one row shown, one not read yet, one new.
  // (a text of the same length as the one it replaces)
  ASSERT_TRUE(
      outra->exec(QStringLiteral("UPDATE Movimentos SET Nome = 'Outro nome' WHERE Id IN (%1, 7)").arg(kRows - 1)))
      << outra->lastError().toStdString();
  ASSERT_TRUE(outra->exec(QStringLiteral("INSERT INTO Movimentos (Id, Nome, Dep, Valor) VALUES (0, 'Novo', 0, -1)")))
      << outra->lastError().toStdString();
  grid.fetchAll();
  ASSERT_EQ(grid.rowCount(), kRows + 1);
  EXPECT_EQ(grid.value(0, QStringLiteral("Id")).toLongLong(), kRows);
  EXPECT_EQ(grid.value(1, QStringLiteral("Nome")).toString(), QStringLiteral("Outro nome"));
  EXPECT_EQ(grid.value(2, QStringLiteral("Nome")).toString(), QStringLiteral("Nome 99998"));
  EXPECT_EQ(grid.value(kRows - 7, QStringLiteral("Nome")).toString(), QStringLiteral("Outro nome"));
  const int novo = grid.findRow(QStringLiteral("Id"), [](const QVariant &v) { return v.toLongLong() == 0; });
  ASSERT_GE(novo, 0);
  EXPECT_EQ(grid.value(novo, QStringLiteral("Nome")).toString(), QStringLiteral("Novo"));
  for (int r = 1; r < grid.rowCount(); ++r)
    ASSERT_GE(grid.value(r - 1, QStringLiteral("Valor")).value<Money>(),
              grid.value(r, QStringLiteral("Valor")).value<Money>())
        << r;

  // The table gone (SQLite may find it so only when it steps): after the
  // first screen the rows shown stay and the list says why the rest did not
  // come; before it the list says why it shows nothing.
  QSignalSpy falhas(&grid, &LayoutGrid::readFailed);
  const QString sql = QStringLiteral("SELECT Id, Nome, Dep, Valor FROM Movimentos");
  auto renomeia = [&](const char *de, const char *para) {
    return outra->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(de), QLatin1String(para)));
  };
  auto disseQueFalta = [&](const QString &porque) {
    return porque.contains(QStringLiteral("movimentos"), Qt::CaseInsensitive);
  };
  ASSERT_TRUE(grid.setQuery(*conn, sql, {}, &err, &porValor)) << err.toStdString();
  ASSERT_EQ(grid.rowCount(), 100);
  ASSERT_TRUE(renomeia("Movimentos", "Movimentos2"));
  grid.fetchAll();
  EXPECT_EQ(grid.rowCount(), 100);
  EXPECT_FALSE(grid.canFetchMore());
  ASSERT_EQ(falhas.count(), 1);
  EXPECT_TRUE(disseQueFalta(falhas.takeFirst().at(0).toString()));
  // (the table back, read whole, and gone again)
  ASSERT_TRUE(renomeia("Movimentos2", "Movimentos"));
  ASSERT_TRUE(grid.setQuery(*conn, sql, {}, &err, &porValor)) << err.toStdString();
  grid.fetchAll();
  ASSERT_EQ(grid.rowCount(), kRows + 1);
  ASSERT_TRUE(renomeia("Movimentos", "Movimentos2"));
  err.clear();
  if (grid.setQuery(*conn, sql, {}, &err, &porValor)) {
    EXPECT_EQ(grid.rowCount(), 0);
    ASSERT_EQ(falhas.count(), 1);
    EXPECT_TRUE(disseQueFalta(falhas.takeFirst().at(0).toString()));
  } else {
    EXPECT_TRUE(disseQueFalta(err)) << err.toStdString();
  }
}

QV_INSTANTIATE_DB_TEST(GridLazyLoad);

} // namespace
