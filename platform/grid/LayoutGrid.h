#pragma once
// The layout grid that every list of the program uses: columns by key with
// their captions, widths, positions, formats, value lists and group and totals
// functions; bound rows (a query read lazily) or unbound rows; sorting,
// grouping with group rows and totals, a totals row, frozen columns, a card
// view and a group-by box; the current row, navigation and find; and the
// layout text that saved views store.
#include "GridColumn.h"
#include "GridLayout.h"
#include "GridTypes.h"

#include <QFont>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <climits>
#include <functional>

class DbConnection;
class DbDialect;
class GridCardDelegate;
class GridDataModel;
class GridGroupByBox;
class GridGroupModel;
class GridSortFilterProxy;
class GridTotalsModel;
class QHBoxLayout;
class QLabel;
class QListView;
class QStackedWidget;
class QTreeView;
class QModelIndex;
class QVBoxLayout;

class LayoutGrid : public QWidget {
  Q_OBJECT
public:
  explicit LayoutGrid(QWidget *parent = nullptr);
  ~LayoutGrid() override;

  // --- Columns (collection order = the order the window defines them) -------
  // The window's definitions; every setting starts from them.
  void setColumns(const QVector<GridColumn> &columns);
  // The columns with their current settings (width, position, visibility as shown).
  QVector<GridColumn> columns() const;
  int columnCount() const;
  int columnIndex(const QString &key) const;
  GridColumn column(int index) const;
  GridColumn column(const QString &key) const;
  // Takes the settings of a column of the same key; the data field, type,
  // value list and edit kind stay as the window defined them.
  bool setColumn(const GridColumn &settings);
  // A coded column's value list read anew (a table's codes as they now stand).
  bool setColumnValueList(const QString &key, const GridValueList &list);
  // Entries added at the end of a coded column's list (the list kept, not
  // copied: a list named as its rows are read grows a block at a time); the
  // cells of the rows first..last, which they name, are told.
  bool addColumnValues(const QString &key, const QVector<GridValueList::Entry> &entries, int first, int last);
  void setColumnVisible(const QString &key, bool visible);
  void setColumnWidth(const QString &key, int twips);
  int columnPosition(const QString &key) const;
  // Collection index of the column shown at a display position; -1 when none.
  int columnAtPosition(int position) const;
  void setColumnPosition(const QString &key, int position);
  void setColumnFilterText(const QString &key, const QString &text);
  void clearFilterTexts();

  // --- Rows ---------------------------------------------------------------
  // Bound rows: runs the query; rows are read in blocks as they are needed.
  // Sorted rows come ordered by the engine where it can order them as the
  // grid does (plain columns, no value lists, no totals row), groups first,
  // so the first screen is read without the rest; `sorts` and `groups`, when
  // given, become the grid's sort keys and groups first (those the rows will
  // be shown in).
  bool setQuery(DbConnection &conn, const QString &sql, const QVariantList &params = {}, QString *error = nullptr,
                const QVector<GridLayout::Level> *sorts = nullptr, const QVector<GridLayout::Level> *groups = nullptr);
  QString sqlText() const { return sql_; }
  // Unbound rows with these fields (the columns' data fields).
  void setUnbound(const QStringList &fields);
  int appendRow(const QVariantList &values);
  bool removeRow(int row);
  void setBlockSize(int rows);
  // The first block of an ordered read no larger than a screen shows: as
  // many rows as the tallest screen holds (and never fewer than the columns'
  // widths are measured on, nor more than a block). Off by default: the
  // first block is a block.
  void setFirstBlockToScreen(bool on) { firstBlockToScreen_ = on; }
  // A field of the query whose value names one row (its key: unique, never
  // null). On PostgreSQL the first screen of an ordered read then orders the
  // keys alone and reads the columns of its own rows by them: the server
  // makes a joined list's columns for those rows, not for every row it orders.
  void setRowKey(const QString &field) { rowKey_ = field; }
  // The statement that reads the first screen of `sql` as the list is ordered
  // now (its LIMIT included; on PostgreSQL with a row key it names `sql`'s
  // values twice), as the list reads it; empty when the list is not ordered.
  QString firstScreenSql(const DbDialect &dialect, const QString &sql) const;
  // Reading the rest of a result while the program is idle (on by default).
  void setIdleFetch(bool on);
  bool canFetchMore() const;
  void fetchAll();
  // The position, in the order shown, of the first row whose value in the
  // column meets the test, reading on block by block until one does; -1
  // when no row does.
  int findRow(const QString &key, const std::function<bool(const QVariant &)> &test);

