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
  if (proxy_) {
    connect(proxy_, &QAbstractItemModel::modelReset, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::dataChanged, this, &GridGroupModel::rebuild);
    connect(proxy_, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
  }
  rebuild();
}

void GridGroupModel::setLevels(const QVector<Level> &levels) {
  levels_ = levels;
  rebuild();
}

void GridGroupModel::setCaptionColumn(int column) {
  captionColumn_ = column;
  if (!nodes_.isEmpty() && nodes_.at(0).children.size() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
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
    QVector<int> rows(n);
    for (int p = 0; p < n; ++p) {
      rows[p] = p;
      sourceRow_[p] = proxy_->mapToSource(proxy_->index(p, 0)).row();
    }
    leafOfRow_.fill(-1, n);
    build(0, rows, 0);
  }
  endResetModel();
}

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
  if (lv.column < 0 || lv.column >= nc) {
    build(node, rows, level + 1);
    return;
  }
  const GridColumn &col = data_->column(lv.column);
  // The keys are read once; whole numbers and amounts compare as integers.
  const bool integral =
      col.valueList.isEmpty() && (col.valueType == GridValueType::Integer || col.valueType == GridValueType::Money ||
                                  col.valueType == GridValueType::Boolean);
  QVector<qint64> intKey(integral ? sourceRow_.size() : 0);
  QVector<QVariant> varKey(integral ? 0 : sourceRow_.size());
  for (int p : rows) {
    const QVariant v = data_->typedValue(sourceRow_.at(p), lv.column);
    if (integral) {
      qint64 k = std::numeric_limits<qint64>::min(); // nulls first
      if (v.isValid() && !v.isNull())
        k = col.valueType == GridValueType::Money ? v.value<Money>().raw() : v.toLongLong();
      intKey[p] = k;
    } else {
      varKey[p] = col.valueList.isEmpty() ? v : QVariant(data_->displayText(sourceRow_.at(p), lv.column));
    }
  }
  const GridValueType keyType = col.valueList.isEmpty() ? col.valueType : GridValueType::Text;
  auto cmp = [&](int a, int b) {
    if (integral) {
      const qint64 x = intKey.at(a), y = intKey.at(b);
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    return GridValues::compare(varKey.at(a), varKey.at(b), keyType);
  };
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const int c = cmp(a, b);
    return lv.order < 0 ? c > 0 : c < 0;
  });
  int start = 0;
  while (start < rows.size()) {
    int end = start + 1;
    while (end < rows.size() && cmp(rows.at(start), rows.at(end)) == 0)
      ++end;
    Node g;
    g.parent = node;
    g.row = int(nodes_.at(node).children.size());
    g.level = level;
    g.key = data_->typedValue(sourceRow_.at(rows.at(start)), lv.column);
    nodes_.append(g);
    const int id = int(nodes_.size()) - 1;
    nodes_[node].children.append(id);
    build(id, rows.mid(start, end - start), level + 1);
    start = end;
  }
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
