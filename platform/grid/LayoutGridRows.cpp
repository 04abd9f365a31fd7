// The layout grid's rows (a query read in blocks, or unbound rows), the
// order they are read in, the current row, navigation and find.
#include "LayoutGrid.h"

#include "GridDataModel.h"
#include "GridFilterCondition.h"
#include "GridGroupModel.h"
#include "GridMatcher.h"
#include "GridMemoryRowSource.h"
#include "GridSortFilterProxy.h"
#include "GridSqlRowSource.h"
#include "GridValues.h"
#include "LayoutGridInterno.h"
#include "platform/db/DbConnection.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

using layoutgrid::kFirstScreenRows;

// --- Rows --------------------------------------------------------------------

namespace {

// A plain field name, written as it stands into the SQL that orders the rows.
bool isFieldName(const QString &field) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return identifier.match(field).hasMatch();
}

} // namespace

bool LayoutGrid::setQuery(DbConnection &conn, const QString &sql, const QVariantList &params, QString *error,
                          const QVector<GridLayout::Level> *sorts, const QVector<GridLayout::Level> *groups) {
  const QVector<GridLayout::Level> sortsBefore = sorts_;
  const QVector<GridLayout::Level> groupsBefore = groups_;
  auto take = [this](const QVector<GridLayout::Level> &levels, QVector<GridLayout::Level> &into) {
    into.clear();
    for (const auto &l : levels)
      if (columnIndex(l.key) >= 0)
        into.append(GridLayout::Level{data_->column(columnIndex(l.key)).key, l.order < 0 ? -1 : 1, l.extra});
  };
  if (sorts)
    take(*sorts, sorts_);
  if (groups)
    take(*groups, groups_);
  QString err;
  std::unique_ptr<GridSqlRowSource> src;
  QVector<GridLayout::Level> readOrder, readGroups;
  // Inside a transaction a refused statement would abort it on PostgreSQL:
  // the rows are then read as asked and sorted in memory.
  const QString by = conn.transactionDepth() == 0 ? orderBy(conn.dialect(), false) : QString();
  if (!by.isEmpty()) {
    auto ordered = [&](const QString &terms) {
      return QStringLiteral("SELECT * FROM (%1) Q ORDER BY %2").arg(sql, terms);
    };
    // The first screen read apart (from an index in the list's order, where
    // there is one): on PostgreSQL only when someone hears of a later read
    // that fails (the whole result read at once says it at once); SQLite's
    // later rows are read by later steps either way.
    const bool postgres = conn.dialect().isPostgres();
    if (postgres && !isSignalConnected(QMetaMethod::fromSignal(&LayoutGrid::readFailed))) {
      src = GridSqlRowSource::open(conn, ordered(by), params, &err);
    } else {
      const int firstRows = firstBlockRows();
      const QString first = firstScreenSql(conn.dialect(), sql, firstRows);
      QVariantList firstParams = params;
      if (postgres && isFieldName(rowKey_))
        firstParams += params; // the query twice
      src = GridSqlRowSource::openFirstRows(conn, first, firstParams, ordered(by), params, firstRows, &err);
    }
    if (src) {
      readOrder = sorts_;
      readGroups = groups_;
    }
  }
  if (!src)
    src = GridSqlRowSource::open(conn, sql, params, &err);
  if (!src) {
    sorts_ = sortsBefore;
    groups_ = groupsBefore;
    if (error)
      *error = err;
    return false;
  }
  sql_ = sql;
  conn_ = &conn;
  params_ = params;
  currentDataRow_ = -1;
  readOrder_ = readOrder;
  readGroups_ = readGroups;
  // Rows the engine ordered as shown are taken in without being sorted.
  // The proxy takes the keys before the rows come, so that the source's reset
  // lays them out once (rows the engine ordered as shown are not sorted at
  // all); the columns' widths are fitted once, to the rows as they then show.
  holdFit_ = true;
  proxy_->setSortKeysForNewRows(layoutgrid::proxyKeys(*this, sorts_), sortsAsRead());
  data_->setSource(std::move(src));
  applyGroupsAndSorts(true);
  checkReadOrder(0, data_->rowCount() - 1, true);
  holdFit_ = false;
  fitColumnsToValues();
  return true;
}

