// The grid's construction, its grid-wide settings and its side views (the
// frozen columns and the totals row); its columns, grouping and layout text
// are in LayoutGridColumns.cpp, its rows, current row and find in
// LayoutGridRows.cpp.
#include "LayoutGrid.h"

#include "GridCardDelegate.h"
#include "GridDataModel.h"
#include "GridEditDelegate.h"
#include "GridGroupByBox.h"
#include "GridGroupModel.h"
#include "GridSortFilterProxy.h"
#include "GridTotalsModel.h"
#include "LayoutGridInterno.h"

#include <QColor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

using layoutgrid::kTwipsPerPixel;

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

  QWidget *tablePage = buildTablePage();
  buildCardView();

  stack_->addWidget(tablePage);
  stack_->addWidget(cards_);

  connectViews();
  connectModels();
  connectGroupBox();
}

namespace {

// The grid's tables. Laying out its rows, a tree view whose model can read
// more guesses first how many rows fill its viewport, by the first row's
// every column measured through the delegate, and reads on until that many
// are read. Where the rows read already outnumber the viewport's pixels no
// row's height makes it read more: the guess is then not measured.
class GridTreeView : public QTreeView {
public:
  GridTreeView(const QAbstractItemModel *flat, QWidget *parent) : QTreeView(parent), flat_(flat) {}
  void doItemsLayout() override {
    guess_ = true;
    QTreeView::doItemsLayout();
    guess_ = false;
  }
  int sizeHintForRow(int row) const override {
    if (guess_ && row == 0 && model() == flat_ && flat_->rowCount(rootIndex()) >= viewport()->height()) {
      guess_ = false;
      return 1;
    }
    return QTreeView::sizeHintForRow(row);
  }

private:
  const QAbstractItemModel *flat_; // the rows without groups
  mutable bool guess_ = false;
};

// The group rows expanded in one view expanded in the other (the same model).
void expandAsIn(const QTreeView *from, QTreeView *to, const QModelIndex &parent) {
  const QAbstractItemModel *m = from->model();
  for (int r = 0, n = m->rowCount(parent); r < n; ++r) {
    const QModelIndex i = m->index(r, 0, parent);
    if (!m->hasChildren(i))
      continue;
    if (from->isExpanded(i))
      to->expand(i);
    expandAsIn(from, to, i);
  }
}

// The row headers: a cell beside the column headers and one beside each row
// the table shows, the current row's marked with an arrow, in the table's
// button colours.
class GridRowIndicator : public QWidget {
public:
  GridRowIndicator(QTreeView *view, QWidget *parent) : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("GridIndicador"));
    setFixedWidth(qMax(14, fontMetrics().height()));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const QPalette &pal = view_->palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    const auto cell = [&](const QRect &r) {
      p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    };
    // Where the table's rows begin, in this widget's places.
    QWidget *vp = view_->viewport();
    const int top = vp->mapTo(parentWidget(), QPoint()).y() - y();
    const QHeaderView *h = view_->header();
    if (!view_->isHeaderHidden())
      cell(QRect(0, top - h->height(), width(), h->height()));
    // The rows by a column shown at the table's left edge.
    const int column = h->logicalIndexAt(0);
    if (column < 0)
      return;
    const int x = qMax(0, h->sectionViewportPosition(column));
    const QModelIndex current = view_->currentIndex();
    p.setClipRect(QRect(0, top, width(), vp->height()));
    for (int ry = 0; ry < vp->height();) {
      const QModelIndex i = view_->indexAt(QPoint(x, ry));
      const QRect r = i.isValid() ? view_->visualRect(i) : QRect();
      if (r.height() <= 0)
        break;
      const QRect c(0, top + r.top(), width(), r.height());
      cell(c);
      if (current.isValid() && i.row() == current.row() && i.parent() == current.parent()) {
        // The arrow pointing at the row.
        const int half = qMax(2, qMin(c.height(), width()) / 4);
        const QPoint centre = c.center();
        const QPolygon arrow{QPoint(centre.x() - half / 2, centre.y() - half),
                             QPoint(centre.x() - half / 2, centre.y() + half),
                             QPoint(centre.x() + half / 2 + 1, centre.y())};
        p.save();
        p.setPen(pal.color(QPalette::ButtonText));
        p.setBrush(pal.color(QPalette::ButtonText));
        p.drawPolygon(arrow);
        p.restore();
      }
      ry = r.bottom() + 1;
    }
  }

