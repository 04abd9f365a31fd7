#include "GridSqlRowSource.h"

#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

#include <algorithm>
#include <cstring>

GridSqlRowSource::~GridSqlRowSource() = default;

std::unique_ptr<GridSqlRowSource> GridSqlRowSource::open(DbConnection &conn, const QString &sql,
                                                         const QVariantList &params, QString *error,
                                                         LeituraDireta::Preparacao preparacao) {
  std::unique_ptr<GridSqlRowSource> s(new GridSqlRowSource);
  // The rows stay open while the window works and other statements run on
  // the connection; SQLite's come straight from the library as they are
  // stepped, PostgreSQL's from the result the connection keeps.
  s->q_ = std::make_unique<LeituraDireta>(conn, sql, params, preparacao);
  if (!s->q_->ok()) {
    if (error)
      *error = s->q_->erro();
    return nullptr;
  }
  s->fields_ = s->q_->colunas();
  s->n_ = int(s->fields_.size());
  s->compact_ = s->q_->direta();
  if (s->compact_)
    s->row_.resize(size_t(s->n_));
  if (s->q_->linhasGuardadas() >= 0)
    s->hold(std::move(s->q_));
  return s;
}

void GridSqlRowSource::hold(std::unique_ptr<LeituraDireta> result) {
  stored_ = result->linhasGuardadas();
  held_ = std::move(result);
  replaced_.clear();
}

std::unique_ptr<GridSqlRowSource> GridSqlRowSource::openFirstRows(DbConnection &conn, const QString &firstSql,
                                                                  const QVariantList &firstParams, const QString &sql,
                                                                  const QVariantList &params, int firstRows,
                                                                  QString *error) {
  if (firstRows <= 0)
    return open(conn, sql, params, error);
  // One row more than the screen: fewer, and the first read was the whole.
  std::unique_ptr<GridSqlRowSource> s = open(conn, firstSql + QStringLiteral(" LIMIT %1").arg(firstRows + 1),
                                             firstParams, error, LeituraDireta::Preparacao::Mantida);
  if (!s)
    return nullptr;
  bool more = false;
  if (s->held_) {
    more = s->stored_ > firstRows;
    s->stored_ = std::min(s->stored_, firstRows);
  }
  while (s->q_ && s->q_->next()) {
    if (s->stored_ == firstRows) {
      more = true; // known to be there; the whole read brings it
      break;
    }
    s->takeRow(s->stored_);
  }
  // A step that fails (SQLite finds the table gone only when it steps) ends
  // the rows there and is told, as a later block's would be.
  if (s->q_ && !s->q_->ok())
    s->readError_ = s->q_->erro();
  s->q_.reset();
  if (more) {
    s->whole_ = &conn;
    s->sql_ = sql;
    s->params_ = params;
  }
  return s;
}

namespace {

// A compact cell's word: its kind below, what it holds above.
constexpr int kKindBits = 3;
constexpr quint64 kKindMask = (1u << kKindBits) - 1;
constexpr int kTextStartBits = 40;
constexpr quint64 kTextSizeLimit = quint64(1) << (64 - kKindBits - kTextStartBits);
constexpr quint64 kTextStartLimit = quint64(1) << kTextStartBits;

constexpr quint64 word(quint8 kind, quint64 held) {
  return held << kKindBits | kind;
}
constexpr quint8 kindOf(quint64 k) {
  return quint8(k & kKindMask);
}
constexpr quint64 heldBy(quint64 k) {
  return k >> kKindBits;
}
// A whole number kept in the word itself, with its sign.
constexpr qint64 inlineInteger(quint64 k) {
  return qint64(k) >> kKindBits;
}
constexpr bool fitsInline(qint64 n) {
  return inlineInteger(quint64(n) << kKindBits) == n;
}

} // namespace

GridSqlRowSource::Compact GridSqlRowSource::keepMade(const QVariant &v) {
  made_.append(v);
  return word(kMade, quint64(made_.size() - 1));
}