  // --- Grouping, sorting and grid-wide settings ---------------------------
  QVector<GridLayout::Level> groups() const { return groups_; }
  void setGroups(const QVector<GridLayout::Level> &levels);
  void addGroup(const QString &key, int order = 1);
  void clearGroups() { setGroups({}); }
  QVector<GridLayout::Level> sortKeys() const { return sorts_; }
  void setSortKeys(const QVector<GridLayout::Level> &keys);
  void addSortKey(const QString &key, int order = 1);
  void clearSortKeys() { setSortKeys({}); }
  void expandAll();
  void collapseAll();

  int frozenColumns() const { return frozen_; }
  void setFrozenColumns(int n);
  GridViewMode viewMode() const { return viewMode_; }
  void setViewMode(GridViewMode mode);
  // The card view's caption: the column heading each card (empty: none), and
  // each card's width in pixels (0: the standard width).
  void setCardCaption(const QString &key);
  QString cardCaption() const { return cardCaption_; }
  void setCardWidth(int pixels);
  int cardWidth() const { return cardWidth_; }
  int totalsRow() const { return totalsRow_; }
  void setTotalsRow(int value); // 2 shown, 0 hidden
  GridLines gridLines() const { return gridLines_; }
  void setGridLines(GridLines lines);
  bool groupByBoxVisible() const { return groupByBoxVisible_; }
  void setGroupByBoxVisible(bool on);
  // What a click on the header of a column the rows are grouped by does:
  // turns that grouping round (on, the default), or nothing (off).
  bool groupedHeaderClickReverses() const { return groupedHeaderClickReverses_; }
  void setGroupedHeaderClickReverses(bool on) { groupedHeaderClickReverses_ = on; }
  // A bar under the rows with the current row's number and the count of
  // rows, each after its caption of `captions` ("Linha:|de" reads "Linha: 2
  // de 5"); empty: no bar.
  void setRecordNavigator(const QString &captions);
  QLabel *recordNavigator() const { return navigator_; }
  // Row headers: a column left of the rows, as a record grid's row selector,
  // with a blank cell beside the column headers and one beside each row, the
  // current row's marked with an arrow; off (none) unless asked for.
  void setRowIndicator(bool on);
  QWidget *rowIndicator() const { return indicator_; }
  bool headersVisible() const { return headersVisible_; }
  void setHeadersVisible(bool on);
  int rowHeight() const { return rowHeight_; }
  void setRowHeight(int px);
  int headerHeight() const { return headerHeight_; }
  void setHeaderHeight(int px);
  QFont headerFont() const;
  void setHeaderFont(const QFont &f);
  QFont rowFont() const;
  void setRowFont(const QFont &f);
  QString textColour() const { return textColour_; }
  QString backColour() const { return backColour_; }
  void setColours(const QString &text, const QString &back);
  // The column titles' text colour; empty the style's own.
  QString headerTextColour() const { return headerTextColour_; }
  void setHeaderTextColour(const QString &colour);
  GridLayout::Print &printSettings() { return print_; }
  const GridLayout::Print &printSettings() const { return print_; }
  // A subtitle its window gives the grid for a print preview (the record
  // whose detail the grid shows); not part of the layout.
  QString tag() const { return tag_; }
  void setTag(const QString &t) { tag_ = t; }
  // The right part of every printed page's footer, with the page tokens of the
  // report (empty: the report's own "Pág." n "de" N); not part of the layout.
  QString pageFooter() const { return print_.pageFooter; }
  void setPageFooter(const QString &t) { print_.pageFooter = t; }

