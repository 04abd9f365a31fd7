/*
 * Keeps the tree as one flat list of nodes whose position in the list is the id carried in each
 * QModelIndex; node 0 is the hidden root and stands for the invalid index. rebuild() fills the
 * list inside a model reset, either by sorting the rows level by level in build() or, in
 * progressive mode, in one pass of appendRows(), which onRowsInserted() also uses to grow the tree
 * without a reset. Leaves hold proxy rows, and sourceRow_ leads from there to the data model that
 * data() and flags() ask. Between resets nodes are only appended, so ids stay good until the next
 * rebuild().
 */
#include "GridGroupModel.h"

#include "GridDataModel.h"
#include "GridSortFilterProxy.h"
#include "GridValues.h"
#include "platform/sys/Money.h"

#include <limits>

#include <QBrush>
#include <QFont>
#include <algorithm>

GridGroupModel::GridGroupModel(QObject *parent) : QAbstractItemModel(parent) {}

void GridGroupModel::setSource(GridSortFilterProxy *proxy) {
  if (proxy_)
    disconnect(proxy_, nullptr, this, nullptr);
  proxy_ = proxy;
  data_ = proxy ? proxy->dataModel() : nullptr;
  // Inserted rows are the one row change that may be taken in without a reset; the other row,
  // layout and data changes rebuild the tree, as they can move rows between groups or change the
  // totals.
  if (proxy_) {
    connect(proxy_, &QAbstractItemModel::modelReset, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &GridGroupModel::onRowsInserted);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::dataChanged, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
  }
  rebuild();
}

void GridGroupModel::setLevels(const QVector<Level> &levels) {
  // Group nodes hold positions in levels_, which data() looks up for the caption, so the tree has
  // to be rebuilt whenever the list changes.
  levels_ = levels;
  rebuild();
}

