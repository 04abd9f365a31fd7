// A grouped list whose rows the engine orders by its groups first shows its
// first groups from the first block, each whole group with its count and
// group functions, the last one growing as the rest comes; once every row is
// read the groups are those of a list read whole and grouped in memory. Where
// the engine's order is not the grid's the list is read whole, as before.
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/GridSortFilterProxy.h"
#include "platform/grid/GridSqlRowSource.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

constexpr int kRows = 3000;

GridColumn gridColumn(const QString &key, GridValueType type, GridAggregate aggregate = GridAggregate::None) {
  GridColumn c;
  c.key = c.dataField = key;
  c.caption = key;
  c.valueType = type;
  c.aggregate = aggregate;
  return c;
}

QVector<GridColumn> columns() {
  GridColumn valor = gridColumn(QStringLiteral("Valor"), GridValueType::Money, GridAggregate::Sum);
  valor.format = QStringLiteral("#,##0.00");
  return {gridColumn(QStringLiteral("Id"), GridValueType::Integer, GridAggregate::Count),
          gridColumn(QStringLiteral("Pessoa"), GridValueType::Text),
          gridColumn(QStringLiteral("Dep"), GridValueType::Integer),
          gridColumn(QStringLiteral("Data"), GridValueType::Date), valor};
}

// The groups as shown: each group row's caption (with its group functions)
// and count, then its rows' ids, depth first.
QStringList tree(const LayoutGrid &g, const QModelIndex &parent = QModelIndex(), int depth = 0) {
  const GridGroupModel *m = g.groupModel();
  QStringList out;
  QStringList leaves;
  for (int r = 0; r < m->rowCount(parent); ++r) {
    const QModelIndex i = m->index(r, 0, parent);
    if (m->dataRowOf(i) >= 0) {
      leaves << m->data(i).toString();
      continue;
    }
    out << QString(depth * 2, QLatin1Char(' ')) + m->data(i).toString() + QStringLiteral(" [") +
               m->data(i, GridGroupModel::GroupRowCountRole).toString() + QStringLiteral("] ") +
               m->data(m->index(r, 4, parent)).toString();
    out += tree(g, i, depth + 1);
  }
  if (!leaves.isEmpty())
    out << QString(depth * 2, QLatin1Char(' ')) + leaves.join(QLatin1Char(','));
  return out;
}

std::string lines(const QStringList &l) {
  return l.join(QLatin1Char('\n')).toStdString();
}

// The groups and sorts a grouped list is read in.
struct Caso {
  const char *nome;
  QVector<GridLayout::Level> groups, sorts;
};

const QVector<Caso> &casos() {
  static const QVector<Caso> todos{
      {"por pessoa, por id", {{QStringLiteral("Pessoa"), 1, 0}}, {{QStringLiteral("Id"), 1, 0}}},
      {"por pessoa desc, por data e id",
       {{QStringLiteral("Pessoa"), -1, 0}},
       {{QStringLiteral("Data"), 1, 0}, {QStringLiteral("Id"), -1, 0}}},
      {"por pessoa desc e dep, por id",
       {{QStringLiteral("Pessoa"), -1, 0}, {QStringLiteral("Dep"), 1, 0}},
       {{QStringLiteral("Id"), 1, 0}}},
      {"por data, por id", {{QStringLiteral("Data"), 1, 0}}, {{QStringLiteral("Id"), 1, 0}}},
  };
  return todos;
}

class GridGroupedRead : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    const DbDialect &d = conn->dialect();
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Lancamentos (Id %1, Pessoa %2, Dep %1, Data %3, Valor %4)")
                               .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 40),
                                    d.typeName(ColumnType::Date), d.typeName(ColumnType::Money))));
    ASSERT_TRUE(conn->begin());
    for (int n = 1; n <= kRows; ++n) {
      // Groups of many sizes, their names in either case (one group without regard to case).
      const int k = n % 7 == 0 ? n % 11 : n % 67;
      const QString pessoa =
          (n % 2 ? QStringLiteral("Pessoa %1") : QStringLiteral("pessoa %1")).arg(k, 2, 10, QChar(u'0'));
      ASSERT_TRUE(
          conn->exec(QStringLiteral("INSERT INTO Lancamentos (Id, Pessoa, Dep, Data, Valor) VALUES (?, ?, ?, ?, ?)"),
                     {n, pessoa, n % 5, QDate(2026, 1, 1).addDays(n % 28).toString(Qt::ISODate),
                      QStringLiteral("%1.%2").arg(n / 4).arg((n % 4) * 25)}))
          << conn->lastError().toStdString();
    }
    ASSERT_TRUE(conn->commit());
  }

  // The same list read whole without an order, then grouped and sorted in memory.
  QStringList readWhole(const QVector<GridLayout::Level> &groups, const QVector<GridLayout::Level> &sorts) {
    LayoutGrid g;
    g.setColumns(columns());
    g.setIdleFetch(false);
    EXPECT_TRUE(g.setQuery(*conn, sql));
    g.fetchAll();
    g.setGroups(groups);
    g.setSortKeys(sorts);
    return tree(g);
  }

  const QString sql = QStringLiteral("SELECT Id, Pessoa, Dep, Data, Valor FROM Lancamentos");
};

