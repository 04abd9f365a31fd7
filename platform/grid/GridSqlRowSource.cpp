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

std::unique_ptr<GridSqlRowSource> GridSqlRowSource::openFirstRows(DbConnection &conn, const QString &firstSql,
                                                                  const QString &sql, const QVariantList &params,
                                                                  int firstRows, QString *error) {
  if (!conn.dialect().isPostgres() || firstRows <= 0)
    return open(conn, sql, params, error);
  // One row more than the screen: fewer, and the first read was the whole.
  std::unique_ptr<GridSqlRowSource> s =
      open(conn, firstSql + QStringLiteral(" LIMIT %1").arg(firstRows + 1), params, error);
  if (!s)
    return nullptr;
  bool more = false;
  while (s->q_.next()) {
    if (s->ahead_.size() == firstRows) {
      more = true; // known to be there; the whole read brings it
      break;
    }
    s->takeRow(s->ahead_.emplace_back());
  }
  s->q_.finish();
  if (more) {
    s->whole_ = &conn;
    s->sql_ = sql;
    s->params_ = params;
  }
  return s;
}

void GridSqlRowSource::takeRow(QVector<QVariant> &row) {
  const int n = int(fields_.size());
  row.resize(n);
  for (int i = 0; i < n; ++i)
    row[i] = q_.value(i);
}

// The whole result, after the rows handed out: each of those it holds
// otherwise (changed, or moved by rows added or removed) is taken from it.
bool GridSqlRowSource::readWhole() {
  DbConnection *conn = std::exchange(whole_, nullptr);
  ahead_.clear();
  if (!conn->query(q_, sql_, params_)) {
    readError_ = conn->lastError();
    return false;
  }
  int changed = 0;
  QVector<QVariant> row;
  for (int r = 0; r < rows_.size(); ++r) {
    if (!q_.next()) {
      rows_.resize(r);
      changed = -1;
      break;
    }
    takeRow(row);
    if (row != rows_.at(r)) {
      rows_[r] = row;
      changed = r + 1;
    }
  }
  changed_ = changed;
  return true;
}

int GridSqlRowSource::fetchMore(int max) {
  if (atEnd_ || max <= 0)
    return 0;
  ++fetchCalls_;
  const int before = int(rows_.size());
  while (nextAhead_ < ahead_.size() && rows_.size() - before < max)
    rows_.append(std::move(ahead_[nextAhead_++]));
  const bool aheadLeft = nextAhead_ < ahead_.size();
  if (!aheadLeft && !whole_ && !q_.isActive())
    atEnd_ = true; // the first screen held every row
  // The rows read ahead come alone: the whole read waits for the next call.
  if (atEnd_ || rows_.size() > before)
    return int(rows_.size()) - before;
  if (whole_ && !readWhole()) {
    atEnd_ = true;
    return int(rows_.size()) - before;
  }
  while (rows_.size() - before < max) {
    if (!q_.next()) {
      atEnd_ = true;
      q_.finish(); // the connection is free for other statements
      break;
    }
    takeRow(rows_.emplace_back());
  }
  return qMax(0, int(rows_.size()) - before);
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
