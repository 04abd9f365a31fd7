#pragma once
// Bound rows: a query run once, its rows read in blocks as the grid asks for
// them, so a large result shows its first screen at once.
#include "GridRowSource.h"
#include "platform/db/LeituraDireta.h"

#include <QHash>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <utility>

class DbConnection;

class GridSqlRowSource : public GridRowSource {
public:
  // Runs the query on the connection (which must outlive the source). Returns
  // nullptr with the connection's message in *error when it fails.
  static std::unique_ptr<GridSqlRowSource>
  open(DbConnection &conn, const QString &sql, const QVariantList &params = {}, QString *error = nullptr,
       LeituraDireta::Preparacao preparacao = LeituraDireta::Preparacao::UmaVez);
  // The same for a query that orders its rows. A PostgreSQL server sends a
  // result whole before its first row can be read, and SQLite sorts the whole
  // result before its first row where no index gives the order: only the
  // first `firstRows` rows are asked for at first (the first screen, which an
  // index in the list's order gives at once, and SQLite keeps only the rows
  // wanted while it orders), and the whole result when more rows are wanted.
  // Rows it finds changed since are taken again (takeChangedRows); a whole
  // read that fails keeps the rows read and tells why (takeReadError).
  // `firstSql` (with its own values) orders the rows as `sql` does (it may be
  // written so that an index serves it; `sql` so that the whole is read
  // fastest). The first screen's statement stays prepared for the next read.
  static std::unique_ptr<GridSqlRowSource> openFirstRows(DbConnection &conn, const QString &firstSql,
                                                         const QVariantList &firstParams, const QString &sql,
                                                         const QVariantList &params, int firstRows,
                                                         QString *error = nullptr);

  ~GridSqlRowSource() override;

  QStringList fieldNames() const override { return fields_; }
  int rowCount() const override { return rows_; }
  bool canFetchMore() const override { return !atEnd_; }
  int fetchMore(int max) override;
  QVariant value(int row, int field) const override;
  const QVariant *cells(int row) const override {
    return compact_ || held_ || row < 0 || row >= rows_ ? nullptr : cells_.constData() + qsizetype(row) * n_;
  }
  bool replaceRow(int row, const QVariantList &values) override;
  bool nextRowsRead() const override { return whole_ && stored_ == rows_; }
  int takeChangedRows() override { return std::exchange(changed_, 0); }
  QString takeReadError() override { return std::exchange(readError_, QString()); }
  // How many times rows were read from the query (for the lazy-loading checks).
  int fetchCalls() const { return fetchCalls_; }

private:
  // A cell kept as the library gave it (SQLite), in one word, so that a list
  // of many rows holds their bytes and makes the values of the rows shown,
  // sorted or summed only: its kind in the low three bits and above them a
  // whole number of up to 61 bits, or a text's start in texts_ (40 bits) and
  // its size (21 bits), or a place in wide_ (a real's bits, a larger whole
  // number) or in made_ (a value of a kind kept no other way, a longer text, a
  // row read again).
  using Compact = quint64;
  enum Kind : quint8 { kNull, kInteger, kReal, kText, kWide, kMade };

  GridSqlRowSource() = default;
  // The reader's row kept as row r: appended when r is the next row, else
  // put in place of row r when it differs (true then).
  bool takeRow(int r);
  void compactRoom(size_t need);
  void keepCompact(Compact &k, int field);
  void keepCell(Compact &k, const LeituraDireta::Celula &c);
  Compact keepApart(const LeituraDireta::Celula &c);
  Compact keepMade(const QVariant &v);
  bool sameCompact(Compact k, int field) const;
  bool sameCell(Compact k, const LeituraDireta::Celula &c) const;
  QVariant made(Compact k) const;
  static int tipoOf(Compact k);
  void truncate(int rows);
  bool readWhole();
  // The rows of a PostgreSQL result, held whole: taken as rows kept.
  void hold(std::unique_ptr<LeituraDireta> result);
  int readWholeHeld(std::unique_ptr<LeituraDireta> whole);

  // The rows still to read (none once read to the end).
  std::unique_ptr<LeituraDireta> q_;
  // What reads the whole result after the first screen (no connection: the
  // query reads the whole already).
  DbConnection *whole_ = nullptr;
  QString sql_;
  QVariantList params_;
  int changed_ = 0;
  QString readError_;
  QStringList fields_;
  int n_ = 0; // fields of a row
  // The rows kept: the result the client library holds (held_, PostgreSQL:
  // nothing is copied, a value is made of it when asked for; rows read again
  // after a save in replaced_), or one row's cells after another, as the
  // library gave them (compact_, SQLite) or as values.
  std::unique_ptr<LeituraDireta> held_;
  QHash<int, QVector<QVariant>> replaced_;
  bool compact_ = false;
  std::unique_ptr<Compact[]> compactCells_;
  size_t compactRoom_ = 0; // cells it has room for

  std::vector<char> texts_;
  std::vector<qint64> wide_;               // reals' bits and whole numbers past 61 bits
  std::vector<LeituraDireta::Celula> row_; // the row being taken, as the library gives it
  QVector<QVariant> made_;                 // values of kinds kept no other way, and rows replaced
  QVector<QVariant> cells_;
  int stored_ = 0; // rows kept; those past rows_ (the first screen read apart) not handed out yet
  int rows_ = 0;   // rows handed out
  bool atEnd_ = false;
  int fetchCalls_ = 0;
};
