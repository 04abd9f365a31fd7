// The layout grid's columns, its grouping and sorting (with the header's
// clicks and drags) and the layout text that saved views store.
#include "LayoutGrid.h"

#include "GridDataModel.h"
#include "GridGroupByBox.h"
#include "GridGroupModel.h"
#include "GridSortFilterProxy.h"
#include "GridTotalsModel.h"
#include "GridValues.h"
#include "LayoutGridInterno.h"

#include <QDateTime>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <list>

using layoutgrid::kFirstScreenRows;
using layoutgrid::kTwipsPerPixel;

namespace {

// An SQL source a saved view may bring: nothing, "-", a table alias, or the
// very expression the window defined. Any other expression stays out, since
// the layout text comes from the database and the source reaches SQL.
bool acceptableSqlSource(const QString &fromLayout, const QString &defined) {
  const QString s = fromLayout.trimmed();
  static const QRegularExpression alias(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return s.isEmpty() || s == QLatin1String("-") || alias.match(s).hasMatch() || s == defined.trimmed();
}

} // namespace

// --- Columns -----------------------------------------------------------------

void LayoutGrid::setColumns(const QVector<GridColumn> &defined) {
  // A shown column is at least as wide as its caption (and a date column as
  // a date): the widths a window gives are guesses in twips, and a cut header
  // or date leaves the user guessing.
  // Layouts the user saves keep the widths the user chose.
  QVector<GridColumn> columns = defined;
  {
    QHeaderView *h = view_->header();
    const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
    const QFont font = h->font();
    for (GridColumn &c : columns) {
      if (!c.visible || c.width <= 0 || c.caption.isEmpty())
        continue;
      int caption = 0;
      for (const QString &line : c.caption.split(QLatin1Char('\n')))
        caption = qMax(caption, layoutgrid::textWidth(font, line));
      c.width = qMax(c.width, (caption + margin) * kTwipsPerPixel);
      // A date shows whole too ("31-12-2026", or as its picture writes it).
      if (c.valueType == GridValueType::Date) {
        const int cellMargin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 2;
        const QString amostra =
            c.format.trimmed().isEmpty()
                ? QStringLiteral("00-00-0000")
                : GridValues::format(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 48)), GridValueType::Date, c.format);
        c.width = qMax(c.width, (layoutgrid::textWidth(view_->font(), amostra) + cellMargin) * kTwipsPerPixel);
      }
    }
  }
  definitions_ = columns;
  // A column whose text wraps makes its rows as high as their lines.
  const bool wraps = std::any_of(columns.cbegin(), columns.cend(), [](const GridColumn &c) { return c.wrapLines > 0; });
  for (QTreeView *v : {static_cast<QTreeView *>(view_), static_cast<QTreeView *>(frozenView_)})
    if (v) {
      v->setWordWrap(wraps);
      v->setUniformRowHeights(!wraps);
    }
  groups_.clear();
  sorts_.clear();
  group_->setSource(nullptr);
  proxy_->setSortKeys({});
  proxy_->setConditions({});
  syncing_ = true;
  sideState_.clear();
  view_->setModel(proxy_);
  if (frozenView_) {
    frozenView_->setModel(proxy_);
    frozenView_->setSelectionModel(view_->selectionModel());
  }
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &LayoutGrid::onViewCurrentChanged,
          Qt::UniqueConnection);
  data_->setColumns(columns);
  // The defined positions, in order.
  QVector<QPair<int, int>> pos;
  for (int i = 0; i < columns.size(); ++i)
    if (columns.at(i).position >= 0)
      pos.append({columns.at(i).position, i});
  std::stable_sort(pos.begin(), pos.end(), [](auto a, auto b) { return a.first < b.first; });
  for (auto [p, i] : pos)
    view_->header()->moveSection(view_->header()->visualIndex(i), qMin(p, int(columns.size()) - 1));
  syncing_ = false;
  applyColumnsToHeader();
  refreshGroupBox();
  rebuildViews();
}

QVector<GridColumn> LayoutGrid::columns() const {
  QVector<GridColumn> out = data_->columns();
  for (int i = 0; i < out.size(); ++i)
    out[i].position = view_->header()->visualIndex(i);
  return out;
}

