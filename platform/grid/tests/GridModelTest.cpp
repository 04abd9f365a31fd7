// The data model and its layers: stable sorting by several keys, grouping on
// two levels with group functions, the totals row and filters applied in memory.
#include "GridFixture.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/GridMatcher.h"
#include "platform/grid/GridMemoryRowSource.h"
#include "platform/grid/GridSortFilterProxy.h"
#include "platform/grid/GridTotalsModel.h"

#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

class GridModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    data.setColumns(gridfixture::columns());
    auto src = std::make_unique<GridMemoryRowSource>(gridfixture::fields());
    for (const QVariantList &r : gridfixture::rows())
      src->appendRow(r);
    data.setSource(std::move(src));
    proxy.setDataModel(&data);
  }
  QStringList names() const {
    QStringList out;
    for (int r = 0; r < proxy.rowCount(); ++r)
      out << proxy.index(r, 1).data().toString();
    return out;
  }
  QString money(const char *plain) const {
    return QString::fromLatin1(plain).replace(QLatin1Char('.'), QLocale().decimalPoint());
  }
  GridDataModel data;
  GridSortFilterProxy proxy;
};

TEST_F(GridModelTest, ShowsValueListCaptionsFormatsAndAlignment) {
  EXPECT_EQ(data.index(0, 2).data().toString(), QStringLiteral("Administração"));
  EXPECT_EQ(data.index(0, 2).data(GridDataModel::TypedValueRole).toLongLong(), 1);
  EXPECT_EQ(data.index(2, 4).data().toString(), QStringLiteral("1.") + money("234.56"));
  EXPECT_EQ(data.index(0, 5).data().toString(), QStringLiteral("15-01-2020"));
  EXPECT_TRUE(data.index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
  EXPECT_EQ(data.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Departamento"));
}

// The roles a delegate asks for at once are each the one data() gives, through
// the sort proxy sorted and filtered too, for every cell (a coded column with
// an icon, a check box, money, a date, a null), outside the rows and for an
// index of no cell.
TEST_F(GridModelTest, RolesAskedAtOnceAreTheOnesAskedOneByOne) {
  QVector<GridColumn> cols = gridfixture::columns();
  QPixmap bola(8, 8);
  bola.fill(Qt::red);
  cols[2].valueList.clear();
  cols[2].valueList.add(2, QStringLiteral("Produção"), QIcon(bola));
  cols[2].valueList.add(1, QStringLiteral("Administração"));
  cols[3].editKind = GridEditKind::CheckBox;
  data.setColumns(cols);
  data.appendRow({7, QVariant(), 3, QVariant(), QVariant(), QVariant()});
  const auto mesmo = [](const QVariant &a, const QVariant &b) {
    if (a.metaType() != b.metaType())
      return false;
    if (a.metaType() == QMetaType::fromType<QIcon>())
      return a.value<QIcon>().cacheKey() == b.value<QIcon>().cacheKey();
    return a == b;
  };
  std::vector<QModelRoleData> roles;
  for (int r = 0; r <= GridDataModel::RawValueRole + 1; ++r)
    roles.emplace_back(r);
  const auto compara = [&](const QAbstractItemModel &m, const QModelIndex &i) {
    for (QModelRoleData &d : roles)
      d.setData(QStringLiteral("antes"));
    m.multiData(i, roles);
    for (const QModelRoleData &d : roles)
      EXPECT_TRUE(mesmo(d.data(), i.data(d.role()))) << i.row() << "," << i.column() << " role " << d.role();
  };
  proxy.setSortKeys({{4, -1}});
  proxy.setConditions(
      {{1, std::make_shared<GridMatcher>(data.column(1), GridFindCode::Different, QStringLiteral("Eva"))}});
  ASSERT_EQ(proxy.rowCount(), data.rowCount() - 1);
  for (const QAbstractItemModel *m : std::initializer_list<const QAbstractItemModel *>{&data, &proxy})
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        compara(*m, m->index(r, c));
  compara(data, QModelIndex());
  compara(proxy, QModelIndex());
}

TEST_F(GridModelTest, SortsBySeveralKeysAndKeepsTheOrderOfEqualRows) {
  // Section ascending only: rows of one section keep their order.
  proxy.setSortKeys({{3, 1}});
  EXPECT_EQ(names(), (QStringList{"Ana", "Bruno", "Eva", "Filipe", "Carla", "Duarte"}));
  // Section descending, then the department's caption ascending.
  proxy.setSortKeys({{3, -1}, {2, 1}});
  EXPECT_EQ(names(), (QStringList{"Carla", "Duarte", "Ana", "Eva", "Bruno", "Filipe"}));
  // Money sorts by amount, not by text.
  proxy.setSortKeys({{4, -1}});
  EXPECT_EQ(names(), (QStringList{"Carla", "Bruno", "Eva", "Ana", "Duarte", "Filipe"}));
  proxy.setSortKeys({});
  EXPECT_EQ(names(), (QStringList{"Ana", "Bruno", "Carla", "Duarte", "Eva", "Filipe"}));
}

// A proxy that counts the rows it compares.
class CountingProxy : public GridSortFilterProxy {
public:
  mutable int comparisons = 0;

protected:
  bool lessThan(const QModelIndex &l, const QModelIndex &r) const override {
    ++comparisons;
    return GridSortFilterProxy::lessThan(l, r);
  }
};

// Rows the source gives in the order shown (the engine ordered them) are
// taken in, whole or a row at a time, without comparing any; let go of that
// order, the rows are sorted by their values.
TEST(GridSortFilterProxyOrder, RowsInTheSourcesOrderAreComparedOnlyOnceThatOrderIsLetGo) {
  GridDataModel data;
  data.setColumns(gridfixture::columns());
  CountingProxy proxy;
  proxy.setDataModel(&data);
  proxy.setSortKeys({{3, 1}});
  proxy.setInSourceOrder(true);
  auto src = std::make_unique<GridMemoryRowSource>(gridfixture::fields());
  for (const QVariantList &r : gridfixture::rows())
    src->appendRow(r);
  data.setSource(std::move(src));
  data.appendRow(
      {7, QStringLiteral("Gil"), 1, QStringLiteral("A"), QStringLiteral("1.0000"), QStringLiteral("2023-01-01")});
  auto names = [&] {
    QStringList out;
    for (int r = 0; r < proxy.rowCount(); ++r)
      out << proxy.index(r, 1).data().toString();
    return out;
  };
  EXPECT_EQ(names(), (QStringList{"Ana", "Bruno", "Carla", "Duarte", "Eva", "Filipe", "Gil"}));
  EXPECT_EQ(proxy.comparisons, 0);
  proxy.setInSourceOrder(false);
  EXPECT_EQ(names(), (QStringList{"Ana", "Bruno", "Eva", "Filipe", "Gil", "Carla", "Duarte"}));
  EXPECT_GT(proxy.comparisons, 0);
  proxy.setInSourceOrder(true); // the source's order again
  EXPECT_EQ(names(), (QStringList{"Ana", "Bruno", "Carla", "Duarte", "Eva", "Filipe", "Gil"}));
}

TEST_F(GridModelTest, GroupsOnTwoLevelsWithGroupTotalsAndGrandTotals) {
  GridGroupModel group;
  group.setLevels({{2, 1}, {3, 1}});
  group.setCaptionColumn(1);
  group.setSource(&proxy);
  ASSERT_EQ(group.rowCount(), 2);
  const QModelIndex adm = group.index(0, 0), prod = group.index(1, 0);
  // Groups follow the captions of the value list, not the codes.
  EXPECT_EQ(group.index(0, 1).data().toString(), QStringLiteral("Departamento: Administração"));
  EXPECT_EQ(group.index(1, 1).data().toString(), QStringLiteral("Departamento: Produção"));
  EXPECT_EQ(group.index(0, 4).data().toString(), QStringLiteral("1.") + money("234.86"));
  EXPECT_EQ(group.index(1, 4).data().toString(), money("0.24"));
  EXPECT_EQ(group.index(0, 0).data().toString(), QStringLiteral("3")); // count of rows
  ASSERT_EQ(group.rowCount(adm), 2);
  const QModelIndex admA = group.index(0, 0, adm);
  EXPECT_EQ(group.index(0, 1, adm).data().toString(), QStringLiteral("Secção: A"));
  EXPECT_EQ(group.index(0, 4, adm).data(GridDataModel::TypedValueRole).value<Money>(), Money::fromRaw(3000));
  ASSERT_EQ(group.rowCount(admA), 2);
  EXPECT_EQ(group.index(0, 1, admA).data().toString(), QStringLiteral("Ana"));
  EXPECT_EQ(group.index(1, 1, admA).data().toString(), QStringLiteral("Eva"));
  EXPECT_EQ(group.data(admA, GridGroupModel::GroupLevelRole).toInt(), 1);
  EXPECT_EQ(group.data(group.index(0, 0, admA), GridGroupModel::GroupLevelRole).toInt(), -1);
  EXPECT_EQ(group.rowCount(prod), 2);
  EXPECT_EQ(group.groupRowCount(), 6);
  EXPECT_EQ(group.displayOrder(), (QVector<int>{0, 4, 2, 1, 5, 3}));
  // The grand total, exact to the ten-thousandth.
  EXPECT_EQ(group.aggregatesOf(QModelIndex()).at(4).value<Money>(), Money::fromRaw(12351000));

  // A descending first level, and a sort below it that orders rows inside groups.
  proxy.setSortKeys({{1, -1}});
  group.setLevels({{2, -1}});
  EXPECT_EQ(group.index(0, 1).data().toString(), QStringLiteral("Departamento: Produção"));
  EXPECT_EQ(group.index(0, 1, group.index(0, 0)).data().toString(), QStringLiteral("Filipe"));
  EXPECT_EQ(group.index(2, 1, group.index(0, 0)).data().toString(), QStringLiteral("Bruno"));
}

TEST_F(GridModelTest, TotalsRowFollowsTheRowsShown) {
  GridTotalsModel totals;
  totals.setSource(&proxy);
  EXPECT_EQ(totals.total(4).value<Money>(), Money::fromRaw(12351000));
  EXPECT_EQ(totals.index(0, 0).data().toString(), QStringLiteral("6"));
  data.appendRow({7, QStringLiteral("Gil"), 1, QStringLiteral("B"), QStringLiteral("0.0001"), QVariant()});
  EXPECT_EQ(totals.total(4).value<Money>(), Money::fromRaw(12351001));
  // An unbound cell changed: typed again, and the totals follow.
  ASSERT_TRUE(data.setData(data.index(6, 4), QStringLiteral("2.5")));
  EXPECT_EQ(data.index(6, 4).data(GridDataModel::TypedValueRole).value<Money>(), Money::fromRaw(25000));
  EXPECT_EQ(totals.total(4).value<Money>(), Money::fromRaw(12376000));
  ASSERT_TRUE(data.setData(data.index(6, 4), QStringLiteral("0.0001")));
  const GridColumn &valor = data.column(4);
  proxy.setConditions(
      {{4, std::make_shared<GridMatcher>(valor, GridFindCode::Greater, QStringLiteral("0,15")), false}});
  EXPECT_EQ(totals.total(4).value<Money>(), Money::fromRaw(12349600));
  EXPECT_EQ(totals.index(0, 0).data().toString(), QStringLiteral("3"));
}

TEST_F(GridModelTest, InMemoryConditionsJoinWithAndBeforeOr) {
  auto m = [&](int c, GridFindCode code, const char *v, const char *l = "") {
    return std::make_shared<GridMatcher>(data.column(c), code, QString::fromUtf8(v), QString::fromUtf8(l));
  };
  // Section B, or department Produção with an amount under 0.1: B or (Prod and < 0.1).
  proxy.setConditions({{3, m(3, GridFindCode::Equal, "b"), false},
                       {2, m(2, GridFindCode::Equal, "Produção"), true},
                       {4, m(4, GridFindCode::Less, "0.1"), false}});
  EXPECT_EQ(names(), (QStringList{"Carla", "Duarte", "Filipe"}));
  proxy.setConditions({{5, m(5, GridFindCode::Between, "01-01-2019", "31-12-2020"), false}});
  EXPECT_EQ(names(), (QStringList{"Ana", "Bruno"}));
  proxy.setConditions({{1, m(1, GridFindCode::NotContains, "a"), false}});
  EXPECT_EQ(names(), (QStringList{"Bruno", "Filipe"}));
  proxy.setConditions({});
  EXPECT_EQ(proxy.rowCount(), 6);
}

TEST(GridMatcher, ComparesByTypeAndRejectsWrongValues) {
  const auto cols = gridfixture::columns();
  const GridMatcher dateBad(cols.at(5), GridFindCode::Equal, QStringLiteral("ontem"));
  EXPECT_FALSE(dateBad.isValid());
  EXPECT_EQ(dateBad.error(),
            QStringLiteral("O valor «ontem» não é válido para a coluna «Admissão»: é esperada uma data."));
  const GridMatcher noValue(cols.at(0), GridFindCode::Equal, QStringLiteral(" "));
  EXPECT_FALSE(noValue.isValid());
  // 9 < 10 as numbers, though "9" > "10" as texts.
  EXPECT_TRUE(GridMatcher(cols.at(0), GridFindCode::Less, QStringLiteral("10")).matches(QVariant(qlonglong(9))));
  // Outside a range with only the lower bound: below it.
  const GridMatcher out(cols.at(0), GridFindCode::Outside, QStringLiteral("5"), QString());
  EXPECT_TRUE(out.matches(QVariant(qlonglong(4))));
  EXPECT_FALSE(out.matches(QVariant(qlonglong(9))));
  GridFindCode code;
  EXPECT_TRUE(GridMatcher::codeOfFilterOperator(4, code));
  EXPECT_EQ(code, GridFindCode::LessOrEqual);
  EXPECT_FALSE(GridMatcher::codeOfFilterOperator(10, code));
}

} // namespace