// The first groups come with the first block; the rest joins them.
TEST_P(GridGroupedRead, TheFirstGroupsShowFromTheFirstBlockAndTheRestJoinsThem) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  for (const Caso &c : casos()) {
    const QStringList whole = readWhole(c.groups, c.sorts);
    LayoutGrid grid;
    grid.setColumns(columns());
    grid.setBlockSize(250);
    grid.setIdleFetch(false);
    grid.setGroups(c.groups);
    ASSERT_TRUE(grid.setQuery(*conn, sql, {}, nullptr, &c.sorts)) << c.nome;
    const auto *src = dynamic_cast<const GridSqlRowSource *>(grid.dataModel()->source());
    ASSERT_NE(src, nullptr);
    // One block read, and the groups it holds: every whole one as it will stay.
    EXPECT_EQ(grid.rowCount(), 250) << c.nome;
    EXPECT_EQ(src->fetchCalls(), 1) << c.nome;
    ASSERT_TRUE(grid.canFetchMore()) << c.nome;
    const QStringList first = tree(grid);
    ASSERT_GE(grid.groupModel()->rowCount(), 2) << c.nome;
    // The last group of each level may still grow: its caption and the rows after it are left out.
    int open = int(first.size()) - 1;
    while (open > 0 && first.at(open).startsWith(QLatin1Char(' ')))
      --open;
    EXPECT_EQ(lines(first.mid(0, open)), lines(whole.mid(0, open))) << c.nome;
    int counted = 0;
    for (int r = 0; r < grid.groupModel()->rowCount(); ++r)
      counted += grid.groupModel()->data(grid.groupModel()->index(r, 0), GridGroupModel::GroupRowCountRole).toInt();
    EXPECT_EQ(counted, 250) << c.nome;
    // The current row stays where it was as the rest comes.
    ASSERT_TRUE(grid.setCurrentRow(5)) << c.nome;
    const QVariant id = grid.value(5, QStringLiteral("Id"));

    grid.fetchAll();
    QApplication::processEvents();
    EXPECT_EQ(grid.rowCount(), kRows) << c.nome;
    EXPECT_EQ(lines(tree(grid)), lines(whole)) << c.nome;
    EXPECT_EQ(grid.currentRow(), 5) << c.nome;
    EXPECT_EQ(grid.value(grid.currentRow(), QStringLiteral("Id")), id) << c.nome;
    const QVector<QVariant> all = grid.groupModel()->aggregatesOf(QModelIndex());
    EXPECT_EQ(all.value(0).toLongLong(), kRows) << c.nome;
    EXPECT_EQ(all.value(4).value<Money>(), Money::fromInt(1125375)) << c.nome;
  }
}