int LayoutGrid::columnCount() const {
  return data_->columnCount();
}

int LayoutGrid::columnIndex(const QString &key) const {
  return data_->columnIndex(key);
}

GridColumn LayoutGrid::column(int index) const {
  if (index < 0 || index >= data_->columnCount())
    return GridColumn();
  GridColumn c = data_->column(index);
  c.position = view_->header()->visualIndex(index);
  return c;
}

GridColumn LayoutGrid::column(const QString &key) const {
  return column(columnIndex(key));
}

bool LayoutGrid::setColumn(const GridColumn &s) {
  const int i = columnIndex(s.key);
  if (i < 0)
    return false;
  const GridColumn &def = definitions_.at(i);
  GridColumn c = s;
  c.key = def.key;
  c.dataField = def.dataField;
  c.valueType = def.valueType;
  c.valueList = def.valueList;
  c.editKind = def.editKind;
  if (!acceptableSqlSource(s.sqlSource, def.sqlSource))
    c.sqlSource = data_->column(i).sqlSource;
  data_->updateColumn(i, c);
  if (s.position >= 0)
    setColumnPosition(s.key, s.position);
  applyColumnsToHeader();
  rebuildViews();
  return true;
}

bool LayoutGrid::setColumnValueList(const QString &key, const GridValueList &list) {
  const int i = columnIndex(key);
  if (i < 0)
    return false;
  definitions_[i].valueList = list;
  GridColumn c = data_->column(i);
  c.valueList = list;
  data_->updateColumn(i, c);
  return true;
}

bool LayoutGrid::addColumnValues(const QString &key, const QVector<GridValueList::Entry> &entries, int first,
                                 int last) {
  const int i = columnIndex(key);
  if (i < 0)
    return false;
  for (const GridValueList::Entry &e : entries)
    definitions_[i].valueList.add(e.value, e.caption, e.icon);
  data_->addColumnValues(i, entries, first, last);
  return true;
}

void LayoutGrid::setColumnVisible(const QString &key, bool visible) {
  const int i = columnIndex(key);
  if (i < 0)
    return;
  GridColumn c = data_->column(i);
  c.visible = visible;
  data_->updateColumn(i, c);
  applyColumnsToHeader();
  rebuildViews();
}

void LayoutGrid::setColumnWidth(const QString &key, int twips) {
  const int i = columnIndex(key);
  if (i < 0)
    return;
  GridColumn c = data_->column(i);
  c.width = qMax(0, twips);
  data_->updateColumn(i, c);
  applyColumnsToHeader();
}

int LayoutGrid::columnPosition(const QString &key) const {
  const int i = columnIndex(key);
  return i < 0 ? -1 : view_->header()->visualIndex(i);
}

int LayoutGrid::columnAtPosition(int position) const {
  return position < 0 || position >= columnCount() ? -1 : view_->header()->logicalIndex(position);
}

void LayoutGrid::setColumnPosition(const QString &key, int position) {
  const int i = columnIndex(key);
  if (i < 0 || position < 0)
    return;
  syncing_ = true;
  view_->header()->moveSection(view_->header()->visualIndex(i), qMin(position, columnCount() - 1));
  syncing_ = false;
  syncSideViews();
}

void LayoutGrid::setColumnFilterText(const QString &key, const QString &text) {
  const int i = columnIndex(key);
  if (i < 0)
    return;
  GridColumn c = data_->column(i);
  c.filterText = text;
  data_->updateColumn(i, c);
}

void LayoutGrid::clearFilterTexts() {
  for (int i = 0; i < columnCount(); ++i) {
    GridColumn c = data_->column(i);
    c.filterText.clear();
    data_->updateColumn(i, c);
  }
}

void LayoutGrid::applyColumnsToHeader() {
  syncing_ = true;
  QHeaderView *h = view_->header();
  for (int i = 0; i < data_->columnCount(); ++i) {
    const GridColumn &c = data_->column(i);
    const bool hidden = !c.visible || c.width <= 0;
    h->setSectionHidden(i, hidden);
    if (!hidden)
      h->resizeSection(i, qMax(1, c.width / kTwipsPerPixel));
  }
  syncing_ = false;
  syncSideViews();
}

