#pragma once
// The grid's rows and columns as an item model: one row per source row, one
// column per grid column (collection order). Cells are typed once, when their
// row is first wanted (painted, compared, summed ...), so sorting, grouping and
// totals compare typed values and rows nobody looks at cost only their read.
#include "GridColumn.h"
#include "GridRowSource.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

class GridDataModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Roles { TypedValueRole = Qt::UserRole + 1, RawValueRole };

  explicit GridDataModel(QObject *parent = nullptr);
  ~GridDataModel() override;

  void setColumns(const QVector<GridColumn> &columns);
  const QVector<GridColumn> &columns() const { return columns_; }
  const GridColumn &column(int i) const { return columns_.at(i); }
  // Changes one column's settings (not its data field); views are told.
  void updateColumn(int i, const GridColumn &c);
  // Entries added to a coded column's list in place; the column's cells of
  // the rows first..last are told.
  void addColumnValues(int i, const QVector<GridValueList::Entry> &entries, int first, int last);
  int columnIndex(const QString &key) const;
  // The source field a column shows (-1 when none), for a reader of the
  // values as read.
  int sourceField(int col) const { return fieldOf_.value(col, -1); }

  // Cells edited in place on rows the source keeps read-only (a query's):
  // `write` stores a cell where its row came from and the row then shows
  // it; false leaves the cell as it was. While a writer is set the columns of
  // the fields in `fields` can be edited; an empty writer ends it.
  using CellWriter = std::function<bool(int row, const QString &field, const QVariant &value)>;
  void setCellWriter(CellWriter write, const QStringList &fields);
  bool cellWriting() const { return bool(writer_); }

  // Takes the rows of a source; the first block is read at once.
  void setSource(std::unique_ptr<GridRowSource> source);
  GridRowSource *source() const { return source_.get(); }
  void setBlockSize(int rows) { blockSize_ = qMax(1, rows); }
  int blockSize() const { return blockSize_; }
  // Reads every remaining row (grouping, sorting and totals need them all).
  void fetchAll();
  // Reads the next block of rows now (a row is wanted); how many came.
  int fetchRows() { return fetchBlock(blockSize_); }
  // After the first block, the rest of a result is read a block at a time
  // whenever the event loop is idle, so that the query does not stay open (an
  // open SQLite statement keeps other connections from writing). On by default.
  void setIdleFetch(bool on);
  bool idleFetch() const { return idleFetch_; }
  // The rows were painted: an idle reading held back until the first screen
  // showed (the next rows needing another read of the database) starts.
  void rowsPainted();

  QVariant typedValue(int row, int col) const;
  // The same without a copy (sorting compares many); a null value outside the loaded rows.
  const QVariant &typedValueRef(int row, int col) const;
  // One cell typed, without typing the rest of a row not typed yet (the
  // order of rows checked as they are read compares only the sort keys).
  QVariant typedCell(int row, int col) const;
  QString displayText(int row, int col) const;

  // Unbound rows: only for an editable source.
  int appendRow(const QVariantList &values);
  bool removeRow(int row);
  // A loaded row read again: the fields named take their new values, the
  // rest keep theirs; false when the source cannot replace a row.
  bool refreshRow(int row, const QVariantMap &byField);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  void multiData(const QModelIndex &index, QModelRoleDataSpan roles) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  bool canFetchMore(const QModelIndex &parent) const override;
  void fetchMore(const QModelIndex &parent) override;

signals:
  // The rows stopped before the end of the result, for this reason (the rows
  // read stay).
  void readFailed(const QString &error);

private:
  // After the source read: rows it took again, and a read it could not end.
  void afterRead(int before);
  void startIdleFetch();
  void remapFields();
  // Marks the rows to be typed; typedRow types one when it is first wanted.
  void typeRows(int from, int to);
  const QVector<QVariant> &typedRow(int r) const;
  // A role of a loaded cell.
  QVariant cellData(int row, int col, int role) const;
  int fetchBlock(int rows);

  QVector<GridColumn> columns_;
  QVector<int> fieldOf_; // source field of each column, -1 when none
  std::unique_ptr<GridRowSource> source_;
  CellWriter writer_;
  QStringList writerFields_;
  bool writable(int col) const;
  // Each row's typed cells, empty until the row is typed.
  mutable QVector<QVector<QVariant>> typed_;
  int loaded_ = 0;
  int blockSize_ = 256;
  bool idleFetch_ = true;
  bool held_ = false;
  QTimer *idle_;
};