void GridGroupModel::setCaptionColumn(int column) {
  captionColumn_ = column;
  if (!nodes_.isEmpty() && nodes_.at(0).children.size() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridGroupModel::setProgressive(bool on) {
  if (on == progressive_)
    return;
  progressive_ = on;
  if (proxy_)
    rebuild();
}

void GridGroupModel::rebuild() {
  beginResetModel();
  nodes_.clear();
  leafOfRow_.clear();
  sourceRow_.clear();
  nodes_.append(Node{});
  if (proxy_ && data_) {
    const int n = proxy_->rowCount();
    sourceRow_.resize(n);
    QVector<int> rows(progressive_ ? 0 : n);
    for (int p = 0; p < n; ++p) {
      if (!progressive_)
        rows[p] = p;
      sourceRow_[p] = proxy_->mapToSource(proxy_->index(p, 0)).row();
    }
    leafOfRow_.fill(-1, n);
    if (progressive_) {
      startProgressive();
      appendRows(0, n - 1, false);
    } else {
      build(0, rows, 0);
    }
  }
  endResetModel();
}

GridGroupModel::LevelKey GridGroupModel::levelKey(int level) const {
  LevelKey k;
  k.level = level;
  k.column = levels_.at(level).column;
  k.order = levels_.at(level).order;
  const GridColumn &col = data_->column(k.column);
  // A column with a value list is grouped by the text it shows, so two stored values with the same
  // text fall in one group.
  k.byText = !col.valueList.isEmpty();
  k.integral = !k.byText && (col.valueType == GridValueType::Integer || col.valueType == GridValueType::Money ||
                             col.valueType == GridValueType::Boolean);
  k.type = k.byText ? GridValueType::Text : col.valueType;
  return k;
}

GridGroupModel::Key GridGroupModel::keyOf(const LevelKey &k, int sourceRow, bool cell) const {
  Key key;
  if (k.byText) {
    key.value = data_->displayText(sourceRow, k.column);
    return key;
  }
  const QVariant v = cell ? data_->typedCell(sourceRow, k.column) : data_->typedValue(sourceRow, k.column);
  if (!k.integral) {
    key.value = v;
    return key;
  }
  key.integer = std::numeric_limits<qint64>::min(); // nulls first
  if (v.isValid() && !v.isNull())
    key.integer = k.type == GridValueType::Money ? v.value<Money>().raw() : v.toLongLong();
  return key;
}

int GridGroupModel::compareKeys(const LevelKey &k, const Key &a, const Key &b) {
  // Compared, not subtracted, because a difference from the smallest qint64, which stands for
  // null, could overflow.
  if (k.integral)
    return a.integer < b.integer ? -1 : (b.integer < a.integer ? 1 : 0);
  return GridValues::compare(a.value, b.value, k.type);
}

// Fills one node: first the totals over its rows, then either leaves, when the levels are used up,
// or one child group per distinct key, each filled by a further call. A row is thus added to the
// totals once at each depth.
void GridGroupModel::build(int node, QVector<int> rows, int level) {
  const int nc = data_->columnCount();
  // Group functions of this node over its rows.
  {
    QVector<GridAggregator> acc(nc);
    for (int c = 0; c < nc; ++c)
      acc[c] = GridAggregator(data_->column(c).aggregate, data_->column(c).valueType);
    for (int p : rows)
      for (int c = 0; c < nc; ++c)
        if (acc.at(c).function() != GridAggregate::None)
          acc[c].add(data_->typedValue(sourceRow_.at(p), c));
    QVector<QVariant> res(nc);
    for (int c = 0; c < nc; ++c)
      res[c] = acc.at(c).result();
    nodes_[node].aggregates = res;
    nodes_[node].leafCount = int(rows.size());
  }
  if (level >= levels_.size()) {
    for (int p : rows) {
      Node leaf;
      leaf.parent = node;
      leaf.row = int(nodes_.at(node).children.size());
      leaf.dataRow = p;
      nodes_.append(leaf);
      const int id = int(nodes_.size()) - 1;
      nodes_[node].children.append(id);
      leafOfRow_[p] = id;
    }
    return;
  }
  const Level lv = levels_.at(level);
  // A level whose column is out of range makes no group: the same node goes on with the next
  // level.
  if (lv.column < 0 || lv.column >= nc) {
    build(node, rows, level + 1);
    return;
  }
  // The keys are read once, beside the rows, which are then sorted by them.
  const LevelKey lk = levelKey(level);
  QVector<int> at(rows.size());
  QVector<Key> keys(rows.size());
  for (int i = 0; i < rows.size(); ++i) {
    at[i] = i;
    keys[i] = keyOf(lk, sourceRow_.at(rows.at(i)), false);
  }
  auto cmp = [&](int a, int b) { return compareKeys(lk, keys.at(a), keys.at(b)); };
  // Stable, so rows with equal keys keep the proxy's order. Descending turns the test round
  // instead of reversing the result, which would also reverse the rows inside each group.
  std::stable_sort(at.begin(), at.end(), [&](int a, int b) {
    const int c = cmp(a, b);
    return lv.order < 0 ? c > 0 : c < 0;
  });
  int start = 0;
  // Equal keys now lie side by side, so each run is a group: sorted keys 3, 3, 5 give start 0 and
  // end 2, then start 2 and end 3.
  while (start < at.size()) {
    int end = start + 1;
    while (end < at.size() && cmp(at.at(start), at.at(end)) == 0)
      ++end;
    Node g;
    g.parent = node;
    g.row = int(nodes_.at(node).children.size());
    g.level = level;
    g.key = data_->typedValue(sourceRow_.at(rows.at(at.at(start))), lk.column);
    // Appending may move the list's storage, so nodes are reached by id again afterwards and no
    // reference is kept across it.
    nodes_.append(g);
    const int id = int(nodes_.size()) - 1;
    nodes_[node].children.append(id);
    QVector<int> inGroup(end - start);
    for (int i = start; i < end; ++i)
      inGroup[i - start] = rows.at(at.at(i));
    // The group is filled before the next one is made, which gives the depth-first node order that
    // displayOrder() reads.
    build(id, std::move(inGroup), level + 1);
    start = end;
  }
}

// --- Grouping the rows as they come ----------------------------------------------

QVector<GridAggregator> GridGroupModel::freshAggregators() const {
  QVector<GridAggregator> acc(data_->columnCount());
  for (int c : aggregated_)
    acc[c] = GridAggregator(data_->column(c).aggregate, data_->column(c).valueType);
  return acc;
}

// Needs the tree cleared down to its root. Levels with a column out of range are left out of
// keys_, but each key remembers its position in levels_: columns 2, -1, 4 over ten data columns
// give two keys, with levels 0 and 2. The node at open_[d], for d above 0, is therefore grouped by
// keys_[d - 1].
void GridGroupModel::startProgressive() {
  keys_.clear();
  for (int l = 0; l < levels_.size(); ++l)
    if (levels_.at(l).column >= 0 && levels_.at(l).column < data_->columnCount())
      keys_.append(levelKey(l));
  aggregated_.clear();
  for (int c = 0; c < data_->columnCount(); ++c)
    if (data_->column(c).aggregate != GridAggregate::None)
      aggregated_.append(c);
  open_ = {0};
  openKey_.resize(keys_.size());
  openAcc_ = {freshAggregators()};
  keepAggregates(0);
}

// The group functions of the open node at that depth as they now stand.
void GridGroupModel::keepAggregates(int depth) {
  Node &n = nodes_[open_.at(depth)];
  n.aggregates.resize(data_->columnCount());
  for (int c : aggregated_)
    n.aggregates[c] = openAcc_.at(depth).at(c).result();
}

// Proxy rows first..last, after every row grouped so far, join the open
// groups or start new ones. Told (notify): the children each node already
// shown gets are inserted at once, then its figures change, then the new
// group rows are named.
void GridGroupModel::appendRows(int first, int last, bool notify) {
  if (last < first)
    return;
  const int levels = int(keys_.size());
  // The path is copied because open_ changes as groups close, while the insertions at the end are
  // told for the nodes the views knew at the start.
  const QVector<int> shown = notify ? open_ : QVector<int>();
  // Nodes of the open path that the views know stay so down to this depth;
  // their new children wait in `staged` until the rows are all placed.
  int known = int(shown.size());
  QVector<QVector<int>> staged(known);
  QVector<int> made;
  bool broken = false;
  auto addChild = [&](int depth, int id) {
    const int parent = open_.at(depth);
    Node &n = nodes_[id];
    n.parent = parent;
    // A node the views know must not gain children before beginInsertRows(), so the child only
    // waits, with its final position: 4 children shown and 2 waiting give row 6. A parent made in
    // this call is unknown to the views and takes its child at once.
    if (depth < known) {
      n.row = int(nodes_.at(parent).children.size() + staged.at(depth).size());
      staged[depth].append(id);
    } else {
      n.row = int(nodes_.at(parent).children.size());
      nodes_[parent].children.append(id);
    }
  };
  QVector<Key> key(levels);
  for (int p = first; p <= last; ++p) {
    const int s = sourceRow_.at(p);
    // The first level whose key is not the open group's.
    int from = 0;
    // A full path and at least one node beside the root mean there is an open path to compare
    // with. For the first row `from` stays 0, and only its first key is read here.
    if (open_.size() == levels + 1 && nodes_.size() > 1) {
      from = levels;
      for (int l = 0; l < levels; ++l) {
        key[l] = keyOf(keys_.at(l), s, true);
        // `c` is the open key against the new one: ascending, open 5 and new 3 give 1, so the
        // order is broken. The row is still placed, in a new group after the open one.
        const int c = compareKeys(keys_.at(l), openKey_.at(l), key.at(l));
        if (c != 0) {
          broken = broken || (keys_.at(l).order < 0 ? c < 0 : c > 0);
          from = l;
          break;
        }
      }
    } else if (levels > 0) {
      key[0] = keyOf(keys_.at(0), s, true);
    }
    // The groups below it are whole; new ones open from it down. A group
    // above shows the key of its first row in the sort keys' order, which
    // may be the first row of a group below it.
    for (int depth = int(open_.size()) - 1; depth > from; --depth)
      keepAggregates(depth);
    for (int depth = 1; depth <= from && from < levels; ++depth) {
      Node &g = nodes_[open_.at(depth)];
      if (proxy_->compareRows(s, g.keyRow, true) < 0) {
        g.key = data_->typedCell(s, keys_.at(depth - 1).column);
        g.keyRow = s;
      }
    }
    open_.resize(from + 1);
    openAcc_.resize(from + 1);
    // Once a shown group closes, deeper nodes are new for the rest of the call. With root, A and
    // A1 shown, a row opening A2 cuts `known` to 2: A2 waits under A, while its leaves go straight
    // into A2.
    known = qMin(known, from + 1);
    for (int l = from; l < levels; ++l) {
      // key[from] was already read, by the comparison that stopped there or for the first row; the
      // deeper keys were not.
      if (l > from)
        key[l] = keyOf(keys_.at(l), s, true);
      Node g;
      g.level = keys_.at(l).level;
      g.key = data_->typedCell(s, keys_.at(l).column);
      g.keyRow = s;
      nodes_.append(g);
      const int id = int(nodes_.size()) - 1;
      addChild(l, id);
      made.append(id);
      open_.append(id);
      openKey_[l] = key.at(l);
      openAcc_.append(freshAggregators());
    }
    Node leaf;
    leaf.dataRow = p;
    nodes_.append(leaf);
    const int id = int(nodes_.size()) - 1;
    addChild(levels, id);
    leafOfRow_[p] = id;
    // The row counts in the root and in each open group. Running totals stay in openAcc_ and reach
    // the nodes through keepAggregates(), when a group closes or the call ends.
    for (int depth = 0; depth <= levels; ++depth) {
      ++nodes_[open_.at(depth)].leafCount;
      for (int c : aggregated_)
        openAcc_[depth][c].add(data_->typedCell(s, c));
    }
  }
  for (int depth = 0; depth < open_.size(); ++depth)
    keepAggregates(depth);
  if (notify) {
    for (int depth = 0; depth < staged.size(); ++depth) {
      if (staged.at(depth).isEmpty())
        continue;
      const int parent = shown.at(depth);
      const int n = int(nodes_.at(parent).children.size());
      // One announced range per parent, from the root down. A new group comes with its whole
      // subtree already in place, so nothing under it needs announcing.
      beginInsertRows(indexOfNode(parent), n, n + int(staged.at(depth).size()) - 1);
      nodes_[parent].children += staged.at(depth);
      endInsertRows();
    }
    const int lastColumn = columnCount() - 1;
    for (int depth = 1; depth < shown.size() && lastColumn >= 0; ++depth)
      emit dataChanged(indexOfNode(shown.at(depth)), indexOfNode(shown.at(depth)).siblingAtColumn(lastColumn));
    // Sent after the insertions, when each new group can be found through its index.
    if (!made.isEmpty()) {
      QModelIndexList groups;
      groups.reserve(made.size());
      for (int id : made)
        groups.append(indexOfNode(id));
      emit groupsAppended(groups);
    }
  }
  if (broken)
    emit orderBroken();
}

// With 100 rows held, rows 100 to 149 are appended if the proxy then has 150; an insertion at 40
// rebuilds the tree.
void GridGroupModel::onRowsInserted(const QModelIndex &parent, int first, int last) {
  // Only rows after the last, grouped as they come, join the tree as it stands.
  if (!progressive_ || parent.isValid() || !data_ || first != sourceRow_.size() || proxy_->rowCount() != last + 1) {
    rebuild();
    return;
  }
  for (int p = first; p <= last; ++p) {
    sourceRow_.append(proxy_->mapToSource(proxy_->index(p, 0)).row());
    leafOfRow_.append(-1);
  }
  appendRows(first, last, true);
}

QModelIndex GridGroupModel::indexOfNode(int node) const {
  return node <= 0 ? QModelIndex() : createIndex(nodes_.at(node).row, 0, quintptr(node));
}

int GridGroupModel::nodeOf(const QModelIndex &index) const {
  return index.isValid() ? int(index.internalId()) : 0;
}

int GridGroupModel::dataRowOf(const QModelIndex &index) const {
  if (!index.isValid())
    return -1;
  return nodes_.value(nodeOf(index)).dataRow;
}

QModelIndex GridGroupModel::indexOfDataRow(int proxyRow, int column) const {
  if (proxyRow < 0 || proxyRow >= leafOfRow_.size() || leafOfRow_.at(proxyRow) < 0)
    return QModelIndex();
  const int id = leafOfRow_.at(proxyRow);
  return createIndex(nodes_.at(id).row, column, quintptr(id));
}

QVector<int> GridGroupModel::displayOrder() const {
  QVector<int> out;
  out.reserve(leafOfRow_.size());
  // Leaves are created depth first, so node order is display order.
  for (const Node &n : nodes_)
    if (n.dataRow >= 0)
      out.append(n.dataRow);
  return out;
}

int GridGroupModel::groupRowCount() const {
  int n = 0;
  for (const Node &node : nodes_)
    if (node.level >= 0)
      ++n;
  return n;
}

QVector<QVariant> GridGroupModel::aggregatesOf(const QModelIndex &groupIndex) const {
  // The invalid index leads to the root and so gives the totals over all rows; a leaf gives an
  // empty list.
  return nodes_.value(nodeOf(groupIndex)).aggregates;
}

QModelIndex GridGroupModel::index(int row, int column, const QModelIndex &parent) const {
  const int p = nodeOf(parent);
  if (p < 0 || p >= nodes_.size() || row < 0 || row >= nodes_.at(p).children.size() || column < 0 ||
      column >= columnCount())
    return QModelIndex();
  return createIndex(row, column, quintptr(nodes_.at(p).children.at(row)));
}

QModelIndex GridGroupModel::parent(const QModelIndex &child) const {
  if (!child.isValid())
    return QModelIndex();
  const int p = nodes_.value(nodeOf(child)).parent;
  // Top-level rows hang under the root, which has no index, so their parent is the invalid one.
  // Other parents are given in column 0, the column in which rowCount() allows children.
  if (p <= 0)
    return QModelIndex();
  return createIndex(nodes_.at(p).row, 0, quintptr(p));
}

int GridGroupModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() && parent.column() != 0)
    return 0;
  const int p = nodeOf(parent);
  return p < nodes_.size() ? int(nodes_.at(p).children.size()) : 0;
}

