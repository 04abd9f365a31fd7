#include "GridSqlRowSource.h"

#include "platform/db/DbConnection.h"

#include <QSqlError>
#include <QSqlRecord>

std::unique_ptr<GridSqlRowSource> GridSqlRowSource::open(DbConnection &conn, const QString &sql,
                                                         const QVariantList &params, QString *error) {
  std::unique_ptr<GridSqlRowSource> s(new GridSqlRowSource);
  if (conn.engine() == DbEngine::PostgreSQL) {
    // A forward-only PostgreSQL query streams its rows over the connection, and
    // the next statement on that connection throws the unread ones away without
    // an error. The grid's query stays open while the window works, so here the
    // client holds the whole result and the grid still takes it in blocks.
    s->q_ = QSqlQuery(conn.handle());
    s->q_.setForwardOnly(false);
    bool ok = params.isEmpty() ? s->q_.exec(sql) : s->q_.prepare(sql);
    if (ok && !params.isEmpty()) {
      for (int i = 0; i < params.size(); ++i)
        s->q_.bindValue(i, params.at(i));
      ok = s->q_.exec();
    }
    if (!ok) {
      if (error)
        *error = s->q_.lastError().text();
      return nullptr;
    }
  } else if (!conn.query(s->q_, sql, params)) {
    // SQLite steps its statements independently: the rows are read as they are needed.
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
