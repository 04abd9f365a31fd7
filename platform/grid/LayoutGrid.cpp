#include "LayoutGrid.h"

#include "GridCardDelegate.h"
#include "GridDataModel.h"
#include "GridEditDelegate.h"
#include "GridFilterCondition.h"
#include "GridGroupByBox.h"
#include "GridGroupModel.h"
#include "GridMatcher.h"
#include "GridMemoryRowSource.h"
#include "GridSortFilterProxy.h"
#include "GridSqlRowSource.h"
#include "GridTotalsModel.h"
#include "GridValues.h"
#include "platform/db/DbConnection.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kTwipsPerPixel = 15;

// An SQL source a saved view may bring: nothing, "-", a table alias, or the
// very expression the window defined. Any other expression stays out, since
// the layout text comes from the database and the source reaches SQL.
bool acceptableSqlSource(const QString &fromLayout, const QString &defined) {
  const QString s = fromLayout.trimmed();
  static const QRegularExpression alias(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return s.isEmpty() || s == QLatin1String("-") || alias.match(s).hasMatch() || s == defined.trimmed();
}

} // namespace

LayoutGrid::LayoutGrid(QWidget *parent) : QWidget(parent) {
  data_ = new GridDataModel(this);
  proxy_ = new GridSortFilterProxy(this);
  proxy_->setDataModel(data_);
  group_ = new GridGroupModel(this);
  totals_ = new GridTotalsModel(this);

  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  groupBox_ = new GridGroupByBox(this);
  groupBox_->setVisible(false);
  lay->addWidget(groupBox_);
  stack_ = new QStackedWidget(this);
  lay->addWidget(stack_, 1);

  auto *tablePage = new QWidget(stack_);
  auto *tl = new QVBoxLayout(tablePage);
  tl->setContentsMargins(0, 0, 0, 0);
  tl->setSpacing(0);
  view_ = new QTreeView(tablePage);
  view_->setObjectName(QStringLiteral("GridTabela"));
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAlternatingRowColors(true);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setAllColumnsShowFocus(true);
  view_->header()->setSectionsMovable(true);
  view_->header()->setSectionsClickable(true);
  view_->header()->setStretchLastSection(false);
  view_->header()->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->header()->viewport()->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  view_->setModel(proxy_);
  view_->setItemDelegate(new GridEditDelegate(data_, view_));
  tl->addWidget(view_, 1);

  totalsView_ = new QTreeView(tablePage);
  totalsView_->setObjectName(QStringLiteral("GridTotais"));
  totalsView_->setModel(totals_);
  totalsView_->setHeaderHidden(true);
  totalsView_->setRootIsDecorated(false);
  totalsView_->setFocusPolicy(Qt::NoFocus);
  totalsView_->setSelectionMode(QAbstractItemView::NoSelection);
  totalsView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  totalsView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  totalsView_->setVisible(false);
  tl->addWidget(totalsView_);

  frozenView_ = new QTreeView(view_);
  frozenView_->setObjectName(QStringLiteral("GridFixas"));
  frozenView_->setModel(proxy_);
  frozenView_->setSelectionModel(view_->selectionModel());
  frozenView_->setItemDelegate(new GridEditDelegate(data_, frozenView_));
  frozenView_->setRootIsDecorated(false);
  frozenView_->setUniformRowHeights(true);
  frozenView_->setAlternatingRowColors(true);
  frozenView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  frozenView_->setFocusPolicy(Qt::NoFocus);
  frozenView_->header()->setSectionsMovable(false);
  frozenView_->header()->setStretchLastSection(false);
  frozenView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozenView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozenView_->setVisible(false);

  cards_ = new QListView(stack_);
  cards_->setObjectName(QStringLiteral("GridCartoes"));
  cards_->setFlow(QListView::LeftToRight);
  cards_->setWrapping(true);
  cards_->setResizeMode(QListView::Adjust);
  cards_->setUniformItemSizes(true);
  cards_->setSpacing(4);
  cards_->setSelectionMode(QAbstractItemView::SingleSelection);
  cardDelegate_ = new GridCardDelegate([this] { return visibleColumnsInOrder(); }, cards_);
  cards_->setItemDelegate(cardDelegate_);
  cards_->setModel(proxy_);

  stack_->addWidget(tablePage);
  stack_->addWidget(cards_);

  // Keeping the side views in step with the table.
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, frozenView_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(frozenView_->verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, totalsView_->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(view_, &QTreeView::expanded, frozenView_, &QTreeView::expand);
  connect(view_, &QTreeView::collapsed, frozenView_, &QTreeView::collapse);
  connect(view_->header(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    if (syncing_ || logical >= data_->columnCount() || view_->header()->isSectionHidden(logical) || size <= 0)
      return;
    GridColumn c = data_->column(logical);
    c.width = size * kTwipsPerPixel;
    data_->updateColumn(logical, c);
    syncSideViews();
  });
  // A frozen column widened in its own header is put back as the table's at the next copy.
  connect(frozenView_->header(), &QHeaderView::sectionResized, this, [this] {
    if (!syncing_)
      sideState_.clear();
  });
  connect(view_->header(), &QHeaderView::sectionMoved, this, [this] {
    if (!syncing_)
      syncSideViews();
  });
  connect(view_->header(), &QHeaderView::sectionClicked, this, &LayoutGrid::onHeaderClicked);
  connect(view_->header(), &QHeaderView::customContextMenuRequested, this, &LayoutGrid::showHeaderMenu);
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &LayoutGrid::onViewCurrentChanged);
  connect(cards_->selectionModel(), &QItemSelectionModel::currentChanged, this, &LayoutGrid::onCardCurrentChanged);
  connect(proxy_, &QAbstractItemModel::modelReset, this, [this] {
    invalidateOrder();
    fitColumnsToValues();
  });
  connect(proxy_, &QAbstractItemModel::layoutChanged, this, [this] {
    invalidateOrder();
    fitColumnsToValues();
  });
  connect(proxy_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int) {
    invalidateOrder();
    if (!parent.isValid())
      fitColumnsToValues(first);
  });
  // Only the columns whose cells changed can widen.
  connect(proxy_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
            fitColumnsToValues(topLeft.row(), topLeft.column(), bottomRight.column());
          });
  connect(proxy_, &QAbstractItemModel::rowsRemoved, this, [this] { invalidateOrder(); });
  connect(data_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex &, int first, int last) { checkReadOrder(first, last, false); });
  connect(data_, &GridDataModel::readFailed, this, &LayoutGrid::readFailed);
  connect(group_, &QAbstractItemModel::modelReset, this, [this] {
    invalidateOrder();
    if (view_->model() != group_)
      return; // being set up; the caller restores the current row
    if (!groups_.isEmpty())
      expandAll();
    if (currentDataRow_ >= 0) {
      const int pos = currentRow();
      if (pos >= 0)
        setCurrentDataRow(currentDataRow_, pos);
    }
  });
  // Groups that come with later rows show as the others were left by
  // "expand all" or "collapse all".
  connect(group_, &GridGroupModel::groupsAppended, this, [this](const QModelIndexList &groups) {
    invalidateOrder();
    if (view_->model() != group_ || !expandNew_)
      return;
    for (const QModelIndex &g : groups) {
      view_->expand(g);
      frozenView_->expand(g);
    }
  });
  // (the rows are still being taken in when it is found)
  connect(
      group_, &GridGroupModel::orderBroken, this,
      [this] {
        if (groupsAsRead())
          dropReadOrder(true);
      },
      Qt::QueuedConnection);

  connect(groupBox_, &GridGroupByBox::columnDropped, this, [this](const QString &key) {
    addGroup(key);
    emit levelsChanged();
  });
  connect(groupBox_, &GridGroupByBox::orderToggled, this, [this](int level) {
    auto g = groups_;
    if (level >= 0 && level < g.size()) {
      g[level].order = -g[level].order;
      setGroups(g);
      emit levelsChanged();
    }
  });
  connect(groupBox_, &GridGroupByBox::levelRemoved, this, [this](int level) {
    auto g = groups_;
    if (level >= 0 && level < g.size()) {
      g.removeAt(level);
      setGroups(g);
      emit levelsChanged();
    }
  });
}