// The usual cells (a null, a whole number of up to 61 bits, a text) kept in
// place, every other one apart.
Q_ALWAYS_INLINE void GridSqlRowSource::keepCell(Compact &k, const LeituraDireta::Celula &c) {
  switch (c.tipo) {
  case LeituraDireta::Celula::Nulo:
    k = kNull;
    return;
  case LeituraDireta::Celula::Inteiro:
    if (fitsInline(c.inteiro)) {
      k = quint64(c.inteiro) << kKindBits | kInteger;
      return;
    }
    break;
  case LeituraDireta::Celula::Texto:
    if (quint64(c.tamanho) < kTextSizeLimit && texts_.size() < kTextStartLimit) {
      k = word(kText, quint64(texts_.size()) | quint64(c.tamanho) << kTextStartBits);
      texts_.insert(texts_.end(), c.dados, c.dados + c.tamanho);
      return;
    }
    break;
  case LeituraDireta::Celula::Real:
    break;
  }
  k = keepApart(c);
}

GridSqlRowSource::Compact GridSqlRowSource::keepApart(const LeituraDireta::Celula &c) {
  if (c.tipo == LeituraDireta::Celula::Texto)
    return keepMade(LeituraDireta::Celula::valor(c.tipo, 0, 0, c.dados, c.tamanho));
  qint64 bits = c.inteiro;
  if (c.tipo == LeituraDireta::Celula::Real)
    std::memcpy(&bits, &c.real, sizeof bits);
  wide_.push_back(bits);
  return word(c.tipo == LeituraDireta::Celula::Real ? kReal : kWide, wide_.size() - 1);
}

void GridSqlRowSource::keepCompact(Compact &k, int field) {
  LeituraDireta::Celula c;
  if (!q_->celula(field, c)) {
    k = keepMade(q_->value(field));
    return;
  }
  keepCell(k, c);
}

// The library's kind of a kept cell; -1 for a value made.
int GridSqlRowSource::tipoOf(Compact k) {
  switch (kindOf(k)) {
  case kNull:
    return LeituraDireta::Celula::Nulo;
  case kInteger:
  case kWide:
    return LeituraDireta::Celula::Inteiro;
  case kReal:
    return LeituraDireta::Celula::Real;
  case kText:
    return LeituraDireta::Celula::Texto;
  default:
    return -1;
  }
}

bool GridSqlRowSource::sameCompact(Compact k, int field) const {
  LeituraDireta::Celula c;
  if (kindOf(k) == kMade || !q_->celula(field, c) || tipoOf(k) != c.tipo)
    return made(k) == q_->value(field);
  return sameCell(k, c);
}

// A cell of the kind kept.
bool GridSqlRowSource::sameCell(Compact k, const LeituraDireta::Celula &c) const {
  switch (c.tipo) {
  case LeituraDireta::Celula::Inteiro:
    return (kindOf(k) == kInteger ? inlineInteger(k) : wide_[heldBy(k)]) == c.inteiro;
  case LeituraDireta::Celula::Real:
    return std::memcmp(&wide_[heldBy(k)], &c.real, sizeof c.real) == 0;
  case LeituraDireta::Celula::Texto: {
    const quint64 size = heldBy(k) >> kTextStartBits;
    return size == quint64(c.tamanho) &&
           std::memcmp(texts_.data() + (heldBy(k) & (kTextStartLimit - 1)), c.dados, size) == 0;
  }
  case LeituraDireta::Celula::Nulo:
    break;
  }
  return true;
}

QVariant GridSqlRowSource::made(Compact k) const {
  using Celula = LeituraDireta::Celula;
  switch (kindOf(k)) {
  case kInteger:
    return Celula::valor(Celula::Inteiro, inlineInteger(k), 0, nullptr, 0);
  case kWide:
    return Celula::valor(Celula::Inteiro, wide_[heldBy(k)], 0, nullptr, 0);
  case kReal: {
    double real;
    std::memcpy(&real, &wide_[heldBy(k)], sizeof real);
    return Celula::valor(Celula::Real, 0, real, nullptr, 0);
  }
  case kText:
    return Celula::valor(Celula::Texto, 0, 0, texts_.data() + (heldBy(k) & (kTextStartLimit - 1)),
                         int(heldBy(k) >> kTextStartBits));
  case kMade:
    return made_.at(qsizetype(heldBy(k)));
  default:
    return Celula::valor(Celula::Nulo, 0, 0, nullptr, 0);
  }
}

