#pragma once
// Bound rows: a query run once, its rows read in blocks as the grid asks for
// them, so a large result shows its first screen at once.
#include "GridRowSource.h"

#include <QSqlQuery>
#include <QVariantList>
#include <QVector>
#include <memory>

class DbConnection;

class GridSqlRowSource : public GridRowSource {
public:
  // Runs the query on the connection (which must outlive the source). Returns
  // nullptr with the connection's message in *error when it fails.
  static std::unique_ptr<GridSqlRowSource> open(DbConnection &conn, const QString &sql, const QVariantList &params = {},
                                                QString *error = nullptr);

  QStringList fieldNames() const override { return fields_; }
  int rowCount() const override { return int(rows_.size()); }
  bool canFetchMore() const override { return !atEnd_; }
  int fetchMore(int max) override;
  QVariant value(int row, int field) const override;
  bool replaceRow(int row, const QVariantList &values) override;
  // How many times rows were read from the query (for the lazy-loading checks).
  int fetchCalls() const { return fetchCalls_; }

private:
  GridSqlRowSource() = default;
  QSqlQuery q_;
  QStringList fields_;
  QVector<QVector<QVariant>> rows_;
  bool atEnd_ = false;
  int fetchCalls_ = 0;
};