LayoutGrid::~LayoutGrid() {
  // An editor still open is dropped unsaved: the widget's own destructor hides
  // it, taking the focus out of the editor, and its commit would reach a grid
  // already half destroyed.
  for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(view_), static_cast<QAbstractItemView *>(frozenView_)})
    if (v && v->itemDelegate())
      v->itemDelegate()->blockSignals(true);
  // The data model goes before the views: nothing above it may react then.
  syncing_ = true;
  disconnect(proxy_, nullptr, this, nullptr);
  disconnect(group_, nullptr, this, nullptr);
  group_->setSource(nullptr);
  totals_->setSource(nullptr);
}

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
    const QFontMetrics fm(h->font());
    for (GridColumn &c : columns) {
      if (!c.visible || c.width <= 0 || c.caption.isEmpty())
        continue;
      int caption = 0;
      for (const QString &line : c.caption.split(QLatin1Char('\n')))
        caption = qMax(caption, fm.horizontalAdvance(line));
      c.width = qMax(c.width, (caption + margin) * kTwipsPerPixel);
      // A date shows whole too ("31-12-2026", or as its picture writes it).
      if (c.valueType == GridValueType::Date) {
        const QFontMetrics cells(view_->font());
        const int cellMargin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 2;
        const QString amostra =
            c.format.trimmed().isEmpty()
                ? QStringLiteral("00-00-0000")
                : GridValues::format(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 48)), GridValueType::Date, c.format);
        c.width = qMax(c.width, (cells.horizontalAdvance(amostra) + cellMargin) * kTwipsPerPixel);
      }
    }
  }
  definitions_ = columns;
  groups_.clear();
  sorts_.clear();
  group_->setSource(nullptr);
  proxy_->setSortKeys({});
  proxy_->setConditions({});
  syncing_ = true;
  sideState_.clear();
  view_->setModel(proxy_);
  frozenView_->setModel(proxy_);
  frozenView_->setSelectionModel(view_->selectionModel());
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
// The rows of a first screen: what a grid shows before it is scrolled.
constexpr int kFirstScreenRows = 40;
// The longest text a column widens for.
constexpr int kShortText = 16;
// The most texts whose widths are kept (a list of many distinct codes starts again).
constexpr int kMeasuredTexts = 8192;

