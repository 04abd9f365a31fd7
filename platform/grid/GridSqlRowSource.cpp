#include "GridSqlRowSource.h"

#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

#include <algorithm>
#include <iterator>

GridSqlRowSource::~GridSqlRowSource() = default;

std::unique_ptr<GridSqlRowSource> GridSqlRowSource::open(DbConnection &conn, const QString &sql,
                                                         const QVariantList &params, QString *error) {
  std::unique_ptr<GridSqlRowSource> s(new GridSqlRowSource);
  // The rows stay open while the window works and other statements run on
  // the connection; SQLite's come straight from the library as they are
  // stepped, PostgreSQL's from the result the connection keeps.
  s->q_ = std::make_unique<LeituraDireta>(conn, sql, params);
  if (!s->q_->ok()) {
    if (error)
      *error = s->q_->erro();
    return nullptr;
  }
  s->fields_ = s->q_->colunas();
  s->n_ = int(s->fields_.size());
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
  while (s->q_->next()) {
    if (s->ahead_.size() == qsizetype(firstRows) * s->n_) {
      more = true; // known to be there; the whole read brings it
      break;
    }
    s->takeRow(s->ahead_);
  }
  s->q_.reset();
  if (more) {
    s->whole_ = &conn;
    s->sql_ = sql;
    s->params_ = params;
  }
  return s;
}

void GridSqlRowSource::takeRow(QVector<QVariant> &cells) {
  // The row's cells made in place, one growth for the row.
  const qsizetype at = cells.size();
  cells.resize(at + n_);
  QVariant *cell = cells.data() + at;
  for (int i = 0; i < n_; ++i)
    cell[i] = q_->value(i);
}

// The whole result, after the rows handed out: each of those it holds
// otherwise (changed, or moved by rows added or removed) is taken from it.
bool GridSqlRowSource::readWhole() {
  DbConnection *conn = std::exchange(whole_, nullptr);
  ahead_.clear();
  q_ = std::make_unique<LeituraDireta>(*conn, sql_, params_);
  if (!q_->ok()) {
    readError_ = q_->erro();
    q_.reset();
    return false;
  }
  int changed = 0;
  const int shown = rowCount();
  QVector<QVariant> row;
  row.reserve(n_);
  for (int r = 0; r < shown; ++r) {
    if (!q_->next()) {
      rows_ = r;
      cells_.resize(qsizetype(r) * n_);
      changed = -1;
      break;
    }
    row.clear();
    takeRow(row);
    QVariant *at = cells_.data() + qsizetype(r) * n_;
    if (!std::equal(row.cbegin(), row.cend(), at)) {
      std::move(row.begin(), row.end(), at);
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
  const int before = rows_;
  const qsizetype aheadRows = n_ > 0 ? ahead_.size() / n_ : 0;
  while (nextAhead_ < aheadRows && rows_ - before < max) {
    const auto from = ahead_.begin() + qsizetype(nextAhead_++) * n_;
    std::move(from, from + n_, std::back_inserter(cells_));
    ++rows_;
  }
  const bool aheadLeft = nextAhead_ < aheadRows;
  if (!aheadLeft && !whole_ && !q_)
    atEnd_ = true; // the first screen held every row
  // The rows read ahead come alone: the whole read waits for the next call.
  if (atEnd_ || rows_ > before)
    return rows_ - before;
  if (whole_ && !readWhole()) {
    atEnd_ = true;
    return rows_ - before;
  }
  // Room for the first block; later blocks grow the cells by moving them
  // (reserving the exact sum each time would copy every value read so far).
  if (cells_.isEmpty())
    cells_.reserve(qsizetype(max) * n_);
  while (rows_ - before < max) {
    if (!q_->next()) {
      if (!q_->ok())
        readError_ = q_->erro(); // the rows read stay; why the rest did not come is told
      atEnd_ = true;
      q_.reset(); // the connection is free for other statements
      break;
    }
    takeRow(cells_);
    ++rows_;
  }
  return qMax(0, rows_ - before);
}

QVariant GridSqlRowSource::value(int row, int field) const {
  if (row < 0 || row >= rows_ || field < 0 || field >= n_)
    return QVariant();
  return cells_.at(qsizetype(row) * n_ + field);
}

bool GridSqlRowSource::replaceRow(int row, const QVariantList &values) {
  if (row < 0 || row >= rows_ || values.size() != n_)
    return false;
  std::copy(values.cbegin(), values.cend(), cells_.begin() + qsizetype(row) * n_);
  return true;
}