int GridGroupModel::columnCount(const QModelIndex &) const {
  return data_ ? data_->columnCount() : 0;
}

QVariant GridGroupModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || !data_)
    return QVariant();
  const Node &n = nodes_.at(nodeOf(index));
  if (n.dataRow >= 0) {
    if (role == GroupLevelRole)
      return -1;
    return data_->data(data_->index(sourceRow_.at(n.dataRow), index.column()), role);
  }
  const int c = index.column();
  switch (role) {
  case GroupLevelRole:
    return n.level;
  case GroupRowCountRole:
    return n.leafCount;
  case Qt::DisplayRole: {
    const GridColumn &col = data_->column(levels_.at(n.level).column);
    QString agg;
    if (data_->column(c).aggregate != GridAggregate::None)
      agg = data_->column(c).totalText(n.aggregates.value(c), data_->column(c).aggregate);
    if (c == captionColumn_) {
      // The caption cell also carries its own column's total. A level column captioned Cidade with
      // no groupPrefix, group text Porto and a total text of 12 shows "Cidade: Porto  12"; with a
      // groupPrefix nothing is put before groupText().
      const QString prefix = col.groupPrefix.isEmpty() ? col.caption + QStringLiteral(": ") : QString();
      const QString caption = prefix + col.groupText(n.key);
      return agg.isEmpty() ? caption : caption + QStringLiteral("  ") + agg;
    }
    return agg;
  }
  case GridDataModel::TypedValueRole:
    return n.aggregates.value(c);
  case Qt::FontRole: {
    QFont f;
    f.setBold(true);
    return f;
  }
  case Qt::BackgroundRole:
    return QBrush(QColor(0xE8, 0xE8, 0xE8));
  case Qt::TextAlignmentRole:
    return c == captionColumn_ ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                               : data_->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
  default:
    return QVariant();
  }
}

QVariant GridGroupModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return data_ ? data_->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags GridGroupModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  const Node &n = nodes_.at(nodeOf(index));
  if (n.dataRow >= 0 && data_)
    return data_->flags(data_->index(sourceRow_.at(n.dataRow), index.column()));
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
