#pragma once
// Where a grid's rows come from: a query read lazily in blocks (bound rows) or
// rows the window keeps itself (unbound rows). Column names are those of the
// result; the grid maps its columns to them by data field.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class GridRowSource {
public:
  virtual ~GridRowSource() = default;
  virtual QStringList fieldNames() const = 0;
  // Rows read so far.
  virtual int rowCount() const = 0;
  virtual bool canFetchMore() const { return false; }
  // Reads up to `max` more rows; returns how many came.
  virtual int fetchMore(int max) { return 0; }
  // The next rows need another read of the database (not a step of one
  // already running): a view that merely lays out its rows leaves it for
  // when the program is idle.
  virtual bool nextRowsRead() const { return false; }
  virtual QVariant value(int row, int field) const = 0;
  // A row's values in field order where the source keeps them side by side
  // (read without a copy each), nullptr otherwise or outside the rows read.
  virtual const QVariant *cells(int row) const { return nullptr; }
  virtual bool isEditable() const { return false; }
  virtual bool setValue(int row, int field, const QVariant &v) { return false; }
  // A row read again from where it came: its values in field order.
  virtual bool replaceRow(int row, const QVariantList &values) { return false; }
  // Unbound rows only: values in field order; -1 / false when the source cannot.
  virtual int appendRow(const QVariantList &values) { return -1; }
  virtual bool removeRow(int row) { return false; }
  // Rows already handed out that a later read found different: how many from
  // the first (-1 when fewer rows remain than were handed out, so that every
  // row must be taken again), told once; 0 when none.
  virtual int takeChangedRows() { return 0; }
  // Why the source stopped reading before its end (empty when it did not),
  // told once.
  virtual QString takeReadError() { return QString(); }
  // Index of a field by name, without regard to case; -1 when absent.
  int fieldIndex(const QString &name) const;
};