private:
  QTreeView *view_;
};

} // namespace

// The table's page: the table, and under it the totals row once it is shown
// (over the table's left side the frozen columns, once a column is frozen;
// left of both the row headers, once they are asked for).
QWidget *LayoutGrid::buildTablePage() {
  auto *tablePage = new QWidget(stack_);
  tableRow_ = new QHBoxLayout(tablePage);
  tableRow_->setContentsMargins(0, 0, 0, 0);
  tableRow_->setSpacing(0);
  auto *tl = new QVBoxLayout;
  tl->setContentsMargins(0, 0, 0, 0);
  tl->setSpacing(0);
  tableRow_->addLayout(tl, 1);
  tableColumn_ = tl;
  view_ = new GridTreeView(proxy_, tablePage);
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
  view_->header()->viewport()->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  view_->setModel(proxy_);
  view_->setItemDelegate(new GridEditDelegate(data_, view_));
  tl->addWidget(view_, 1);
  return tablePage;
}

// The totals row's view, under the table.
void LayoutGrid::makeTotalsView() {
  QWidget *tablePage = view_->parentWidget();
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
  tableColumn_->addWidget(totalsView_);
  if (rowFontSet_)
    totalsView_->setFont(rowFontGiven_);
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, totalsView_->horizontalScrollBar(),
          &QScrollBar::setValue);
  sideState_.clear();
}