// The grid's sort keys as the sort proxy takes them.
QVector<GridSortFilterProxy::Key> proxyKeys(const LayoutGrid &g, const QVector<GridLayout::Level> &sorts) {
  QVector<GridSortFilterProxy::Key> keys;
  for (const auto &s : sorts)
    keys.append({g.columnIndex(s.key), s.order});
  return keys;
}
} // namespace

void LayoutGrid::fitColumnsToValues(int first, int firstColumn, int lastColumn) {
  if (syncing_ || holdFit_ || first >= kFirstScreenRows || !proxy_)
    return;
  const int rows = qMin(proxy_->rowCount(), kFirstScreenRows);
  if (first >= rows)
    return;
  QHeaderView *h = view_->header();
  const int margin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 2;
  const QFont font = view_->font();
  // The texts measured are kept for every grid while the font they were
  // measured in is the grid's (a list read again, or opened again, shows
  // mostly the texts it showed); grids live on the program's main thread.
  // (never destroyed: a font may not outlive the application)
  struct Measured {
    QHash<QString, int> advances;
    QFont font;
  };
  static Measured *const measured = new Measured;
  QHash<QString, int> &advances = measured->advances;
  if (font != measured->font || advances.size() > kMeasuredTexts) {
    advances.clear();
    measured->font = font;
  }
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
  proxy_->setSortKeysForNewRows(proxyKeys(*this, sorts_), sortsAsRead());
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
    proxy_->setSortKeys(proxyKeys(*this, sorts_));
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
    frozenView_->setModel(wanted);
    frozenView_->setSelectionModel(view_->selectionModel());
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &LayoutGrid::onViewCurrentChanged,
            Qt::UniqueConnection);
    syncing_ = false;
    view_->setRootIsDecorated(!levels.isEmpty());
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
  frozenView_->expandAll();
}