  // --- Layout text --------------------------------------------------------
  using ApplyOptions = GridLayout::ApplyOptions;
  GridLayout layout() const;
  QString layoutString() const { return layout().toJson(); }
  // Applies by column key: columns the layout does not know keep their
  // settings, layout columns the grid does not have are skipped. False with a
  // message when the text is not a layout text (nothing changes then).
  bool applyLayoutString(const QString &text, const ApplyOptions &options, QString *error = nullptr);
  bool applyLayoutString(const QString &text) { return applyLayoutString(text, ApplyOptions{}); }
  void applyLayout(const GridLayout &layout, const ApplyOptions &options = ApplyOptions{});
  // Whether applying the grid's own layout text would leave the grid as it
  // is: the text is the grid's layout, as applying a layout leaves it.
  bool layoutApplied(const QString &text) const;

  // --- Current row, navigation and find (rows in the order shown) ---------
  int rowCount() const;
  int currentRow() const;
  bool setCurrentRow(int row);
  int currentColumn() const;
  QString currentColumnKey() const;
  void setCurrentColumn(const QString &key);
  bool moveFirst();
  bool moveLast();
  bool moveNext();
  bool movePrevious();
  QVariant value(int row, const QString &key) const;
  QString text(int row, const QString &key) const;
  // The row of the query (or of the unbound rows) shown at that position.
  int dataRow(int row) const;
  // The same for the `count` positions from `first` (those past the rows
  // shown left out), the order mapped once for all of them.
  QVector<int> dataRows(int first, int count) const;
  // Moves the current row to the next row from startRow in the direction (+1
  // or -1) whose cell in the column (1-based collection index) meets the
  // condition. False, the current row unchanged, when no row does or when the
  // value is not one of the column's type (then lastError() says why).
  bool find(int column, GridFindCode code, const QString &value, const QString &limit, int startRow, int direction);
  QString lastError() const { return lastError_; }

  // Applies the columns' filter texts to the rows in memory (for unbound rows,
  // which no query filters). False with a message for a value of a wrong type.
  bool applyFiltersInMemory(QString *error = nullptr);

  GridDataModel *dataModel() const { return data_; }
  GridSortFilterProxy *proxyModel() const { return proxy_; }
  GridGroupModel *groupModel() const { return group_; }
  GridTotalsModel *totalsModel() const { return totals_; }
  QTreeView *tableView() const { return view_; }
  // The side views are made when first needed (the frozen columns' when a
  // column is first frozen, the totals row's when it is first shown, the
  // cards' rows when the cards are first shown) or when asked for here.
  QTreeView *frozenView() const;
  QTreeView *totalsView() const;
  QListView *cardView() const;
  GridGroupByBox *groupByBox() const { return groupBox_; }

signals:
  void currentRowChanged(int row);
  // Grouping or sorting changed from the grid itself (header, group-by box).
  void levelsChanged();
  // The group-by box added a group on that column (change 0) or removed the
  // group on it (change 1); told before levelsChanged.
  void groupChanged(const QString &key, int change);
  // The rows of the query stopped before its end, for this reason.
  void readFailed(const QString &error);

protected:
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *obj, QEvent *e) override;