namespace {
// The longest text a column widens for.
constexpr int kShortText = 16;
// The most texts whose widths are kept for a font (a list of many distinct codes starts again).
constexpr int kMeasuredTexts = 8192;
// The fonts whose texts are kept (the cells' and the headers' of the grids open).
constexpr int kMeasuredFonts = 4;

// The widths of the texts measured in a font, kept for every grid while the
// font is in use; grids live on the program's main thread.
QHash<QString, int> &measuredTexts(const QFont &font) {
  struct Measured {
    QFont font;
    QHash<QString, int> advances;
  };
  // A list's nodes stay where they are when moved to its front, so a font's
  // table held by a caller stays its own while other fonts are looked up.
  // (never destroyed: a font may not outlive the application)
  static std::list<Measured> *const measured = new std::list<Measured>;
  for (auto it = measured->begin(); it != measured->end(); ++it) {
    if (it->font != font)
      continue;
    measured->splice(measured->begin(), *measured, it);
    Measured &m = measured->front();
    if (m.advances.size() > kMeasuredTexts)
      m.advances.clear();
    return m.advances;
  }
  if (int(measured->size()) >= kMeasuredFonts)
    measured->pop_back();
  measured->push_front(Measured{font, {}});
  return measured->front().advances;
}
} // namespace

int layoutgrid::textWidth(const QFont &font, const QString &text) {
  QHash<QString, int> &advances = measuredTexts(font);
  auto a = advances.constFind(text);
  if (a == advances.cend())
    a = advances.insert(text, QFontMetrics(font).horizontalAdvance(text));
  return *a;
}

QVector<GridSortFilterProxy::Key> layoutgrid::proxyKeys(const LayoutGrid &g, const QVector<GridLayout::Level> &sorts) {
  QVector<GridSortFilterProxy::Key> keys;
  for (const auto &s : sorts)
    keys.append({g.columnIndex(s.key), s.order});
  return keys;
}

void LayoutGrid::fitColumnsToValues(int first, int firstColumn, int lastColumn) {
  if (syncing_ || holdFit_ || first >= kFirstScreenRows || !proxy_)
    return;
  const int rows = qMin(proxy_->rowCount(), kFirstScreenRows);
  if (first >= rows)
    return;
  QHeaderView *h = view_->header();
  const int margin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 2;
  const QFont font = view_->font();
  // (a list read again, or opened again, shows mostly the texts it showed)
  QHash<QString, int> &advances = measuredTexts(font);
  const QFontMetrics fm(font);
  bool changed = false;
  for (int c = qMax(0, firstColumn); c < data_->columnCount() && c < proxy_->columnCount() && c <= lastColumn; ++c) {
    const GridColumn &col = data_->column(c);
    if (!col.visible || col.width <= 0 || h->isSectionHidden(c))
      continue;
    if (col.valueType == GridValueType::Boolean)
      continue;
    // The rows' cells in the grid's font (the data model gives no font of
    // its own); a text measured already is not measured again.
    int widest = 0;
    for (int r = 0; r < rows; ++r) {
      const QString text = proxy_->index(r, c).data(Qt::DisplayRole).toString();
      // A long free text (a name, a description) is read on the card or in
      // its tip; a short one (an amount, a date, a code, a weekday, a state)
      // shows whole.
      if (text.isEmpty() || text.size() > kShortText)
        continue;
      auto a = advances.constFind(text);
      if (a == advances.cend())
        a = advances.insert(text, fm.horizontalAdvance(text));
      widest = qMax(widest, *a);
    }
    const int wanted = (widest + margin) * kTwipsPerPixel;
    if (widest > 0 && wanted > col.width) {
      GridColumn wider = col;
      wider.width = wanted;
      data_->updateColumn(c, wider);
      changed = true;
    }
  }
  if (changed)
    applyColumnsToHeader();
}