// Groups that come later show as "expand all" or "collapse all" left the
// others; a group the user opened or closed stays so; the last group, open
// while rows are pending, takes in its rows expanded; find reads on.
TEST_P(GridGroupedRead, GroupsComingLaterKeepTheStateTheUserLeft) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const QVector<GridLayout::Level> porId{{QStringLiteral("Id"), 1, 0}};
  LayoutGrid grid;
  grid.resize(700, 500);
  grid.setColumns(columns());
  grid.setBlockSize(100);
  grid.setIdleFetch(false);
  grid.setGroups({{QStringLiteral("Pessoa"), 1, 0}});
  ASSERT_TRUE(grid.setQuery(*conn, sql, {}, nullptr, &porId));
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QTreeView *view = grid.tableView();
  const GridGroupModel *m = grid.groupModel();
  ASSERT_EQ(view->model(), m);
  const int before = m->rowCount();
  ASSERT_TRUE(grid.canFetchMore());
  for (int r = 0; r < before; ++r)
    EXPECT_TRUE(view->isExpanded(m->index(r, 0))) << r;
  const QModelIndex last = m->index(before - 1, 0);
  const int lastRows = m->rowCount(last);
  auto countOf = [&](const QModelIndex &g) { return m->data(g, GridGroupModel::GroupRowCountRole).toInt(); };
  auto groupOf = [&](const QString &caption) {
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->data(m->index(r, 0)).toString().startsWith(caption))
        return m->index(r, 0);
    return QModelIndex();
  };

  // Expanded by default: the first group closed by the user stays closed, every group coming later opens.
  view->collapse(m->index(0, 0));
  grid.fetchAll();
  QApplication::processEvents();
  ASSERT_FALSE(grid.canFetchMore());
  EXPECT_FALSE(view->isExpanded(m->index(0, 0)));
  for (int r = 1; r < m->rowCount(); ++r)
    EXPECT_TRUE(view->isExpanded(m->index(r, 0))) << r;
  EXPECT_GT(m->rowCount(), before);
  EXPECT_GT(m->rowCount(last), lastRows);
  EXPECT_EQ(countOf(last), m->rowCount(last));

  // Collapsed: the last group opened while its rows are pending takes them in open, the later ones come closed.
  ASSERT_TRUE(grid.setQuery(*conn, sql, {}, nullptr, &porId));
  QApplication::processEvents();
  grid.collapseAll();
  const QModelIndex open = m->index(m->rowCount() - 1, 0);
  const QString caption = m->data(open).toString().section(QStringLiteral("  "), 0, 0);
  view->expand(open);
  // The current row in it, the last row read.
  const int current = grid.rowCount() - 1;
  ASSERT_TRUE(grid.setCurrentRow(current));
  const QVariant id = grid.value(current, QStringLiteral("Id"));
  grid.fetchAll();
  QApplication::processEvents();
  const QModelIndex grown = groupOf(caption);
  ASSERT_TRUE(grown.isValid());
  EXPECT_EQ(grown.row(), open.row());
  EXPECT_TRUE(view->isExpanded(grown));
  EXPECT_EQ(m->rowCount(grown), countOf(grown));
  EXPECT_EQ(countOf(grown),
            conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Lancamentos WHERE lower(Pessoa) = lower(?)"),
                         {grid.text(current, QStringLiteral("Pessoa"))})
                .toInt());
  for (int r = grown.row() + 1; r < m->rowCount(); ++r)
    EXPECT_FALSE(view->isExpanded(m->index(r, 0))) << r;
  EXPECT_EQ(grid.currentRow(), current);
  EXPECT_EQ(grid.value(grid.currentRow(), QStringLiteral("Id")), id);
  EXPECT_EQ(m->data(view->currentIndex().siblingAtColumn(0)).toString(), id.toString());
  grid.expandAll();
  for (int r = 0; r < m->rowCount(); ++r)
    EXPECT_TRUE(view->isExpanded(m->index(r, 0))) << r;

  // Find reads on until a row meets it, in the order shown.
  ASSERT_TRUE(grid.setQuery(*conn, sql, {}, nullptr, &porId));
  ASSERT_TRUE(grid.find(1, GridFindCode::Equal, QStringLiteral("2999"), QString(), -1, 1));
  EXPECT_EQ(grid.value(grid.currentRow(), QStringLiteral("Id")).toInt(), 2999);
  EXPECT_EQ(m->data(view->currentIndex().siblingAtColumn(0)).toString(), QStringLiteral("2999"));
}