// The frozen columns' view, over the table's left side: the table's rows,
// selection, group rows, scrolling and header.
void LayoutGrid::makeFrozenView() {
  frozenView_ = new GridTreeView(proxy_, view_);
  frozenView_->setObjectName(QStringLiteral("GridFixas"));
  frozenView_->setModel(view_->model());
  // (its rows scrolled as the table's when it shows, not to the current row)
  frozenView_->setAutoScroll(false);
  frozenView_->setSelectionModel(view_->selectionModel());
  frozenView_->setAutoScroll(true);
  frozenView_->setItemDelegate(new GridEditDelegate(data_, frozenView_));
  frozenView_->setRootIsDecorated(view_->rootIsDecorated());
  frozenView_->setUniformRowHeights(true);
  frozenView_->setAlternatingRowColors(true);
  frozenView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  frozenView_->setFocusPolicy(Qt::NoFocus);
  frozenView_->header()->setSectionsMovable(false);
  frozenView_->header()->setStretchLastSection(false);
  frozenView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozenView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozenView_->setVisible(false);
  // As the grid's settings left the table.
  if (!view_->styleSheet().isEmpty())
    frozenView_->setStyleSheet(view_->styleSheet());
  if (rowFontSet_)
    frozenView_->setFont(rowFontGiven_);
  if (frozenHeaderFontSet_)
    frozenView_->header()->setFont(frozenHeaderFont_);
  if (headersVisibleSet_)
    frozenView_->setHeaderHidden(!headersVisible_);
  if (headerHeightSet_) {
    if (headerHeight_ > 0)
      frozenView_->header()->setFixedHeight(headerHeight_);
    else {
      frozenView_->header()->setMinimumHeight(0);
      frozenView_->header()->setMaximumHeight(QWIDGETSIZE_MAX);
    }
  }
  if (view_->model() == group_)
    expandAsIn(view_, frozenView_, QModelIndex());
  // Kept in step with the table.
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, frozenView_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(frozenView_->verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(view_, &QTreeView::expanded, frozenView_, &QTreeView::expand);
  connect(view_, &QTreeView::collapsed, frozenView_, &QTreeView::collapse);
  // A frozen column widened in its own header is put back as the table's at the next copy.
  connect(frozenView_->header(), &QHeaderView::sectionResized, this, [this] {
    if (!syncing_)
      sideState_.clear();
  });
  sideState_.clear();
}

// The card view, which shows the same rows as cards (its rows and delegate
// given when the cards are first shown or asked for).
void LayoutGrid::buildCardView() {
  cards_ = new QListView(stack_);
  cards_->setObjectName(QStringLiteral("GridCartoes"));
  cards_->setFlow(QListView::LeftToRight);
  cards_->setWrapping(true);
  cards_->setResizeMode(QListView::Adjust);
  cards_->setUniformItemSizes(true);
  cards_->setSpacing(4);
  cards_->setSelectionMode(QAbstractItemView::SingleSelection);
}

void LayoutGrid::giveCardsTheirRows() {
  if (cardDelegate_)
    return;
  cardDelegate_ = new GridCardDelegate([this] { return visibleColumnsInOrder(); }, cards_);
  cardDelegate_->setCardLayout([this] { return cardCaption_.isEmpty() ? -1 : columnIndex(cardCaption_); },
                               [this] { return cardWidth_; });
  cards_->setItemDelegate(cardDelegate_);
  cards_->setModel(proxy_);
  connect(cards_->selectionModel(), &QItemSelectionModel::currentChanged, this, &LayoutGrid::onCardCurrentChanged);
  // The current row as the table holds it.
  if (currentDataRow_ >= 0 && view_->currentIndex().isValid()) {
    const int pos = currentRow();
    if (pos >= 0) {
      const bool was = std::exchange(syncing_, true);
      cards_->selectionModel()->setCurrentIndex(proxy_->index(order().at(pos), 0), QItemSelectionModel::ClearAndSelect);
      syncing_ = was;
    }
  }
}

QTreeView *LayoutGrid::frozenView() const {
  if (!frozenView_) {
    auto *self = const_cast<LayoutGrid *>(this);
    self->makeFrozenView();
    self->syncSideViews();
  }
  return frozenView_;
}

QTreeView *LayoutGrid::totalsView() const {
  if (!totalsView_) {
    auto *self = const_cast<LayoutGrid *>(this);
    self->makeTotalsView();
    self->syncSideViews();
  }
  return totalsView_;
}

void LayoutGrid::setCardCaption(const QString &key) {
  cardCaption_ = key;
  if (cardDelegate_)
    cards_->viewport()->update();
}

void LayoutGrid::setCardWidth(int pixels) {
  cardWidth_ = std::max(pixels, 0);
  if (cardDelegate_)
    cards_->reset(); // the cards laid out again at their new size
}

QListView *LayoutGrid::cardView() const {
  const_cast<LayoutGrid *>(this)->giveCardsTheirRows();
  return cards_;
}

// The table's header clicks and menu, its widths kept, and the current row of
// the table and of the cards.
void LayoutGrid::connectViews() {
  connect(view_->header(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    if (syncing_ || logical >= data_->columnCount() || view_->header()->isSectionHidden(logical) || size <= 0)
      return;
    GridColumn c = data_->column(logical);
    c.width = size * kTwipsPerPixel;
    data_->updateColumn(logical, c);
    syncSideViews();
  });
  connect(view_->header(), &QHeaderView::sectionMoved, this, [this] {
    if (!syncing_)
      syncSideViews();
  });
  connect(view_->header(), &QHeaderView::sectionClicked, this, &LayoutGrid::onHeaderClicked);
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &LayoutGrid::onViewCurrentChanged);
}