QString LayoutGrid::firstScreenSql(const DbDialect &dialect, const QString &sql, int firstRows) const {
  const QString terms = orderBy(dialect, true);
  if (terms.isEmpty())
    return {};
  if (dialect.isPostgres() && isFieldName(rowKey_)) {
    // The first screen's keys in the list's order, then their rows.
    return QStringLiteral("SELECT * FROM (%1) Q WHERE Q.%2 IN (SELECT Q.%2 FROM (%1) Q ORDER BY %3 LIMIT %4) "
                          "ORDER BY %3")
        .arg(sql, rowKey_, terms, QString::number(firstRows + 1));
  }
  return QStringLiteral("SELECT * FROM (%1) Q ORDER BY %2").arg(sql, terms);
}

QString LayoutGrid::firstScreenSql(const DbDialect &dialect, const QString &sql) const {
  const QString first = firstScreenSql(dialect, sql, firstBlockRows());
  return first.isEmpty() ? first : first + QStringLiteral(" LIMIT %1").arg(firstBlockRows() + 1);
}

int LayoutGrid::firstBlockRows() const {
  const int block = data_->blockSize();
  if (!firstBlockToScreen_)
    return block;
  int height = window()->height();
  for (const QScreen *s : QGuiApplication::screens())
    height = qMax(height, s->geometry().height());
  // A row is at least as tall as its font (or the height it was given).
  int row = QFontMetrics(view_->font()).height();
  if (rowHeight_ > 0)
    row = qMin(row, rowHeight_);
  return qBound(qMin(block, kFirstScreenRows + 1), height / qMax(1, row) + 2, block);
}

