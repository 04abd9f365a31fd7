/*
 * Wraps a libpq result as a QSqlResult, so that a QSqlQuery can walk rows that already sit whole
 * in client memory. A statement's result comes in through the constructor or reset(), and both
 * hand it to adopt(), which owns it and sets the flags, row count and position the fetch methods
 * rely on. Reading a cell goes from data() through value(), which checks the bounds, to
 * cellValue(), which turns the server's text into the Qt type chosen from the column's type
 * number. Column descriptions are built on the first call of record() and kept until the next
 * adopt().
 */
#include "DbPgResult.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QTime>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <libpq-fe.h>
#include <limits>

namespace {

// The server's type numbers the Qt driver reads as more than text.
enum : Oid {
  BoolOid = 16,
  ByteaOid = 17,
  Int8Oid = 20,
  Int2Oid = 21,
  Int4Oid = 23,
  RegprocOid = 24,
  XidOid = 28,
  CidOid = 29,
  Float4Oid = 700,
  Float8Oid = 701,
  AbstimeOid = 702,
  ReltimeOid = 703,
  DateOid = 1082,
  TimeOid = 1083,
  TimestampOid = 1114,
  TimestamptzOid = 1184,
  TimetzOid = 1266,
  BitOid = 1560,
  VarbitOid = 1562,
  NumericOid = 1700,
  // The Qt driver takes this number (that of "void") for an object number.
  DriverOidOid = 2278,
};

// The server adds these 4 to the type modifier of sized text and numeric columns; fields() takes
// them off again.
constexpr int VarHeader = 4;

// The value type the Qt driver gives a column of the server's type.
QMetaType tipoDe(Oid t) {
  switch (t) {
  case BoolOid:
    return QMetaType(QMetaType::Bool);
  case Int8Oid:
    return QMetaType(QMetaType::LongLong);
  case Int2Oid:
  case Int4Oid:
  case DriverOidOid:
  case RegprocOid:
  case XidOid:
  case CidOid:
    return QMetaType(QMetaType::Int);
  case NumericOid:
  case Float4Oid:
  case Float8Oid:
    return QMetaType(QMetaType::Double);
  case AbstimeOid:
  case ReltimeOid:
  case DateOid:
    return QMetaType(QMetaType::QDate);
  case TimeOid:
  case TimetzOid:
    return QMetaType(QMetaType::QTime);
  case TimestampOid:
  case TimestamptzOid:
    return QMetaType(QMetaType::QDateTime);
  case ByteaOid:
    return QMetaType(QMetaType::QByteArray);
  default:
    return QMetaType(QMetaType::QString);
  }
}

} // namespace

DbPgResult::DbPgResult(const QSqlDriver *driver, pg_result *result, const QString &sql,
                       QSql::NumericalPrecisionPolicy precision)
    : QSqlResult(driver) {
  setForwardOnly(false);
  setNumericalPrecisionPolicy(precision);
  setQuery(sql);
  adopt(result);
}

DbPgResult::~DbPgResult() {
  if (result_)
    PQclear(result_);
}

// Takes ownership of the result and frees the one held before, so pointers into the old cells die
// here. A null result counts as a failed statement: inactive, no rows. The cached columns are
// dropped too, since they describe the old result.
void DbPgResult::adopt(pg_result *result) {
  if (result_)
    PQclear(result_);
  result_ = result;
  fields_ = QSqlRecord();
  described_ = false;
  const ExecStatusType st = result_ ? PQresultStatus(result_) : PGRES_FATAL_ERROR;
  setSelect(st == PGRES_TUPLES_OK);
  setActive(st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK);
  rows_ = st == PGRES_TUPLES_OK ? PQntuples(result_) : 0;
  setAt(QSql::BeforeFirstRow);
}

namespace {

// A plain decimal ("-1234.5600", what the server writes for a numeric) of at
// most 15 significant digits, read without the general parser: the digits
// and the power of ten are both exact doubles, so their quotient is the
// correctly rounded value, the same the general parser gives. False for
// anything else (an exponent, NaN, too many digits), left to that parser.
bool decimalSimples(const char *v, int n, double &d) {
  int i = 0;
  const bool negativo = n > 0 && v[0] == '-';
  if (negativo)
    ++i;
  if (i >= n)
    return false;
  std::int64_t digitos = 0;
  int significativos = 0, decimais = 0;
  bool ponto = false, algum = false;
  for (; i < n; ++i) {
    const char c = v[i];
    if (c == '.') {
      if (ponto)
        return false;
      ponto = true;
      continue;
    }
    if (c < '0' || c > '9')
      return false;
    algum = true;
    // Leading zeros don't count, so "0.05" has one significant digit, yet both its decimals still
    // count for the divisor.
    if (digitos != 0 || c != '0')
      ++significativos;
    if (significativos > 15)
      return false;
    digitos = digitos * 10 + (c - '0');
    if (ponto)
      ++decimais;
  }
  // 1e22 is the greatest power of ten a double holds exactly, hence the limit of 22 decimals
  // below.
  static constexpr double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (!algum || decimais > 22)
    return false;
  d = double(digitos) / potencias[decimais];
  if (negativo)
    d = -d;
  return true;
}

} // namespace

