#pragma once
// Bound rows: a query run once, its rows read in blocks as the grid asks for
// them, so a large result shows its first screen at once.
#include "GridRowSource.h"

#include <QVariantList>
#include <QVector>
#include <memory>
#include <utility>

class DbConnection;
class LeituraDireta;

class GridSqlRowSource : public GridRowSource {
public:
  // Runs the query on the connection (which must outlive the source). Returns
  // nullptr with the connection's message in *error when it fails.
  static std::unique_ptr<GridSqlRowSource> open(DbConnection &conn, const QString &sql, const QVariantList &params = {},
                                                QString *error = nullptr);
  // The same for a query that orders its rows. A PostgreSQL server sends a
  // result whole before its first row can be read: only the first `firstRows`
  // rows are asked for at first (the first screen, which an index in the
  // list's order gives at once), and the whole result when more rows are
  // wanted. Rows it finds changed since are taken again (takeChangedRows); a
  // whole read that fails keeps the rows read and tells why (takeReadError).
  // SQLite reads its rows as they are stepped: the same as open().
  // `firstSql` orders the rows as `sql` does (it may be written so that an
  // index serves it; `sql` so that the whole is read fastest).
  static std::unique_ptr<GridSqlRowSource> openFirstRows(DbConnection &conn, const QString &firstSql,
                                                         const QString &sql, const QVariantList &params, int firstRows,
                                                         QString *error = nullptr);

  ~GridSqlRowSource() override;

  QStringList fieldNames() const override { return fields_; }
  int rowCount() const override { return rows_; }
  bool canFetchMore() const override { return !atEnd_; }
  int fetchMore(int max) override;
  QVariant value(int row, int field) const override;
  const QVariant *cells(int row) const override {
    return row >= 0 && row < rows_ ? cells_.constData() + qsizetype(row) * n_ : nullptr;
  }
  bool replaceRow(int row, const QVariantList &values) override;
  bool nextRowsRead() const override { return whole_ && qsizetype(nextAhead_) * n_ >= ahead_.size(); }
  int takeChangedRows() override { return std::exchange(changed_, 0); }
  QString takeReadError() override { return std::exchange(readError_, QString()); }
  // How many times rows were read from the query (for the lazy-loading checks).
  int fetchCalls() const { return fetchCalls_; }

private:
  GridSqlRowSource() = default;
  // The reader's row appended to cells.
  void takeRow(QVector<QVariant> &cells);
  bool readWhole();

  // The rows still to read (none once read to the end).
  std::unique_ptr<LeituraDireta> q_;
  // The first screen's rows not yet handed out (their cells one after
  // another), and what reads the whole result after them (no connection: the
  // query reads the whole already).
  QVector<QVariant> ahead_;
  int nextAhead_ = 0;
  DbConnection *whole_ = nullptr;
  QString sql_;
  QVariantList params_;
  int changed_ = 0;
  QString readError_;
  QStringList fields_;
  int n_ = 0; // fields of a row
  // The rows read: each row's cells in field order, one row after another.
  QVector<QVariant> cells_;
  int rows_ = 0;
  bool atEnd_ = false;
  int fetchCalls_ = 0;
};