// What the grid does as its models change: the order worked out again, the
// widths fitted to new values, the groups expanded as they come, a failed
// read told.
void LayoutGrid::connectModels() {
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
      if (frozenView_)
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
}

// The group-by box edits the grouping levels.
void LayoutGrid::connectGroupBox() {
  connect(groupBox_, &GridGroupByBox::columnDropped, this, [this](const QString &key) {
    const auto antes = groups_.size();
    addGroup(key);
    if (groups_.size() > antes)
      emit groupChanged(groups_.last().key, 0);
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
      const QString key = g.at(level).key;
      g.removeAt(level);
      setGroups(g);
      emit groupChanged(key, 1);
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

// --- Grid-wide settings ------------------------------------------------------

void LayoutGrid::setFrozenColumns(int n) {
  frozen_ = qBound(0, n, qMax(0, columnCount()));
  syncSideViews();
}

void LayoutGrid::setViewMode(GridViewMode mode) {
  if (mode == GridViewMode::Cards)
    giveCardsTheirRows();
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
  if (!headerTextColour_.isEmpty())
    sheet += QStringLiteral(" QHeaderView { color: %1; }").arg(headerTextColour_);
  // The same sheet set again would polish every widget of the views anew.
  if (sheet == view_->styleSheet())
    return;
  view_->setStyleSheet(sheet);
  if (frozenView_)
    frozenView_->setStyleSheet(sheet);
  cards_->setStyleSheet(sheet);
}

void LayoutGrid::setRecordNavigator(const QString &captions) {
  navigatorCaptions_ = captions.split(QLatin1Char('|'));
  if (captions.isEmpty()) {
    if (navigator_)
      navigator_->hide();
    return;
  }
  if (!navigator_) {
    navigator_ = new QLabel(this);
    navigator_->setObjectName(QStringLiteral("RecordNavigator"));
    navigator_->setContentsMargins(4, 2, 4, 2);
    static_cast<QVBoxLayout *>(QWidget::layout())->addWidget(navigator_);
    connect(this, &LayoutGrid::currentRowChanged, this, &LayoutGrid::updateRecordNavigator);
    for (QAbstractItemModel *m :
         {static_cast<QAbstractItemModel *>(proxy_), static_cast<QAbstractItemModel *>(group_)}) {
      connect(m, &QAbstractItemModel::modelReset, this, &LayoutGrid::updateRecordNavigator);
      connect(m, &QAbstractItemModel::rowsInserted, this, &LayoutGrid::updateRecordNavigator);
      connect(m, &QAbstractItemModel::rowsRemoved, this, &LayoutGrid::updateRecordNavigator);
    }
  }
  navigator_->show();
  updateRecordNavigator();
}

void LayoutGrid::setRowIndicator(bool on) {
  if (!on) {
    if (indicator_)
      indicator_->hide();
    return;
  }
  if (!indicator_) {
    indicator_ = new GridRowIndicator(view_, view_->parentWidget());
    tableRow_->insertWidget(0, indicator_);
  }
  indicator_->show();
  indicator_->update();
}

void LayoutGrid::updateRecordNavigator() {
  if (!navigator_)
    return;
  const int rows = rowCount(), current = currentRow();
  navigator_->setText(QStringLiteral("%1 %2 %3 %4")
                          .arg(navigatorCaptions_.value(0), QString::number(current < 0 ? 0 : current + 1),
                               navigatorCaptions_.value(1), QString::number(rows)));
}

void LayoutGrid::setGroupByBoxVisible(bool on) {
  groupByBoxVisible_ = on;
  groupBox_->setVisible(on);
}

void LayoutGrid::setHeadersVisible(bool on) {
  headersVisible_ = on;
  headersVisibleSet_ = true;
  view_->setHeaderHidden(!on);
  if (frozenView_)
    frozenView_->setHeaderHidden(!on);
  updateFrozenGeometry();
}

void LayoutGrid::setRowHeight(int px) {
  rowHeight_ = qMax(0, px);
  applyGridLines();
}

void LayoutGrid::setHeaderHeight(int px) {
  headerHeight_ = qMax(0, px);
  headerHeightSet_ = true;
  for (QTreeView *v : {view_, frozenView_}) {
    if (!v)
      continue;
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
  frozenHeaderFont_ = f;
  frozenHeaderFontSet_ = true;
  if (frozenView_)
    frozenView_->header()->setFont(f);
}

QFont LayoutGrid::rowFont() const {
  return view_->font();
}

void LayoutGrid::setRowFont(const QFont &f) {
  rowFont_ = f.toString();
  const QFont header = view_->header()->font();
  for (QAbstractItemView *v : std::initializer_list<QAbstractItemView *>{view_, frozenView_, totalsView_, cards_})
    if (v)
      v->setFont(f);
  view_->header()->setFont(header);
  rowFontGiven_ = f;
  rowFontSet_ = true;
  frozenHeaderFont_ = header;
  frozenHeaderFontSet_ = true;
  if (frozenView_)
    frozenView_->header()->setFont(header);
}

void LayoutGrid::setHeaderTextColour(const QString &colour) {
  headerTextColour_ = QColor::isValidColorName(colour) ? colour : QString();
  applyGridLines();
}

void LayoutGrid::setColours(const QString &text, const QString &back) {
  textColour_ = QColor::isValidColorName(text) ? text : QString();
  backColour_ = QColor::isValidColorName(back) ? back : QString();
  applyGridLines();
}

// --- Side views ----------------------------------------------------------------

void LayoutGrid::rebuildViews() {
  syncSideViews();
  if (cardDelegate_)
    cards_->reset();
}

void LayoutGrid::syncSideViews() {
  if (syncing_)
    return;
  if (frozen_ > 0 && !frozenView_)
    makeFrozenView();
  if (totalsRow_ == 2 && !totalsView_)
    makeTotalsView();
  if (!frozenView_ && !totalsView_)
    return; // no side view to copy the table's header to
  syncing_ = true;
  const QByteArray state = view_->header()->saveState();
  const QHeaderView *h = view_->header();
  // The side headers' sections as the table's, copied only when something changed.
  const QList<int> counts{frozenView_ ? frozenView_->header()->count() : -1,
                          totalsView_ ? totalsView_->header()->count() : -1, totalsRow_};
  const bool same = state == sideState_ && frozen_ == sideFrozen_ && counts == sideCounts_;
  bool shown = false; // the frozen columns shown now
  if (frozenView_) {
    QHeaderView *fh = frozenView_->header();
    if (!same) {
      fh->restoreState(state);
      for (int l = 0; l < h->count(); ++l)
        fh->setSectionHidden(l, h->isSectionHidden(l) || h->visualIndex(l) >= frozen_);
    }
    const bool visible = frozen_ > 0 && viewMode_ == GridViewMode::Table;
    shown = visible && !frozenView_->isVisibleTo(this);
    frozenView_->setVisible(visible);
  }
  if (totalsRow_ == 2) {
    if (!same)
      totalsView_->header()->restoreState(state);
    totalsView_->setVisible(true);
    const int rh = qMax(totalsView_->sizeHintForRow(0), QFontMetrics(totalsView_->font()).height() + 6);
    totalsView_->setFixedHeight(rh + 2 * totalsView_->frameWidth());
    totalsView_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value());
  } else if (totalsView_) {
    totalsView_->setVisible(false);
  }
  sideState_ = state;
  sideFrozen_ = frozen_;
  sideCounts_ = counts;
  syncing_ = false;
  updateFrozenGeometry();
  // Shown, its rows laid out, they scroll as the table's.
  if (shown)
    frozenView_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value());
}

void LayoutGrid::updateFrozenGeometry() {
  if (!frozenView_ || (!frozenView_->isVisibleTo(this) && frozen_ == 0))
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