private:
  // The construction's steps.
  QWidget *buildTablePage();
  void buildCardView();
  // The side views made on first need, set as the grid's settings left them.
  void makeFrozenView();
  void makeTotalsView();
  void giveCardsTheirRows();
  void connectViews();
  void connectModels();
  void connectGroupBox();
  void rebuildViews();
  // newRows: the rows were just taken in, the proxy already holding the sort
  // keys they are shown by (nothing is sorted or laid out again).
  void applyGroupsAndSorts(bool newRows = false);
  // The rows the first block of an ordered read holds.
  int firstBlockRows() const;
  void refreshGroupBox();
  void updateRecordNavigator();
  void syncSideViews();
  void updateFrozenGeometry();
  void applyGridLines();
  void applyColumnsToHeader();
  // Widens each shown column to the widest value (an amount, a number, a
  // date, a short text) of the rows a first screen shows, never narrowing one
  // (those of the columns firstColumn..lastColumn only).
  void fitColumnsToValues(int first = 0, int firstColumn = 0, int lastColumn = INT_MAX);
  void ensureAllRowsWhenNeeded();
  QString orderBy(const DbDialect &dialect, bool byIndex) const;
  // The first screen's statement without its LIMIT.
  QString firstScreenSql(const DbDialect &dialect, const QString &sql, int firstRows) const;
  // The rows came in the sort keys' order (the sort proxy keeps them so).
  bool sortsAsRead() const;
  // The rows came ordered by the groups, then the sort keys: grouped as they come.
  bool groupsAsRead() const;
  void checkReadOrder(int first, int last, bool atOnce);
  // The engine's order is no longer trusted: the rows are sorted and grouped by their values.
  void dropReadOrder(bool atOnce);
  void setCurrentDataRow(int dataRow, int position);
  void onViewCurrentChanged(const QModelIndex &current);
  void onCardCurrentChanged(const QModelIndex &current);
  void onHeaderClicked(int logical);
  QVector<int> visibleColumnsInOrder() const;
  const QVector<int> &order() const;
  int positionOfProxyRow(int proxyRow) const;
  QModelIndex viewIndexOfProxyRow(int proxyRow, int column) const;
  int proxyRowOfViewIndex(const QModelIndex &index) const;
  bool ensureLoaded(int row);
  void invalidateOrder() { orderValid_ = false; }

  GridDataModel *data_;
  GridSortFilterProxy *proxy_;
  GridGroupModel *group_;
  GridTotalsModel *totals_;
  GridGroupByBox *groupBox_;
  QLabel *navigator_ = nullptr;        // the record navigator, made when first asked for
  QWidget *indicator_ = nullptr;       // the row headers, made when first asked for
  QHBoxLayout *tableRow_ = nullptr;    // the row headers and the table's column side by side
  QVBoxLayout *tableColumn_ = nullptr; // the table and, under it, its totals row
  QStringList navigatorCaptions_;
  QStackedWidget *stack_;
  QTreeView *view_;
  QTreeView *frozenView_ = nullptr; // made on first need, as the totals row's view
  QTreeView *totalsView_ = nullptr;
  QListView *cards_; // made with the grid; its rows and delegate on first need
  GridCardDelegate *cardDelegate_ = nullptr;

  QVector<GridColumn> definitions_;
  QString sql_;
  DbConnection *conn_ = nullptr; // the query's, for reading it again in its own order
  QVariantList params_;
  QString rowKey_;
  QVector<GridLayout::Level> groups_, sorts_;
  QVector<GridLayout::Level> readOrder_;  // the sort keys the engine ordered the rows by
  QVector<GridLayout::Level> readGroups_; // the groups it ordered them by first
  bool expandNew_ = true;                 // group rows made later come expanded
  int frozen_ = 0;
  GridViewMode viewMode_ = GridViewMode::Table;
  QString cardCaption_;
  int cardWidth_ = 0;
  int totalsRow_ = 0;
  GridLines gridLines_ = GridLines::All;
  bool groupByBoxVisible_ = false;
  bool groupedHeaderClickReverses_ = true;
  bool headersVisible_ = true;
  int rowHeight_ = 0, headerHeight_ = 0;
  QString headerFont_, rowFont_, textColour_, backColour_, headerTextColour_;
  // What the side views made later take as they are made (the fonts given
  // and whether the headers' heights and visibility were set).
  QFont rowFontGiven_, frozenHeaderFont_;
  bool rowFontSet_ = false, frozenHeaderFontSet_ = false, headerHeightSet_ = false, headersVisibleSet_ = false;
  GridLayout::Print print_;
  QString tag_;

  int currentDataRow_ = -1; // row of the data model, so that it survives re-sorting
  int currentColumn_ = 0;
  QString lastError_;
  mutable QVector<int> order_;
  mutable QVector<int> positionOf_;
  mutable bool orderValid_ = false;
  bool syncing_ = false;
  // Widths are fitted once, when a read of rows is done (not at every step of it).
  bool holdFit_ = false;
  bool firstBlockToScreen_ = false;
  // The table's header as last copied to the side views (with the frozen
  // columns then and the side headers' sections): copied again only when it changed.
  QByteArray sideState_;
  int sideFrozen_ = -1;
  QList<int> sideCounts_;
  QPoint pressPos_;
  int pressSection_ = -1;
};
