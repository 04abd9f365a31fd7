#include "GridSortFilterProxy.h"

#include "GridDataModel.h"
#include "GridValues.h"

GridSortFilterProxy::GridSortFilterProxy(QObject *parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(true);
}

void GridSortFilterProxy::setDataModel(GridDataModel *model) {
  data_ = model;
  setSourceModel(model);
}

void GridSortFilterProxy::setSortKeys(const QVector<Key> &keys) {
  keys_ = keys;
  if (keys_.isEmpty()) {
    sort(-1); // back to the source order
    return;
  }
  // Directions live in the keys; the proxy itself always sorts "ascending".
  invalidate();
  sortByKeys();
}

void GridSortFilterProxy::setSortKeysForNewRows(const QVector<Key> &keys, bool inSourceOrder) {
  keys_ = keys;
  inSourceOrder_ = inSourceOrder;
  // Only the sort column told: the rows there now are sorted again only when
  // it changes (between sorted and in the source's order).
  const int column = keys_.isEmpty() || inSourceOrder_ ? -1 : 0;
  if (sortColumn() != column || sortOrder() != Qt::AscendingOrder)
    sort(column, Qt::AscendingOrder);
}

// Rows in the source's order are not sorted at all (each row read would
// otherwise be placed by comparing it with the others).
void GridSortFilterProxy::sortByKeys() {
  sort(inSourceOrder_ ? -1 : 0, Qt::AscendingOrder);
}

void GridSortFilterProxy::setConditions(const QVector<Condition> &conditions) {
  conditions_ = conditions;
  invalidateFilter();
}

void GridSortFilterProxy::setInSourceOrder(bool on) {
  if (on == inSourceOrder_)
    return;
  inSourceOrder_ = on;
  if (keys_.isEmpty())
    return;
  if (!on)
    invalidate(); // sorted by the values from now on
  sortByKeys();
}

// A delegate's roles go to the source at once, the cell mapped once (each
// role asked apart would map it again).
void GridSortFilterProxy::multiData(const QModelIndex &index, QModelRoleDataSpan roles) const {
  const QModelIndex fonte = mapToSource(index);
  if (!fonte.isValid() || !sourceModel()) {
    for (QModelRoleData &d : roles)
      d.clearData();
    return;
  }
  sourceModel()->multiData(fonte, roles);
}

bool GridSortFilterProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const {
  if (inSourceOrder_)
    return left.row() < right.row();
  return compareRows(left.row(), right.row()) < 0;
}

int GridSortFilterProxy::compareRows(int l, int r, bool porCelula) const {
  return compareRowsBy(keys_, l, r, porCelula);
}

int GridSortFilterProxy::compareRowsBy(const QVector<Key> &keys, int l, int r, bool porCelula) const {
  if (!data_)
    return 0;
  if (porCelula)
    return compareKeyValues(keys, keyValues(keys, l), keyValues(keys, r));
  for (const Key &k : keys) {
    if (k.column < 0 || k.column >= data_->columnCount())
      continue;
    const GridColumn &c = data_->column(k.column);
    int cmp;
    if (!c.valueList.isEmpty())
      cmp = QString::compare(data_->displayText(l, k.column), data_->displayText(r, k.column), Qt::CaseInsensitive);
    else
      cmp = GridValues::compare(data_->typedValueRef(l, k.column), data_->typedValueRef(r, k.column), c.valueType);
    if (cmp != 0)
      return k.order < 0 ? -cmp : cmp;
  }
  return 0;
}

QVector<QVariant> GridSortFilterProxy::keyValues(const QVector<Key> &keys, int row) const {
  QVector<QVariant> v(keys.size());
  if (!data_)
    return v;
  for (int i = 0; i < keys.size(); ++i) {
    const int col = keys.at(i).column;
    if (col < 0 || col >= data_->columnCount())
      continue;
    v[i] = data_->column(col).valueList.isEmpty() ? data_->typedCell(row, col) : QVariant(data_->displayText(row, col));
  }
  return v;
}

int GridSortFilterProxy::compareKeyValues(const QVector<Key> &keys, const QVector<QVariant> &l,
                                          const QVector<QVariant> &r) const {
  if (!data_)
    return 0;
  for (int i = 0; i < keys.size() && i < l.size() && i < r.size(); ++i) {
    const Key &k = keys.at(i);
    if (k.column < 0 || k.column >= data_->columnCount())
      continue;
    const GridColumn &c = data_->column(k.column);
    const int cmp = c.valueList.isEmpty()
                        ? GridValues::compare(l.at(i), r.at(i), c.valueType)
                        : QString::compare(l.at(i).toString(), r.at(i).toString(), Qt::CaseInsensitive);
    if (cmp != 0)
      return k.order < 0 ? -cmp : cmp;
  }
  return 0;
}

bool GridSortFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const {
  if (conditions_.isEmpty() || !data_ || sourceParent.isValid())
    return true;
  // Sum of products: each OR starts a new term.
  bool any = false, term = true;
  for (int i = 0; i < conditions_.size(); ++i) {
    const Condition &c = conditions_.at(i);
    if (i > 0 && c.orWithPrevious) {
      any = any || term;
      term = true;
    }
    term = term && c.matcher && c.matcher->matches(data_->typedValue(sourceRow, c.column));
  }
  return any || term;
}