QVector<int> LayoutGrid::visibleColumnsInOrder() const {
  QVector<int> out;
  const QHeaderView *h = view_->header();
  for (int v = 0; v < h->count(); ++v) {
    const int l = h->logicalIndex(v);
    if (l >= 0 && l < data_->columnCount() && !h->isSectionHidden(l))
      out.append(l);
  }
  return out;
}

// --- Grouping and sorting ----------------------------------------------------

void LayoutGrid::setGroups(const QVector<GridLayout::Level> &levels) {
  groups_.clear();
  for (const auto &l : levels)
    if (columnIndex(l.key) >= 0)
      groups_.append(GridLayout::Level{data_->column(columnIndex(l.key)).key, l.order < 0 ? -1 : 1, l.extra});
  applyGroupsAndSorts();
}

void LayoutGrid::addGroup(const QString &key, int order) {
  if (columnIndex(key) < 0)
    return;
  auto g = groups_;
  for (const auto &l : g)
    if (l.key.compare(key, Qt::CaseInsensitive) == 0)
      return; // a column groups once
  g.append(GridLayout::Level{key, order, 0});
  setGroups(g);
}

void LayoutGrid::setSortKeys(const QVector<GridLayout::Level> &keys) {
  sorts_.clear();
  for (const auto &l : keys)
    if (columnIndex(l.key) >= 0)
      sorts_.append(GridLayout::Level{data_->column(columnIndex(l.key)).key, l.order < 0 ? -1 : 1, l.extra});
  applyGroupsAndSorts();
}

void LayoutGrid::addSortKey(const QString &key, int order) {
  auto s = sorts_;
  s.append(GridLayout::Level{key, order, 0});
  setSortKeys(s);
}

void LayoutGrid::applyGroupsAndSorts(bool newRows) {
  // Rows read in the order the grid asked for come back in the query's own
  // once the grid neither groups nor sorts them.
  if (!newRows && sorts_.isEmpty() && groups_.isEmpty() && (!readOrder_.isEmpty() || !readGroups_.isEmpty()) && conn_ &&
      !sql_.isEmpty()) {
    const QString sql = sql_;
    const QVariantList params = params_;
    if (setQuery(*conn_, sql, params))
      return;
  }
  ensureAllRowsWhenNeeded();
  if (!newRows) {
    // Rows the engine ordered as shown need no comparing while they agree (checkReadOrder).
    proxy_->setInSourceOrder(sortsAsRead());
    proxy_->setSortKeys(layoutgrid::proxyKeys(*this, sorts_));
  }
  view_->header()->setSortIndicatorShown(!sorts_.isEmpty());
  if (!sorts_.isEmpty())
    view_->header()->setSortIndicator(columnIndex(sorts_.first().key),
                                      sorts_.first().order < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);

  QVector<GridGroupModel::Level> levels;
  for (const auto &g : groups_)
    levels.append({columnIndex(g.key), g.order});
  QAbstractItemModel *wanted = levels.isEmpty() ? static_cast<QAbstractItemModel *>(proxy_) : group_;
  if (levels.isEmpty()) {
    if (!newRows || !group_->levels().isEmpty() || view_->model() == group_) {
      group_->setSource(nullptr);
      group_->setLevels({});
    }
  } else {
    group_->blockSignals(true);
    group_->setSource(nullptr);
    group_->setLevels(levels);
    group_->setProgressive(groupsAsRead());
    group_->blockSignals(false);
    const QVector<int> vis = visibleColumnsInOrder();
    group_->setCaptionColumn(vis.isEmpty() ? 0 : vis.first());
    group_->setSource(proxy_);
  }
  if (view_->model() != wanted) {
    const QByteArray state = view_->header()->saveState();
    syncing_ = true;
    sideState_.clear();
    view_->setModel(wanted);
    view_->header()->restoreState(state);
    if (frozenView_) {
      frozenView_->setModel(wanted);
      frozenView_->setSelectionModel(view_->selectionModel());
    }
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &LayoutGrid::onViewCurrentChanged,
            Qt::UniqueConnection);
    syncing_ = false;
    view_->setRootIsDecorated(!levels.isEmpty());
    if (frozenView_)
      frozenView_->setRootIsDecorated(!levels.isEmpty());
    applyColumnsToHeader();
  } else if (!levels.isEmpty()) {
    // The group rows were built again under the same view: its header came
    // back with default sections, so the columns' widths and visibility go
    // back on (the side views' too).
    sideState_.clear();
    applyColumnsToHeader();
  }
  if (!levels.isEmpty())
    expandAll();
  invalidateOrder();
  refreshGroupBox();
  // New rows reset the card view already.
  if (newRows)
    syncSideViews();
  else
    rebuildViews();
  if (currentDataRow_ >= 0) {
    const int pos = currentRow();
    if (pos >= 0)
      setCurrentDataRow(currentDataRow_, pos);
  }
}

