/*
 * Serves a query's rows from two sources in turn: copies held in rows_, then the live statement in
 * rest_. takeFrom fills both from an executed query, fetchNext moves from the first to the second
 * and sets onRest_, and data and isNull follow that flag. Row numbers run on across the change:
 * with 256 rows copied, rows 0 to 255 come from rows_ and row 256 is the first from rest_.
 */
#include "DbBufferedResult.h"

#include <QSqlDriver>
#include <QSqlError>

DbBufferedResult::DbBufferedResult(const QSqlDriver *driver) : QSqlResult(driver) {
  setForwardOnly(true);
}

void DbBufferedResult::takeFrom(QSqlQuery &q, int ahead, QSqlRecord &fields) {
  setQuery(q.lastQuery());
  setSelect(q.isSelect());
  setActive(q.isActive());
  setAt(QSql::BeforeFirstRow);
  affected_ = q.numRowsAffected();
  // PostgreSQL would ask the server for lastval(), which fails (and aborts the
  // transaction) when the statement used no sequence; keys come back with RETURNING.
  if (driver() && driver()->dbmsType() != QSqlDriver::PostgreSQL)
    lastId_ = q.lastInsertId();
  if (!q.isSelect()) {
    q.finish();
    return;
  }
  // The caller keeps this record between runs of the statement, so the columns are read from the
  // driver only the first time.
  if (fields.isEmpty()) {
    fields = q.record();
    fields.clearValues();
  }
  fields_ = fields;
  const int n = int(fields_.count());
  // The end shows only when next() fails. With ahead at 256, a result of 255 rows finishes the
  // query here, but one of exactly 256 keeps its statement until fetchNext finds nothing more.
  while (rows_.size() < ahead) {
    if (!q.next()) {
      // Copied before finish(), which clears the query's error.
      if (q.lastError().isValid())
        setLastError(q.lastError());
      // A driver that does not report sizes still gets -1, even though the count is known here.
      size_ = driver() && driver()->hasFeature(QSqlDriver::QuerySize) ? int(rows_.size()) : -1;
      q.finish();
      return;
    }
    QList<QVariant> row;
    row.reserve(n);
    for (int i = 0; i < n; ++i)
      row << q.value(i);
    rows_ << std::move(row);
  }
  // Read before the move, after which q no longer has the statement.
  size_ = q.size();
  rest_ = std::move(q);
  q = QSqlQuery();
}

void DbBufferedResult::failed(const QString &sql, const QSqlError &error) {
  setQuery(sql);
  setActive(false);
  setLastError(error);
}

// Before the first row or after the last, at() is negative and the value is an invalid QVariant,
// which isNull reports as null.
QVariant DbBufferedResult::data(int i) {
  if (onRest_)
    return rest_.value(i);
  const int r = at();
  if (r < 0 || r >= rows_.size() || i < 0 || i >= rows_.at(r).size())
    return QVariant();
  return rows_.at(r).at(i);
}

bool DbBufferedResult::isNull(int i) {
  return onRest_ ? rest_.isNull(i) : data(i).isNull();
}

bool DbBufferedResult::reset(const QString &sql) {
  // The caller ran another statement through this query object: it gets a
  // statement of its own.
  rows_.clear();
  onRest_ = false;
  // Nothing is copied into rows_ on this path, so every row comes from rest_ and none can be read
  // again.
  rest_ = QSqlQuery(driver()->createResult());
  rest_.setForwardOnly(true);
  const bool ok = rest_.exec(sql);
  setSelect(rest_.isSelect());
  setActive(rest_.isActive());
  affected_ = rest_.numRowsAffected();
  lastId_ = driver()->dbmsType() != QSqlDriver::PostgreSQL ? rest_.lastInsertId() : QVariant();
  size_ = rest_.size();
  fields_ = rest_.record();
  if (!ok)
    setLastError(rest_.lastError());
  return ok;
}

// Jumps work only inside rows_: with 256 rows copied, going from row 3 to row 200 succeeds and to
// row 300 fails.
bool DbBufferedResult::fetch(int i) {
  if (i == at() + 1)
    return fetchNext();
  // Backwards only among the rows read ahead, while the statement is not in use.
  if (onRest_ || i < 0 || i >= rows_.size())
    return false;
  setAt(i);
  return true;
}

bool DbBufferedResult::fetchNext() {
  const int next = at() < 0 ? 0 : at() + 1;
  if (next < rows_.size()) {
    setAt(next);
    return true;
  }
  if (rest_.isActive()) {
    if (rest_.next()) {
      onRest_ = true;
      setAt(next);
      return true;
    }
    if (rest_.lastError().isValid())
      setLastError(rest_.lastError());
    rest_ = QSqlQuery(); // all read: the statement is released
  }
  onRest_ = false;
  return false;
}

// The pointer is borrowed: it goes stale once rest_ is replaced, as happens at the end of the
// rows, in reset and in detachFromResultSet.
void *DbBufferedResult::restoDireto() const {
  if (!rest_.isActive() || at() + 1 < rows_.size() || !rest_.result())
    return nullptr;
  const QVariant h = rest_.result()->handle();
  if (qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
    return nullptr;
  // The QVariant holds the pointer itself, so constData() is the address of a pointer and is
  // dereferenced once.
  return *static_cast<void *const *>(h.constData());
}

bool DbBufferedResult::fetchFirst() {
  if (at() == QSql::BeforeFirstRow)
    return fetchNext();
  return fetch(0);
}

// Refused while the statement is active, since its last row is unknown until all have been read.
bool DbBufferedResult::fetchLast() {
  if (rest_.isActive())
    return false;
  if (rows_.isEmpty())
    return false;
  setAt(int(rows_.size()) - 1);
  return true;
}

int DbBufferedResult::size() {
  return size_;
}

int DbBufferedResult::numRowsAffected() {
  return affected_;
}

QSqlRecord DbBufferedResult::record() const {
  return fields_;
}

QVariant DbBufferedResult::lastInsertId() const {
  return lastId_;
}

// Lets go of the statement only; the copied rows stay in rows_.
void DbBufferedResult::detachFromResultSet() {
  onRest_ = false;
  rest_ = QSqlQuery();
}