// Needs text that ends in a zero byte, as libpq's cells do. Stopping after 10 digits keeps the sum
// far inside 64 bits; an eleventh digit is then found where the end should be, and the text goes
// to atoi. Negating before the range test lets "-2147483648" be read here.
int DbPgResult::inteiroTexto(const char *v) {
  const char *p = v;
  const bool negativo = *p == '-';
  if (negativo)
    ++p;
  qint64 n = 0;
  int digitos = 0;
  for (; *p >= '0' && *p <= '9' && digitos < 10; ++p, ++digitos)
    n = n * 10 + (*p - '0');
  if (negativo)
    n = -n;
  if (digitos == 0 || *p != '\0' || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    return std::atoi(v);
  return int(n);
}

QMetaType DbPgResult::typeOf(unsigned oid) {
  return tipoDe(oid);
}

// A row or column out of range, including the position before the first row, gives an invalid
// QVariant, unlike a database null, which keeps its column's type.
QVariant DbPgResult::value(const pg_result *result, int row, int column, QSql::NumericalPrecisionPolicy precision) {
  if (!result || column < 0 || column >= PQnfields(result) || row < 0 || row >= PQntuples(result))
    return QVariant();
  const Oid oid = PQftype(result, column);
  return cellValue(result, row, column, oid, tipoDe(oid), precision);
}

// No bounds are checked here, and the type must be the one typeOf() gives for this oid, because it
// alone picks how the text is parsed.
QVariant DbPgResult::cellValue(const pg_result *result, int row, int column, unsigned oid, QMetaType tipo,
                               QSql::NumericalPrecisionPolicy precision) {
  if (PQgetisnull(result, row, column))
    return QVariant(tipo, nullptr);
  const char *v = PQgetvalue(result, row, column);
  const int n = PQgetlength(result, row, column);
  switch (tipo.id()) {
  case QMetaType::Bool:
    return QVariant(v[0] == 't');
  case QMetaType::QString:
    return QString::fromUtf8(v, n);
  case QMetaType::LongLong:
    // As the driver reads it: a value not below zero comes as unsigned.
    if (v[0] == '-')
      return QByteArray::fromRawData(v, n).toLongLong();
    return QByteArray::fromRawData(v, n).toULongLong();
  case QMetaType::Int:
    return inteiroTexto(v);
  case QMetaType::Double: {
    // A numeric asked for in high precision stays text, so no digit is lost in a double.
    if (oid == NumericOid && precision == QSql::HighPrecision)
      return QString::fromLatin1(v, n);
    double d = 0;
    bool ok = decimalSimples(v, n, d);
    // Reached for exponents, 16 or more significant digits and the special names; fromRawData
    // parses the cell in place without copying it.
    if (!ok)
      d = QByteArray::fromRawData(v, n).toDouble(&ok);
    if (!ok) {
      if (qstricmp(v, "NaN") == 0)
        d = std::numeric_limits<double>::quiet_NaN();
      else if (qstricmp(v, "Infinity") == 0)
        d = std::numeric_limits<double>::infinity();
      else if (qstricmp(v, "-Infinity") == 0)
        d = -std::numeric_limits<double>::infinity();
      else
        return QVariant();
    }
    // The integer policies touch numeric columns only, not float ones, and cut toward zero: 2.75
    // becomes 2.
    if (oid == NumericOid) {
      if (precision == QSql::LowPrecisionInt64)
        return QVariant(qlonglong(d));
      if (precision == QSql::LowPrecisionInt32)
        return QVariant(int(d));
    }
    return QVariant(d);
  }
  case QMetaType::QDate:
    return QVariant(QDate::fromString(QString::fromLatin1(v, n), Qt::ISODate));
  case QMetaType::QTime:
    return QVariant(QTime::fromString(QString::fromLatin1(v, n), Qt::ISODate));
  case QMetaType::QDateTime: {
    if (n == 0)
      return QVariant(QDateTime());
    QString t = QString::fromLatin1(v, n);
    // "+01" is written "+01:00" for the date parser; the moment is then
    // given in local time.
    if (t.size() >= 3 && (t.at(t.size() - 3) == QLatin1Char('+') || t.at(t.size() - 3) == QLatin1Char('-')))
      t += QLatin1String(":00");
    return QVariant(QDateTime::fromString(t, Qt::ISODate).toLocalTime());
  }
  case QMetaType::QByteArray: {
    size_t len = 0;
    unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &len);
    // The bytes are copied into the QByteArray before libpq's own buffer is released on the next
    // line.
    const QByteArray b(reinterpret_cast<const char *>(bytes), qsizetype(len));
    PQfreemem(bytes);
    return QVariant(b);
  }
  default:
    return QVariant();
  }
}