void LayoutGrid::collapseAll() {
  expandNew_ = false;
  view_->collapseAll();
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
  // A column the rows are grouped by: the first such grouping turns round, the sort keys stay.
  for (int i = 0; i < groups_.size(); ++i)
    if (groups_.at(i).key == key) {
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

void LayoutGrid::showHeaderMenu(const QPoint &pos) {
  const int logical = view_->header()->logicalIndexAt(pos);
  QMenu menu(this);
  if (logical >= 0) {
    const QString key = data_->column(logical).key;
    menu.addAction(QStringLiteral("Ordenar ascendente"), this, [this, key] {
      setSortKeys({GridLayout::Level{key, 1, 0}});
      emit levelsChanged();
    });
    menu.addAction(QStringLiteral("Ordenar descendente"), this, [this, key] {
      setSortKeys({GridLayout::Level{key, -1, 0}});
      emit levelsChanged();
    });
    menu.addAction(QStringLiteral("Agrupar por esta coluna"), this, [this, key] {
      addGroup(key);
      emit levelsChanged();
    });
  }
  if (!groups_.isEmpty()) {
    menu.addAction(QStringLiteral("Remover os grupos"), this, [this] {
      clearGroups();
      emit levelsChanged();
    });
    menu.addAction(QStringLiteral("Expandir todos os grupos"), this, &LayoutGrid::expandAll);
    menu.addAction(QStringLiteral("Recolher todos os grupos"), this, &LayoutGrid::collapseAll);
  }
  QAction *box = menu.addAction(QStringLiteral("Caixa de agrupamento"));
  box->setCheckable(true);
  box->setChecked(groupByBoxVisible_);
  connect(box, &QAction::toggled, this, &LayoutGrid::setGroupByBoxVisible);
  menu.exec(view_->header()->mapToGlobal(pos));
}

bool LayoutGrid::eventFilter(QObject *obj, QEvent *e) {
  // The rows painted now; a reading held back for them comes after.
  if (obj == view_->viewport() && e->type() == QEvent::Paint)
    data_->rowsPainted();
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

// --- Grid-wide settings ------------------------------------------------------

void LayoutGrid::setFrozenColumns(int n) {
  frozen_ = qBound(0, n, qMax(0, columnCount()));
  syncSideViews();
}

void LayoutGrid::setViewMode(GridViewMode mode) {
  const bool grouped = groupsAsRead();
  viewMode_ = mode;
  if (grouped != groupsAsRead())
    applyGroupsAndSorts();
  stack_->setCurrentIndex(mode == GridViewMode::Cards ? 1 : 0);
  if (currentDataRow_ >= 0)
    setCurrentDataRow(currentDataRow_, currentRow());
  cards_->viewport()->update();
}

void LayoutGrid::setTotalsRow(int value) {
  totalsRow_ = value == 2 ? 2 : 0;
  ensureAllRowsWhenNeeded();
  totals_->setSource(totalsRow_ == 2 ? proxy_ : nullptr);
  syncSideViews();
}

void LayoutGrid::setGridLines(GridLines lines) {
  gridLines_ = lines;
  applyGridLines();
}

void LayoutGrid::applyGridLines() {
  QString item;
  switch (gridLines_) {
  case GridLines::All:
    item = QStringLiteral("border-right: 1px solid #d4d4d4; border-bottom: 1px solid #d4d4d4;");
    break;
  case GridLines::Vertical:
    item = QStringLiteral("border-right: 1px solid #d4d4d4;");
    break;
  case GridLines::Horizontal:
    item = QStringLiteral("border-bottom: 1px solid #d4d4d4;");
    break;
  case GridLines::None:
    break;
  }
  if (rowHeight_ > 0)
    item += QStringLiteral(" height: %1px;").arg(rowHeight_);
  QString sheet;
  // Rules for the items make the style sheet paint every item, the current
  // row too: its colours are said with them, or a row selected while the grid
  // has not the focus is drawn in the palette's text colour on nothing (white
  // on a pale band: a blank row).
  if (!item.isEmpty())
    sheet = QStringLiteral("QTreeView::item { %1 } QTreeView::item:selected { background-color: palette(highlight); "
                           "color: palette(highlighted-text); }")
                .arg(item);
  if (!textColour_.isEmpty() || !backColour_.isEmpty()) {
    sheet += QStringLiteral(" QTreeView, QListView {");
    if (!textColour_.isEmpty())
      sheet += QStringLiteral(" color: %1;").arg(textColour_);
    if (!backColour_.isEmpty())
      sheet += QStringLiteral(" background-color: %1;").arg(backColour_);
    sheet += QStringLiteral(" }");
  }
  // The same sheet set again would polish every widget of the views anew.
  if (sheet == view_->styleSheet())
    return;
  view_->setStyleSheet(sheet);
  frozenView_->setStyleSheet(sheet);
  cards_->setStyleSheet(sheet);
}

void LayoutGrid::setGroupByBoxVisible(bool on) {
  groupByBoxVisible_ = on;
  groupBox_->setVisible(on);
}

void LayoutGrid::setHeadersVisible(bool on) {
  headersVisible_ = on;
  view_->setHeaderHidden(!on);
  frozenView_->setHeaderHidden(!on);
  updateFrozenGeometry();
}

void LayoutGrid::setRowHeight(int px) {
  rowHeight_ = qMax(0, px);
  applyGridLines();
}

void LayoutGrid::setHeaderHeight(int px) {
  headerHeight_ = qMax(0, px);
  for (QTreeView *v : {view_, frozenView_}) {
    if (headerHeight_ > 0)
      v->header()->setFixedHeight(headerHeight_);
    else {
      v->header()->setMinimumHeight(0);
      v->header()->setMaximumHeight(QWIDGETSIZE_MAX);
    }
  }
  updateFrozenGeometry();
}

QFont LayoutGrid::headerFont() const {
  return view_->header()->font();
}

void LayoutGrid::setHeaderFont(const QFont &f) {
  headerFont_ = f.toString();
  view_->header()->setFont(f);
  frozenView_->header()->setFont(f);
}

QFont LayoutGrid::rowFont() const {
  return view_->font();
}

void LayoutGrid::setRowFont(const QFont &f) {
  rowFont_ = f.toString();
  const QFont header = view_->header()->font();
  for (QAbstractItemView *v : std::initializer_list<QAbstractItemView *>{view_, frozenView_, totalsView_, cards_})
    v->setFont(f);
  view_->header()->setFont(header);
  frozenView_->header()->setFont(header);
}

void LayoutGrid::setColours(const QString &text, const QString &back) {
  textColour_ = QColor::isValidColorName(text) ? text : QString();
  backColour_ = QColor::isValidColorName(back) ? back : QString();
  applyGridLines();
}

// --- Side views ----------------------------------------------------------------

void LayoutGrid::rebuildViews() {
  syncSideViews();
  cards_->reset();
}

void LayoutGrid::syncSideViews() {
  if (syncing_)
    return;
  syncing_ = true;
  const QByteArray state = view_->header()->saveState();
  QHeaderView *fh = frozenView_->header();
  const QHeaderView *h = view_->header();
  // The side headers' sections as the table's, copied only when something changed.
  const QList<int> counts{fh->count(), totalsView_->header()->count(), totalsRow_};
  const bool same = state == sideState_ && frozen_ == sideFrozen_ && counts == sideCounts_;
  if (!same) {
    fh->restoreState(state);
    for (int l = 0; l < h->count(); ++l)
      fh->setSectionHidden(l, h->isSectionHidden(l) || h->visualIndex(l) >= frozen_);
  }
  frozenView_->setVisible(frozen_ > 0 && viewMode_ == GridViewMode::Table);
  if (totalsRow_ == 2) {
    if (!same)
      totalsView_->header()->restoreState(state);
    totalsView_->setVisible(true);
    const int rh = qMax(totalsView_->sizeHintForRow(0), QFontMetrics(totalsView_->font()).height() + 6);
    totalsView_->setFixedHeight(rh + 2 * totalsView_->frameWidth());
    totalsView_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value());
  } else {
    totalsView_->setVisible(false);
  }
  sideState_ = state;
  sideFrozen_ = frozen_;
  sideCounts_ = counts;
  syncing_ = false;
  updateFrozenGeometry();
}

void LayoutGrid::updateFrozenGeometry() {
  if (!frozenView_->isVisibleTo(this) && frozen_ == 0)
    return;
  int w = 0;
  const QHeaderView *h = view_->header();
  for (int v = 0; v < qMin(frozen_, h->count()); ++v) {
    const int l = h->logicalIndex(v);
    if (!h->isSectionHidden(l))
      w += h->sectionSize(l);
  }
  if (!groups_.isEmpty())
    w += view_->indentation();
  const int fw = view_->frameWidth();
  frozenView_->setGeometry(fw, fw, w, view_->viewport()->height() + (view_->isHeaderHidden() ? 0 : h->height()));
}

void LayoutGrid::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  updateFrozenGeometry();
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
  print_ = l.print;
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
  const QModelIndex ci = proxy_->index(proxyRow, 0);
  cards_->selectionModel()->setCurrentIndex(ci, QItemSelectionModel::ClearAndSelect);
  if (viewMode_ == GridViewMode::Cards)
    cards_->scrollTo(ci);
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