// Where the engine's order cannot be the grid's the list is read whole and
// grouped in memory, as a list read without an order: letters the engine
// folds otherwise (at once when the first block shows it, as soon as a later
// block does), a group shown through its value list, the totals row, the
// card view (which shows the rows in the sort keys' order alone), and rows
// the window keeps itself.
TEST_P(GridGroupedRead, WhereTheOrderCannotBeTheGridsTheListIsReadWhole) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const QVector<GridLayout::Level> porPessoa{{QStringLiteral("Pessoa"), 1, 0}};
  const QVector<GridLayout::Level> porId{{QStringLiteral("Id"), 1, 0}};
  // Long s folds to s in the grid's comparison, not in the engine's.
  const QStringList ordemDoMotor{QStringLiteral("sa"), QStringLiteral("\u017Fb"), QStringLiteral("sc")};
  struct Caso {
    const char *nome;
    QString prefixo; // of the names whose order the engine and the grid do not share; none when empty
    bool listaDeValores, totais, cartoes;
    bool inteiraAoAbrir; // read whole when the query opens
  };
  const Caso casos[] = {
      {"letras no primeiro bloco", QStringLiteral("A "), false, false, false, true},
      {"letras num bloco seguinte", QStringLiteral("Z "), false, false, false, false},
      {"lista de valores", QString(), true, false, false, true},
      {"linha de totais", QString(), false, true, false, true},
      {"cartões", QString(), false, false, true, false},
  };
  for (const Caso &c : casos) {
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Lancamentos WHERE Id > ?"), {kRows}));
    for (int i = 0; !c.prefixo.isEmpty() && i < ordemDoMotor.size(); ++i)
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Lancamentos (Id, Pessoa, Dep, Data, Valor) VALUES (?, ?, 1, "
                                            "'2026-02-01', 1)"),
                             {kRows + 1 + i, c.prefixo + ordemDoMotor.at(i)}));
    QVector<GridColumn> cols = columns();
    QVector<GridLayout::Level> groups = porPessoa;
    if (c.listaDeValores) {
      for (int v = 0; v < 5; ++v)
        cols[2].valueList.add(v, QStringLiteral("Departamento %1").arg(4 - v));
      groups = {{QStringLiteral("Dep"), 1, 0}};
    }
    LayoutGrid whole, grid;
    for (LayoutGrid *g : {&whole, &grid}) {
      g->setColumns(cols);
      g->setBlockSize(100);
      g->setIdleFetch(false);
    }
    ASSERT_TRUE(whole.setQuery(*conn, sql));
    whole.fetchAll();
    whole.setGroups(groups);
    whole.setSortKeys(porId);

    grid.setGroups(groups);
    if (c.totais)
      grid.setTotalsRow(2);
    ASSERT_TRUE(grid.setQuery(*conn, sql, {}, nullptr, &porId)) << c.nome;
    EXPECT_EQ(grid.canFetchMore(), !c.inteiraAoAbrir) << c.nome;
    if (c.cartoes) {
      grid.setViewMode(GridViewMode::Cards);
      EXPECT_FALSE(grid.canFetchMore()) << c.nome;
      EXPECT_EQ(grid.proxyModel()->index(0, 0).data().toString(), QStringLiteral("1")) << c.nome;
      grid.setViewMode(GridViewMode::Table);
    }
    grid.fetchAll();
    QApplication::processEvents();
    EXPECT_EQ(lines(tree(grid)), lines(tree(whole))) << c.nome;
  }

  // Rows the window keeps after a grouped read are grouped by their values.
  LayoutGrid grid;
  grid.setColumns(columns());
  grid.setBlockSize(100);
  grid.setGroups(porPessoa);
  ASSERT_TRUE(grid.setQuery(*conn, sql, {}, nullptr, &porId));
  grid.setUnbound({QStringLiteral("Id"), QStringLiteral("Pessoa"), QStringLiteral("Dep"), QStringLiteral("Data"),
                   QStringLiteral("Valor")});
  for (int i = 0; i < 6; ++i)
    grid.appendRow({i + 1, i % 2 ? QStringLiteral("Bea") : QStringLiteral("Ana"), 0, QVariant(), 1});
  ASSERT_EQ(grid.groupModel()->rowCount(), 2);
  EXPECT_EQ(grid.groupModel()->data(grid.groupModel()->index(0, 0), GridGroupModel::GroupRowCountRole).toInt(), 3);
}

// The rest read after the first screen is the database as it then is: rows
// another workstation changed meanwhile into an order the engine does not
// share with the grid are grouped by their values.
TEST_P(GridGroupedRead, RowsChangedMeanwhileOutOfTheGridsOrderAreGroupedByTheirValues) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const QVector<GridLayout::Level> porPessoa{{QStringLiteral("Pessoa"), 1, 0}};
  const QVector<GridLayout::Level> porId{{QStringLiteral("Id"), 1, 0}};
  QString err;
  auto outra = DbConnection::open(testdb::connectionString(engine(), dbName), {5, 5}, &err);
  ASSERT_TRUE(outra) << err.toStdString();
  LayoutGrid grid;
  grid.setColumns(columns());
  grid.setBlockSize(250);
  grid.setIdleFetch(false);
  grid.setGroups(porPessoa);
  QSignalSpy falhas(&grid, &LayoutGrid::readFailed); // (PostgreSQL then reads the first screen alone too)
  ASSERT_TRUE(grid.setQuery(*conn, sql, {}, &err, &porId)) << err.toStdString();
  ASSERT_EQ(grid.rowCount(), 250);
  // Rows of the first group take names whose long s the engine orders after the s.
  const QStringList nomes{QStringLiteral("Pessoa 00 sa"), QStringLiteral("Pessoa 00 sc"),
                          QStringLiteral("Pessoa 00 \u017Fb")};
  for (int i = 0; i < nomes.size(); ++i)
    ASSERT_TRUE(
        outra->exec(QStringLiteral("UPDATE Lancamentos SET Pessoa = ? WHERE Id = ?"), {nomes.at(i), 67 * (i + 1)}))
        << outra->lastError().toStdString();
  grid.fetchAll();
  QApplication::processEvents();
  ASSERT_EQ(grid.rowCount(), kRows);
  EXPECT_EQ(falhas.count(), 0);
  EXPECT_EQ(lines(tree(grid)), lines(readWhole(porPessoa, porId)));
}