// Room for `need` cells: those past the cells of the rows kept are not set,
// and the kept ones move at once when it grows.
void GridSqlRowSource::compactRoom(size_t need) {
  if (need <= compactRoom_)
    return;
  const size_t room = std::max(need, compactRoom_ * 2);
  auto cells = std::make_unique_for_overwrite<Compact[]>(room);
  if (compactCells_)
    std::memcpy(cells.get(), compactCells_.get(),
                std::min(size_t(qsizetype(stored_) * n_), compactRoom_) * sizeof(Compact));
  compactCells_ = std::move(cells);
  compactRoom_ = room;
}

bool GridSqlRowSource::takeRow(int r) {
  const qsizetype at = qsizetype(r) * n_;
  if (r == stored_) {
    if (compact_)
      compactRoom(size_t(at + n_));
    ++stored_;
    if (compact_) {
      Compact *k = compactCells_.get() + at;
      // The row's cells taken at once; one the library does not give so
      // makes the row's cells be taken one by one.
      if (q_->celulas(row_.data(), n_)) {
        for (int i = 0; i < n_; ++i)
          keepCell(k[i], row_[size_t(i)]);
      } else {
        for (int i = 0; i < n_; ++i)
          keepCompact(k[i], i);
      }
    } else {
      // The row's cells made in place, one growth for the row.
      cells_.resize(at + n_);
      QVariant *cell = cells_.data() + at;
      for (int i = 0; i < n_; ++i)
        cell[i] = q_->value(i);
    }
    return false;
  }
  if (compact_) {
    const Compact *k = compactCells_.get() + at;
    bool same = true;
    if (q_->celulas(row_.data(), n_)) {
      for (int i = 0; i < n_ && same; ++i)
        same = tipoOf(k[i]) != row_[size_t(i)].tipo ? sameCompact(k[i], i) : sameCell(k[i], row_[size_t(i)]);
    } else {
      for (int i = 0; i < n_ && same; ++i)
        same = sameCompact(k[i], i);
    }
    if (same)
      return false;
    for (int i = 0; i < n_; ++i) // the row's old texts stay unused until the rows go
      keepCompact(compactCells_[size_t(at + i)], i);
    return true;
  }
  bool changed = false;
  QVariant *cell = cells_.data() + at;
  for (int i = 0; i < n_; ++i)
    if (QVariant v = q_->value(i); v != cell[i]) {
      cell[i] = std::move(v);
      changed = true;
    }
  return changed;
}

void GridSqlRowSource::truncate(int rows) {
  rows_ = stored_ = rows;
  if (held_)
    return;
  if (!compact_)
    cells_.resize(qsizetype(rows) * n_);
}

// The whole result, after the rows handed out: each of those it holds
// otherwise (changed, or moved by rows added or removed) is taken from it.
bool GridSqlRowSource::readWhole() {
  DbConnection *conn = std::exchange(whole_, nullptr);
  auto whole = std::make_unique<LeituraDireta>(*conn, sql_, params_);
  if (!whole->ok()) {
    readError_ = whole->erro();
    return false;
  }
  if (held_ && whole->linhasGuardadas() >= 0) {
    changed_ = readWholeHeld(std::move(whole));
    return true;
  }
  if (held_) { // (not from one connection) the rows held become values
    cells_.clear();
    for (int r = 0; r < stored_; ++r)
      for (int i = 0; i < n_; ++i)
        cells_.append(value(r, i));
    held_.reset();
    replaced_.clear();
  }
  q_ = std::move(whole);
  int changed = 0;
  const int shown = rowCount();
  for (int r = 0; r < shown; ++r) {
    if (!q_->next()) {
      if (!q_->ok()) { // the rows shown stay; why the rest did not come is told
        readError_ = q_->erro();
        q_.reset();
        return false;
      }
      truncate(r);
      changed = -1;
      break;
    }
    if (takeRow(r))
      changed = r + 1;
  }
  changed_ = changed;
  return true;
}