void LayoutGrid::expandAll() {
  expandNew_ = true;
  view_->expandAll();
  if (frozenView_)
    frozenView_->expandAll();
}

void LayoutGrid::collapseAll() {
  expandNew_ = false;
  view_->collapseAll();
  if (frozenView_)
    frozenView_->collapseAll();
}

void LayoutGrid::refreshGroupBox() {
  QVector<GridGroupByBox::Entry> e;
  for (const auto &g : groups_)
    e.append({column(g.key).caption, g.order});
  groupBox_->setEntries(e);
  groupBox_->setVisible(groupByBoxVisible_);
}

void LayoutGrid::onHeaderClicked(int logical) {
  if (logical < 0 || logical >= columnCount())
    return;
  const QString key = data_->column(logical).key;
  // A column the rows are grouped by: the first such grouping turns round (or,
  // where the grid is set so, nothing happens), the sort keys stay.
  for (int i = 0; i < groups_.size(); ++i)
    if (groups_.at(i).key == key) {
      if (!groupedHeaderClickReverses_)
        return;
      auto g = groups_;
      g[i].order = -g[i].order;
      setGroups(g);
      emit levelsChanged();
      return;
    }
  // Otherwise sorted by it alone: descending when it was ascending, else ascending.
  int order = 1;
  for (const GridLayout::Level &l : sorts_)
    if (l.key == key) {
      order = l.order > 0 ? -1 : 1;
      break;
    }
  setSortKeys({GridLayout::Level{key, order, 0}});
  emit levelsChanged();
}

bool LayoutGrid::eventFilter(QObject *obj, QEvent *e) {
  // The rows painted now; a reading held back for them comes after.
  // The row headers follow the rows as they are painted (scrolled, moved, read).
  if (obj == view_->viewport() && e->type() == QEvent::Paint) {
    data_->rowsPainted();
    if (indicator_ && indicator_->isVisible())
      indicator_->update();
  }
  // Dragging a column header up into the group-by box groups by that column.
  if (obj == view_->header()->viewport()) {
    if (e->type() == QEvent::MouseButtonPress) {
      auto *me = static_cast<QMouseEvent *>(e);
      pressPos_ = me->position().toPoint();
      pressSection_ = view_->header()->logicalIndexAt(pressPos_);
    } else if (e->type() == QEvent::MouseMove && groupByBoxVisible_ && pressSection_ >= 0) {
      auto *me = static_cast<QMouseEvent *>(e);
      if ((me->buttons() & Qt::LeftButton) && me->position().y() < -8) {
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(GridGroupByBox::MimeType), data_->column(pressSection_).key.toUtf8());
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        pressSection_ = -1;
        drag->exec(Qt::CopyAction);
        return true;
      }
    } else if (e->type() == QEvent::MouseButtonRelease) {
      pressSection_ = -1;
    }
  }
  return QWidget::eventFilter(obj, e);
}

// --- Layout text ---------------------------------------------------------------

GridLayout LayoutGrid::layout() const {
  GridLayout l;
  l.columns = columns();
  l.groups = groups_;
  l.sorts = sorts_;
  l.headersVisible = headersVisible_;
  l.frozenColumns = frozen_;
  l.viewMode = viewMode_;
  l.totalsRow = totalsRow_;
  l.gridLines = gridLines_;
  l.groupByBoxVisible = groupByBoxVisible_;
  l.headerHeight = headerHeight_;
  l.rowHeight = rowHeight_;
  l.headerFont = headerFont_;
  l.rowFont = rowFont_;
  l.textColour = textColour_;
  l.headerTextColour = headerTextColour_;
  l.backColour = backColour_;
  l.print = print_;
  return l;
}

