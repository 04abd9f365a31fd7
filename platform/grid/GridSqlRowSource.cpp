#include "GridSqlRowSource.h"

#include "platform/db/DbConnection.h"

#include <QSqlError>
#include <QSqlRecord>

std::unique_ptr<GridSqlRowSource> GridSqlRowSource::open(DbConnection &conn, const QString &sql,
                                                         const QVariantList &params, QString *error) {
  std::unique_ptr<GridSqlRowSource> s(new GridSqlRowSource);
  // The query stays open while the window works and other statements run on
  // the connection; the connection keeps its rows safe from them.
  if (!conn.query(s->q_, sql, params)) {
    if (error)
      *error = conn.lastError();
    return nullptr;
  }
  const QSqlRecord rec = s->q_.record();
  for (int i = 0; i < rec.count(); ++i)
    s->fields_ << rec.fieldName(i);
  return s;
}

int GridSqlRowSource::fetchMore(int max) {
  if (atEnd_ || max <= 0)
    return 0;
  ++fetchCalls_;
  const int n = int(fields_.size());
  int got = 0;
  while (got < max) {
    if (!q_.next()) {
      atEnd_ = true;
      q_.finish(); // the connection is free for other statements
      break;
    }
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i)
      row[i] = q_.value(i);
    rows_.append(std::move(row));
    ++got;
  }
  return got;
}

QVariant GridSqlRowSource::value(int row, int field) const {
  if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size())
    return QVariant();
  return rows_.at(row).at(field);
}

bool GridSqlRowSource::replaceRow(int row, const QVariantList &values) {
  if (row < 0 || row >= rows_.size() || values.size() != fields_.size())
    return false;
  rows_[row] = QVector<QVariant>(values.begin(), values.end());
  return true;
}