// The rows shown compared with the whole result's (the null, type and text
// of each cell, a row read again after a save by its values), which then
// holds every row.
int GridSqlRowSource::readWholeHeld(std::unique_ptr<LeituraDireta> whole) {
  const int shown = rowCount(), rows = whole->linhasGuardadas();
  int changed = 0;
  for (int r = 0; r < shown; ++r) {
    if (r >= rows) {
      changed = -1;
      break;
    }
    const auto again = replaced_.constFind(r);
    for (int i = 0; i < n_; ++i)
      if (again != replaced_.cend() ? again->at(i) != whole->valorGuardado(r, i)
                                    : !held_->mesmaCelula(r, i, *whole, r)) {
        changed = r + 1;
        break;
      }
  }
  hold(std::move(whole));
  if (changed < 0)
    rows_ = stored_;
  return changed;
}

int GridSqlRowSource::fetchMore(int max) {
  if (atEnd_ || max <= 0)
    return 0;
  ++fetchCalls_;
  const int before = rows_;
  // The first screen's rows kept ahead come alone: the whole read waits for the next call.
  rows_ = std::min(stored_, rows_ + max);
  if (stored_ == rows_ && !whole_ && !q_)
    atEnd_ = true; // the first screen held every row
  if (atEnd_ || rows_ > before)
    return rows_ - before;
  if (whole_ && !readWhole()) {
    atEnd_ = true;
    return 0;
  }
  if (held_) { // the whole result is there: its rows are handed out as they are
    rows_ = std::max(rows_, std::min(stored_, before + max));
    if (stored_ == rows_)
      atEnd_ = true;
    return qMax(0, rows_ - before);
  }
  // Room for the first block; later blocks grow the cells by moving them
  // (reserving the exact sum each time would copy every value read so far).
  if (stored_ == 0) {
    if (compact_)
      compactRoom(size_t(qsizetype(max) * n_));
    else
      cells_.reserve(qsizetype(max) * n_);
  }
  while (rows_ - before < max) {
    if (!q_->next()) {
      if (!q_->ok())
        readError_ = q_->erro(); // the rows read stay; why the rest did not come is told
      atEnd_ = true;
      q_.reset(); // the connection is free for other statements
      break;
    }
    takeRow(stored_);
    ++rows_;
  }
  return qMax(0, rows_ - before);
}

QVariant GridSqlRowSource::value(int row, int field) const {
  if (row < 0 || row >= rows_ || field < 0 || field >= n_)
    return QVariant();
  if (held_) {
    const auto again = replaced_.constFind(row);
    return again != replaced_.cend() ? again->at(field) : held_->valorGuardado(row, field);
  }
  const qsizetype at = qsizetype(row) * n_ + field;
  return compact_ ? made(compactCells_[size_t(at)]) : cells_.at(at);
}

bool GridSqlRowSource::replaceRow(int row, const QVariantList &values) {
  if (row < 0 || row >= rows_ || values.size() != n_)
    return false;
  if (held_) {
    replaced_.insert(row, QVector<QVariant>(values.cbegin(), values.cend()));
    return true;
  }
  const qsizetype at = qsizetype(row) * n_;
  if (compact_) {
    for (int i = 0; i < n_; ++i) {
      Compact &k = compactCells_[size_t(at + i)];
      if (kindOf(k) == kMade)
        made_[qsizetype(heldBy(k))] = values.at(i);
      else
        k = keepMade(values.at(i));
    }
    return true;
  }
  std::copy(values.cbegin(), values.cend(), cells_.begin() + at);
  return true;
}