// A list the grid ordered for its groups and sorts shows the rows in the
// query's own order again once it neither groups nor sorts them (a view
// without either chosen after one with them).
TEST_P(GridGroupedRead, UngroupedAndUnsortedTheRowsComeInTheQuerysOwnOrder) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const QVector<GridLayout::Level> porPessoa{{QStringLiteral("Pessoa"), 1, 0}};
  const QVector<GridLayout::Level> porValor{{QStringLiteral("Valor"), -1, 0}};
  const QString proprio = sql + QStringLiteral(" ORDER BY Id");
  for (const bool agrupada : {true, false}) {
    LayoutGrid grid;
    grid.setColumns(columns());
    grid.setIdleFetch(false);
    if (agrupada)
      grid.setGroups(porPessoa);
    ASSERT_TRUE(grid.setQuery(*conn, proprio, {}, nullptr, &porValor));
    grid.setGroups({});
    grid.setSortKeys({});
    grid.fetchAll();
    ASSERT_EQ(grid.rowCount(), kRows);
    for (int r = 0; r < kRows; ++r)
      ASSERT_EQ(grid.value(r, QStringLiteral("Id")).toInt(), r + 1) << "agrupada " << agrupada << ", linha " << r;
  }
}

// A list whose rows are named by a key reads its first screen by the keys
// of its first rows, its values bound where the query has them: the groups
// are those of the list read whole, and the columns are made for the first
// screen's rows alone (on PostgreSQL a column that fails on a later row
// fails the later read only, which tells it and keeps the rows shown).
TEST_P(GridGroupedRead, AKeyedFirstScreenMakesTheColumnsOfItsOwnRowsOnly) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const QString partes = QStringLiteral("SELECT L.Id, L.Pessoa, L.Dep, L.Data, L.Valor, 100 / (L.Id - 2990) AS Parte "
                                        "FROM Lancamentos L WHERE L.Id <= ? AND L.Dep >= ?");
  QVector<GridColumn> cols = columns();
  cols << gridColumn(QStringLiteral("Parte"), GridValueType::Integer);
  for (const Caso &c : casos()) {
    const QStringList whole = readWhole(c.groups, c.sorts);
    LayoutGrid grid;
    grid.setColumns(cols);
    grid.setBlockSize(250);
    grid.setIdleFetch(false);
    grid.setRowKey(QStringLiteral("Id"));
    grid.setGroups(c.groups);
    QSignalSpy falhas(&grid, &LayoutGrid::readFailed);
    QString err;
    ASSERT_TRUE(grid.setQuery(*conn, partes, {kRows, 0}, &err, &c.sorts)) << c.nome << err.toStdString();
    ASSERT_EQ(grid.rowCount(), 250) << c.nome;
    ASSERT_TRUE(grid.canFetchMore()) << c.nome;
    const QStringList first = tree(grid);
    int open = int(first.size()) - 1;
    while (open > 0 && first.at(open).startsWith(QLatin1Char(' ')))
      --open;
    ASSERT_GE(open, 2) << c.nome;
    EXPECT_EQ(lines(first.mid(0, open)), lines(whole.mid(0, open))) << c.nome;

    grid.fetchAll();
    QApplication::processEvents();
    if (engine() == DbEngine::PostgreSQL) {
      EXPECT_EQ(falhas.count(), 1) << c.nome;
      EXPECT_EQ(grid.rowCount(), 250) << c.nome;
    } else { // (SQLite divides by zero into no value)
      EXPECT_EQ(falhas.count(), 0) << c.nome;
      EXPECT_EQ(lines(tree(grid)), lines(whole)) << c.nome;
    }
  }
}

QV_INSTANTIATE_DB_TEST(GridGroupedRead);

} // namespace