bool LayoutGrid::layoutApplied(const QString &text) const {
  // (applyLayout gives a column without a totals format its format)
  const QVector<GridColumn> &cols = data_->columns();
  for (const GridColumn &c : cols)
    if (c.totalFormat.trimmed().isEmpty() && c.totalFormat != c.format)
      return false;
  return text == layoutString();
}

bool LayoutGrid::applyLayoutString(const QString &text, const ApplyOptions &options, QString *error) {
  GridLayout l;
  if (!GridLayout::fromJson(text, l, error))
    return false;
  applyLayout(l, options);
  return true;
}

void LayoutGrid::applyLayout(const GridLayout &l, const ApplyOptions &options) {
  QVector<QPair<int, int>> positions;
  for (const GridColumn &lc : l.columns) {
    const int i = columnIndex(lc.key);
    if (i < 0)
      continue; // a column the grid no longer has
    GridColumn c = data_->column(i);
    c.filterText = lc.filterText;
    c.caption = lc.caption;
    c.visible = lc.visible;
    if (options.takeSqlSource && acceptableSqlSource(lc.sqlSource, definitions_.at(i).sqlSource))
      c.sqlSource = lc.sqlSource;
    c.width = lc.width;
    c.aggregate = lc.aggregate;
    c.headerAlignment = lc.headerAlignment;
    c.textAlignment = lc.textAlignment;
    c.groupPrefix = lc.groupPrefix;
    c.groupFormat = lc.groupFormat;
    c.format = lc.format;
    c.totalFormat = lc.totalFormat.trimmed().isEmpty() ? lc.format : lc.totalFormat;
    if (!lc.description.isEmpty())
      c.description = lc.description;
    data_->updateColumn(i, c);
    if (lc.position >= 0)
      positions.append({lc.position, i});
  }
  std::stable_sort(positions.begin(), positions.end(), [](auto a, auto b) { return a.first < b.first; });
  syncing_ = true;
  for (auto [p, i] : positions)
    view_->header()->moveSection(view_->header()->visualIndex(i), qMin(p, columnCount() - 1));
  syncing_ = false;
  applyColumnsToHeader();

  setHeadersVisible(l.headersVisible);
  frozen_ = qBound(0, l.frozenColumns, columnCount());
  gridLines_ = l.gridLines;
  groupByBoxVisible_ = l.groupByBoxVisible;
  totalsRow_ = l.totalsRow == 2 ? 2 : 0;
  rowHeight_ = l.rowHeight;
  {
    // The page footer is the window's, not the layout's: a view applied keeps it.
    const QString rodape = print_.pageFooter;
    print_ = l.print;
    if (print_.pageFooter.isEmpty())
      print_.pageFooter = rodape;
  }
  if (!l.headerFont.isEmpty()) {
    QFont f;
    if (f.fromString(l.headerFont))
      setHeaderFont(f);
  }
  if (!l.rowFont.isEmpty()) {
    QFont f;
    if (f.fromString(l.rowFont))
      setRowFont(f);
  }
  setHeaderHeight(l.headerHeight);
  headerTextColour_ = QColor::isValidColorName(l.headerTextColour) ? l.headerTextColour : QString();
  setColours(l.textColour, l.backColour); // also grid lines and row height
  groupBox_->setVisible(groupByBoxVisible_);
  totals_->setSource(totalsRow_ == 2 ? proxy_ : nullptr);

  groups_.clear();
  for (const auto &g : l.groups)
    if (columnIndex(g.key) >= 0)
      groups_.append(GridLayout::Level{data_->column(columnIndex(g.key)).key, g.order, g.extra});
  sorts_.clear();
  for (const auto &s : l.sorts)
    if (columnIndex(s.key) >= 0)
      sorts_.append(GridLayout::Level{data_->column(columnIndex(s.key)).key, s.order, s.extra});
  applyGroupsAndSorts();
  setViewMode(l.viewMode);
}
