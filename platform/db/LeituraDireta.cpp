#include "LeituraDireta.h"

#include "DbConnection.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace {

sqlite3 *ligacaoSqlite(DbConnection &cn) {
  if (cn.dialect().isPostgres() || !cn.handle().driver())
    return nullptr;
  const QVariant h = cn.handle().driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
    return nullptr;
  return *static_cast<sqlite3 *const *>(h.constData());
}

// The kinds of value bound here as the driver binds them.
bool ligavel(const QVariant &v) {
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::Bool:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::Double:
  case QMetaType::QString:
    return true;
  default:
    return false;
  }
}

bool soAscii(const char *s, int n) {
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80)
      return false;
  return true;
}

} // namespace

LeituraDireta::LeituraDireta(DbConnection &cn, const QString &sql, const QVariantList &params) {
  sqlite3 *db = ligacaoSqlite(cn);
  const bool todos = std::all_of(params.cbegin(), params.cend(), ligavel);
  if (!db || !todos) {
    if (!cn.query(q_, sql, params))
      erro_ = cn.lastError().isEmpty() ? QStringLiteral("falha na leitura") : cn.lastError();
    return;
  }
  precisao_ = int(cn.handle().numericalPrecisionPolicy());
  const QByteArray texto = sql.toUtf8();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK || !st) {
    erro_ = QString::fromUtf8(sqlite3_errmsg(db));
    if (st)
      sqlite3_finalize(st);
    return;
  }
  st_ = st;
  if (sqlite3_bind_parameter_count(st) != params.size()) {
    erro_ = QStringLiteral("A instrução tem %1 parâmetros e foram dados %2.")
                .arg(sqlite3_bind_parameter_count(st))
                .arg(params.size());
    return;
  }
  params_ = params;
  if (!liga(params_))
    erro_ = QString::fromUtf8(sqlite3_errmsg(db));
  linha_.resize(size_t(sqlite3_column_count(st)));
}

LeituraDireta::~LeituraDireta() {
  if (st_)
    sqlite3_finalize(static_cast<sqlite3_stmt *>(st_));
}

bool LeituraDireta::liga(const QVariantList &params) {
  auto *st = static_cast<sqlite3_stmt *>(st_);
  for (int i = 0; i < params.size(); ++i) {
    const QVariant &v = params.at(i);
    const int p = i + 1;
    int r = SQLITE_OK;
    if (v.isNull() ||
        (v.typeId() == QMetaType::QString && static_cast<const QString *>(v.constData())->isNull())) {
      r = sqlite3_bind_null(st, p);
    } else {
      switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::Bool:
        r = sqlite3_bind_int(st, p, v.toInt());
        break;
      case QMetaType::UInt:
      case QMetaType::LongLong:
        r = sqlite3_bind_int64(st, p, v.toLongLong());
        break;
      case QMetaType::Double:
        r = sqlite3_bind_double(st, p, v.toDouble());
        break;
      default: { // a text, which params_ keeps alive
        const QString *s = static_cast<const QString *>(v.constData());
        r = sqlite3_bind_text16(st, p, s->utf16(), int(s->size() * sizeof(QChar)), SQLITE_STATIC);
        break;
      }
      }
    }
    if (r != SQLITE_OK)
      return false;
  }
  return true;
}

bool LeituraDireta::next() {
  if (!st_)
    return erro_.isEmpty() && q_.next();
  if (!erro_.isEmpty())
    return false;
  auto *st = static_cast<sqlite3_stmt *>(st_);
  const int r = sqlite3_step(st);
  if (r == SQLITE_DONE) {
    sqlite3_reset(st);
    return false;
  }
  if (r != SQLITE_ROW) {
    erro_ = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st)));
    return false;
  }
  for (int i = 0; i < int(linha_.size()); ++i) {
    QVariant &v = linha_[size_t(i)];
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      v = QVariant(qlonglong(sqlite3_column_int64(st, i)));
      break;
    case SQLITE_FLOAT:
      switch (QSql::NumericalPrecisionPolicy(precisao_)) {
      case QSql::LowPrecisionInt32:
        v = QVariant(sqlite3_column_int(st, i));
        break;
      case QSql::LowPrecisionInt64:
        v = QVariant(qlonglong(sqlite3_column_int64(st, i)));
        break;
      default:
        v = QVariant(sqlite3_column_double(st, i));
        break;
      }
      break;
    case SQLITE_NULL:
      v = QVariant(QMetaType::fromType<QString>());
      break;
    case SQLITE_BLOB:
      v = QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
      break;
    default: {
      // Plain ASCII as it is; any other text through the library's own
      // UTF-16, as the driver takes it.
      const char *s = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
      const int n = sqlite3_column_bytes(st, i);
      if (s && soAscii(s, n))
        v = QVariant(QString::fromLatin1(s, n));
      else
        v = QVariant(QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(st, i)),
                             sqlite3_column_bytes16(st, i) / qsizetype(sizeof(QChar))));
      break;
    }
    }
  }
  return true;
}

QVariant LeituraDireta::value(int i) const {
  if (!st_)
    return q_.value(i);
  return i >= 0 && i < int(linha_.size()) ? linha_[size_t(i)] : QVariant();
}