// Gives an empty record unless the result carries rows or at least a row description. Each field
// holds a null of its column's type, so the type is known without reading a cell.
QSqlRecord DbPgResult::fields(const pg_result *result) {
  QSqlRecord r;
  if (!result || PQresultStatus(result) != PGRES_TUPLES_OK)
    return r;
  const int n = PQnfields(result);
  for (int i = 0; i < n; ++i) {
    const Oid oid = PQftype(result, i);
    QSqlField f(QString::fromUtf8(PQfname(result, i)), tipoDe(oid));
    f.setValue(QVariant(f.metaType()));
    int len = PQfsize(result, i);
    int precision = PQfmod(result, i);
    switch (oid) {
    case TimestampOid:
    case TimestamptzOid:
      precision = 3;
      break;
    case NumericOid:
      // The modifier packs precision in the high 16 bits and scale in the low ones, plus the
      // header. NUMERIC(19,4) arrives as 1245192: shifted it gives 19, and less 4 and masked it
      // gives 4. A modifier of -1 means no size was declared.
      if (precision != -1) {
        len = precision >> 16;
        precision = (precision - VarHeader) & 0xffff;
      }
      break;
    case BitOid:
    case VarbitOid:
      // Bit types carry their length in the modifier without the header, so nothing is subtracted.
      len = precision;
      precision = -1;
      break;
    default:
      // A varchar(40) has size -1 and modifier 44, which gives length 40.
      if (len == -1 && precision >= VarHeader) {
        len = precision - VarHeader;
        precision = -1;
      }
    }
    f.setLength(len);
    f.setPrecision(precision);
    r.append(f);
  }
  return r;
}

QVariant DbPgResult::data(int i) {
  return value(result_, at(), i, numericalPrecisionPolicy());
}

bool DbPgResult::isNull(int i) {
  const int row = at();
  if (!result_ || row < 0 || row >= rows_ || i < 0 || i >= PQnfields(result_))
    return true;
  return PQgetisnull(result_, row, i);
}

bool DbPgResult::reset(const QString &sql) {
  // The caller ran another statement through this query object: it runs,
  // without values, on the same connection.
  PGconn *pg = nullptr;
  if (driver() && driver()->isOpen()) {
    const QVariant h = driver()->handle();
    // The variant stores the connection pointer itself, so its data is read as a pointer to that
    // pointer, and only after the type name has matched.
    if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
      pg = *static_cast<PGconn *const *>(h.constData());
  }
  setQuery(sql);
  if (!pg) {
    adopt(nullptr);
    setLastError(QSqlError(QStringLiteral("Sem ligação"), QString(), QSqlError::ConnectionError));
    return false;
  }
  // PQgetResult returns null once nothing is pending; each result before that belongs to the
  // caller and must be cleared.
  while (PGresult *pendente = PQgetResult(pg))
    PQclear(pendente);
  adopt(PQexec(pg, sql.toUtf8().constData()));
  if (!isActive()) {
    // The SQLSTATE goes in as the native error code, so callers can tell errors apart without
    // reading the message. With no result at all, the message comes from the connection.
    const char *estado = result_ ? PQresultErrorField(result_, PG_DIAG_SQLSTATE) : nullptr;
    setLastError(QSqlError(QString(), QString::fromUtf8(result_ ? PQresultErrorMessage(result_) : PQerrorMessage(pg)),
                           QSqlError::StatementError, QString::fromLatin1(estado ? estado : "")));
    return false;
  }
  return true;
}

// A refused row leaves the position where it was. With no rows, fetchFirst() and fetchLast() ask
// for rows 0 and -1, and both fail here.
bool DbPgResult::fetch(int i) {
  if (!isActive() || i < 0 || i >= rows_)
    return false;
  setAt(i);
  return true;
}

bool DbPgResult::fetchNext() {
  return fetch(at() < 0 ? 0 : at() + 1);
}

bool DbPgResult::fetchFirst() {
  return fetch(0);
}

bool DbPgResult::fetchLast() {
  return fetch(rows_ - 1);
}

int DbPgResult::size() {
  return isSelect() ? rows_ : -1;
}

int DbPgResult::numRowsAffected() {
  if (!result_)
    return -1;
  // For statements that report no count libpq gives an empty text, which reads as 0.
  const char *t = PQcmdTuples(result_);
  return QByteArray::fromRawData(t, qstrlen(t)).toInt();
}

QSqlRecord DbPgResult::record() const {
  if (!isActive() || !isSelect())
    return QSqlRecord();
  if (!described_) {
    fields_ = fields(result_);
    described_ = true;
  }
  return fields_;
}

QVariant DbPgResult::lastInsertId() const {
  // Asking the server for lastval() would fail (and abort the transaction)
  // after a statement that used no sequence; keys come back with RETURNING.
  return QVariant();
}