// The groups, then the sort keys, as an ORDER BY over the query's own
// columns, written so that the engine orders as the grid compares (texts
// without regard to case, no value first); empty when a key cannot be ordered so.
QString LayoutGrid::orderBy(const DbDialect &dialect, bool byIndex) const {
  if ((sorts_.isEmpty() && groups_.isEmpty()) || totalsRow_ == 2)
    return {};
  QStringList terms;
  for (const auto &s : groups_ + sorts_) {
    const int i = columnIndex(s.key);
    if (i < 0)
      return {};
    // The window's definition names the field, never a stored layout.
    const GridColumn &c = definitions_.at(i);
    const QString field = c.dataField.isEmpty() ? c.key : c.dataField;
    if (!c.valueList.isEmpty() || !isFieldName(field))
      return {}; // shown (and sorted) by the list's texts
    QString term = QStringLiteral("Q.") + field;
    if (c.valueType == GridValueType::Text)
      term = byIndex ? dialect.caseInsensitiveOrder(term) : dialect.caseInsensitiveOrderApart(term);
    terms << term + (s.order < 0 ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
  }
  return terms.join(QStringLiteral(", "));
}

bool LayoutGrid::sortsAsRead() const {
  return !sorts_.isEmpty() && sorts_ == readOrder_ && (readGroups_.isEmpty() || groupsAsRead());
}

// The card view shows the rows in the sort keys' order alone.
bool LayoutGrid::groupsAsRead() const {
  return !groups_.isEmpty() && groups_ == readGroups_ && sorts_ == readOrder_ && viewMode_ != GridViewMode::Cards;
}

namespace {

// A date as SQLite keeps it, whose text orders as the date: "yyyy-MM-dd",
// with or without a time after a blank.
bool dateTextInOrder(const QVariant &raw) {
  static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
  return iso.match(raw.toString()).hasMatch();
}

} // namespace

// Rows the engine ordered are checked as they come against the grid's own
// comparison; at the first that disagrees (letters the engine folds
// otherwise), or at numbers the engine holds as texts, the order is no longer
// trusted and the rest is read for the sort in memory: at once for the first
// rows, on the next pass of the event loop for rows read later (the view is
// then still taking in the rows that showed it).
void LayoutGrid::checkReadOrder(int first, int last, bool atOnce) {
  if ((!sortsAsRead() && !groupsAsRead()) || last < first)
    return;
  QVector<GridSortFilterProxy::Key> keys;
  bool trusted = true;
  for (const auto &s : readGroups_ + readOrder_) {
    const int i = columnIndex(s.key);
    keys.append({i, s.order});
    const GridValueType type = data_->column(i).valueType;
    if (type == GridValueType::Text)
      continue;
    for (int r = first; trusted && r <= last; ++r) {
      const QVariant raw = data_->index(r, i).data(GridDataModel::RawValueRole);
      trusted = raw.typeId() != QMetaType::QString || (type == GridValueType::Date && dateTextInOrder(raw));
    }
  }
  // Each row's keys typed once, compared with the row before.
  QVector<QVariant> before = trusted && first > 0 ? proxy_->keyValues(keys, first - 1) : QVector<QVariant>();
  for (int r = first; trusted && r <= last; ++r) {
    QVector<QVariant> now = proxy_->keyValues(keys, r);
    trusted = r == 0 || proxy_->compareKeyValues(keys, before, now) <= 0;
    before = std::move(now);
  }
  if (!trusted)
    dropReadOrder(atOnce);
}

void LayoutGrid::dropReadOrder(bool atOnce) {
  readOrder_.clear();
  readGroups_.clear();
  proxy_->setInSourceOrder(false);
  group_->setProgressive(false);
  if (atOnce)
    ensureAllRowsWhenNeeded();
  else
    QTimer::singleShot(0, this, [this] { ensureAllRowsWhenNeeded(); });
}

void LayoutGrid::setUnbound(const QStringList &fields) {
  sql_.clear();
  conn_ = nullptr;
  params_.clear();
  currentDataRow_ = -1;
  data_->setSource(std::make_unique<GridMemoryRowSource>(fields));
  applyGroupsAndSorts();
}

int LayoutGrid::appendRow(const QVariantList &values) {
  return data_->appendRow(values);
}

bool LayoutGrid::removeRow(int row) {
  const int d = dataRow(row);
  if (d < 0)
    return false;
  if (d == currentDataRow_)
    currentDataRow_ = -1;
  else if (d < currentDataRow_)
    --currentDataRow_;
  return data_->removeRow(d);
}

void LayoutGrid::setBlockSize(int rows) {
  data_->setBlockSize(rows);
}

void LayoutGrid::setIdleFetch(bool on) {
  data_->setIdleFetch(on);
}

bool LayoutGrid::canFetchMore() const {
  return data_->canFetchMore(QModelIndex());
}

void LayoutGrid::fetchAll() {
  data_->fetchAll();
}

void LayoutGrid::ensureAllRowsWhenNeeded() {
  // Sorting, grouping and totals are over the whole result, not the part
  // read, unless the rows come in the order shown.
  const bool ordered = sorts_.isEmpty() || sortsAsRead();
  if (((!groups_.isEmpty() && !groupsAsRead()) || !ordered || totalsRow_ == 2) && canFetchMore())
    data_->fetchAll();
}

int LayoutGrid::findRow(const QString &key, const std::function<bool(const QVariant &)> &test) {
  const int col = columnIndex(key);
  if (col < 0 || !test)
    return -1;
  for (int d = 0;; ++d) {
    while (d >= data_->rowCount() && canFetchMore())
      if (data_->fetchRows() <= 0 && d >= data_->rowCount())
        break;
    if (d >= data_->rowCount())
      return -1;
    if (!test(data_->typedValue(d, col)))
      continue;
    const QModelIndex p = proxy_->mapFromSource(data_->index(d, 0));
    const int position = p.isValid() ? positionOfProxyRow(p.row()) : -1;
    if (position >= 0)
      return position;
  }
}

// --- Current row and find ------------------------------------------------------

const QVector<int> &LayoutGrid::order() const {
  if (!orderValid_) {
    if (!groups_.isEmpty()) {
      order_ = group_->displayOrder();
    } else {
      const int n = proxy_->rowCount();
      order_.resize(n);
      for (int i = 0; i < n; ++i)
        order_[i] = i;
    }
    positionOf_.fill(-1, proxy_->rowCount());
    for (int i = 0; i < order_.size(); ++i)
      if (order_.at(i) < positionOf_.size())
        positionOf_[order_.at(i)] = i;
    orderValid_ = true;
  }
  return order_;
}

int LayoutGrid::positionOfProxyRow(int proxyRow) const {
  order();
  return proxyRow >= 0 && proxyRow < positionOf_.size() ? positionOf_.at(proxyRow) : -1;
}

int LayoutGrid::rowCount() const {
  return proxy_->rowCount();
}

int LayoutGrid::dataRow(int row) const {
  const QVector<int> &o = order();
  if (row < 0 || row >= o.size())
    return -1;
  return proxy_->mapToSource(proxy_->index(o.at(row), 0)).row();
}

QVector<int> LayoutGrid::dataRows(int first, int count) const {
  const QVector<int> &o = order();
  first = qMax(0, first);
  const int n = qBound(0, count, qMax(0, int(o.size()) - first));
  QVector<int> rows(n);
  // Unsorted, ungrouped and every row shown: each row stands where it was read.
  if (groups_.isEmpty() && proxy_->sortColumn() < 0 && proxy_->rowCount() == data_->rowCount()) {
    for (int i = 0; i < n; ++i)
      rows[i] = first + i;
    return rows;
  }
  for (int i = 0; i < n; ++i)
    rows[i] = proxy_->mapToSource(proxy_->index(o.at(first + i), 0)).row();
  return rows;
}

QModelIndex LayoutGrid::viewIndexOfProxyRow(int proxyRow, int column) const {
  if (!groups_.isEmpty())
    return group_->indexOfDataRow(proxyRow, column);
  return proxy_->index(proxyRow, column);
}

int LayoutGrid::proxyRowOfViewIndex(const QModelIndex &index) const {
  if (!index.isValid())
    return -1;
  if (index.model() == group_)
    return group_->dataRowOf(index);
  return index.row();
}

int LayoutGrid::currentRow() const {
  if (currentDataRow_ < 0 || currentDataRow_ >= data_->rowCount())
    return -1;
  const QModelIndex p = proxy_->mapFromSource(data_->index(currentDataRow_, 0));
  return p.isValid() ? positionOfProxyRow(p.row()) : -1;
}

bool LayoutGrid::ensureLoaded(int row) {
  while (row >= rowCount() && canFetchMore())
    if (data_->fetchRows() <= 0 && row >= rowCount())
      break;
  return row >= 0 && row < rowCount();
}

bool LayoutGrid::setCurrentRow(int row) {
  if (!ensureLoaded(row))
    return false;
  setCurrentDataRow(dataRow(row), row);
  return true;
}

void LayoutGrid::setCurrentDataRow(int d, int position) {
  const int before = currentDataRow_;
  currentDataRow_ = d;
  if (d < 0 || position < 0)
    return;
  const int proxyRow = order().at(position);
  const int col = qBound(0, currentColumn_, qMax(0, columnCount() - 1));
  syncing_ = true;
  const QModelIndex vi = viewIndexOfProxyRow(proxyRow, col);
  if (vi.isValid() && vi.model() == view_->model()) {
    view_->selectionModel()->setCurrentIndex(vi, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(vi);
  }
  if (cardDelegate_) { // the cards have their rows
    const QModelIndex ci = proxy_->index(proxyRow, 0);
    cards_->selectionModel()->setCurrentIndex(ci, QItemSelectionModel::ClearAndSelect);
    if (viewMode_ == GridViewMode::Cards)
      cards_->scrollTo(ci);
  }
  syncing_ = false;
  if (before != d)
    emit currentRowChanged(position);
}

void LayoutGrid::onViewCurrentChanged(const QModelIndex &current) {
  if (syncing_)
    return;
  if (current.isValid())
    currentColumn_ = current.column();
  const int p = proxyRowOfViewIndex(current);
  if (p < 0) {
    currentDataRow_ = -1; // a group row
    return;
  }
  const int d = proxy_->mapToSource(proxy_->index(p, 0)).row();
  if (d != currentDataRow_)
    setCurrentDataRow(d, positionOfProxyRow(p));
}

void LayoutGrid::onCardCurrentChanged(const QModelIndex &current) {
  if (syncing_ || !current.isValid())
    return;
  const int d = proxy_->mapToSource(proxy_->index(current.row(), 0)).row();
  if (d != currentDataRow_)
    setCurrentDataRow(d, positionOfProxyRow(current.row()));
}

int LayoutGrid::currentColumn() const {
  return currentColumn_;
}

QString LayoutGrid::currentColumnKey() const {
  return currentColumn_ >= 0 && currentColumn_ < columnCount() ? data_->column(currentColumn_).key : QString();
}

void LayoutGrid::setCurrentColumn(const QString &key) {
  const int i = columnIndex(key);
  if (i >= 0)
    currentColumn_ = i;
}

bool LayoutGrid::moveFirst() {
  return setCurrentRow(0);
}

bool LayoutGrid::moveLast() {
  fetchAll();
  return setCurrentRow(rowCount() - 1);
}

bool LayoutGrid::moveNext() {
  return setCurrentRow(currentRow() + 1);
}

bool LayoutGrid::movePrevious() {
  const int r = currentRow();
  return r > 0 && setCurrentRow(r - 1);
}

QVariant LayoutGrid::value(int row, const QString &key) const {
  return data_->typedValue(dataRow(row), columnIndex(key));
}

QString LayoutGrid::text(int row, const QString &key) const {
  return data_->displayText(dataRow(row), columnIndex(key));
}

bool LayoutGrid::find(int column, GridFindCode code, const QString &value, const QString &limit, int startRow,
                      int direction) {
  lastError_.clear();
  const int col = column - 1;
  if (col < 0 || col >= columnCount())
    return false;
  const GridMatcher m(data_->column(col), code, value, limit);
  if (!m.isValid()) {
    lastError_ = m.error();
    return false;
  }
  const int step = direction < 0 ? -1 : 1;
  if (step < 0)
    startRow = qMin(startRow, rowCount());
  for (int r = startRow + step; r >= 0; r += step) {
    if (r >= rowCount() && !ensureLoaded(r))
      break;
    if (m.matches(data_->typedValue(dataRow(r), col))) {
      currentColumn_ = col;
      return setCurrentRow(r);
    }
  }
  return false;
}

bool LayoutGrid::applyFiltersInMemory(QString *error) {
  GridFilterCondition filterSlots[4];
  int slotColumn[4] = {-1, -1, -1, -1};
  for (int i = 0; i < columnCount(); ++i) {
    GridFilterCondition c;
    if (GridFilterCondition::parse(data_->column(i).filterText, c) != GridFilterCondition::Parse::Ok || c.row < 1 ||
        c.row > 4)
      continue;
    filterSlots[c.row - 1] = c;
    slotColumn[c.row - 1] = i;
  }
  QVector<GridSortFilterProxy::Condition> conds;
  for (int s = 0; s < 4; ++s) {
    if (slotColumn[s] < 0)
      continue;
    const GridFilterCondition &c = filterSlots[s];
    GridFindCode code;
    const bool range = c.op == GridFilterCondition::InRange || c.op == GridFilterCondition::OutsideRange;
    if (!GridMatcher::codeOfFilterOperator(c.op, code) ||
        (c.value.trimmed().isEmpty() && (!range || c.limit.trimmed().isEmpty())))
      continue; // selects nothing, adds nothing
    auto m = std::make_shared<GridMatcher>(data_->column(slotColumn[s]), code, c.value, c.limit);
    if (!m->isValid()) {
      if (error)
        *error = m->error();
      return false;
    }
    conds.append({slotColumn[s], m, !conds.isEmpty() && c.joinsWithOr()});
  }
  fetchAll();
  proxy_->setConditions(conds);
  invalidateOrder();
  return true;
}
