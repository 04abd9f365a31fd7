#pragma once
// The rows of one SELECT read forward, for the long reads of set-based work
// (tens of thousands of rows). On SQLite the statement is stepped through the
// library on the driver's own connection and each value made as the driver
// makes it (a whole number as qlonglong, a real as double or as the
// connection's precision asks, a text as QString, bytes as QByteArray, a null
// as a null text), without the driver's row cache and the connection's rows
// read ahead, which copy every value twice more. Values are bound as the
// driver binds them; a value of a kind not listed here (a day, a moment, a
// short ...), PostgreSQL and a driver without a library handle read through
// DbConnection::query, so the rows are the same either way.
//
// While the rows are read, other statements may run on the connection. The
// statement is let go of when the object goes.
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

class DbConnection;

class LeituraDireta {
public:
  LeituraDireta(DbConnection &cn, const QString &sql, const QVariantList &params = {});
  ~LeituraDireta();
  LeituraDireta(const LeituraDireta &) = delete;
  LeituraDireta &operator=(const LeituraDireta &) = delete;

  // False when the statement failed (erro()).
  bool ok() const { return erro_.isEmpty(); }
  QString erro() const { return erro_; }
  // The next row; false after the last one or on a failure (erro()).
  bool next();
  QVariant value(int i) const;
  // True when the rows come straight from the library (SQLite).
  bool direta() const { return st_ != nullptr; }

private:
  bool liga(const QVariantList &params);

  void *st_ = nullptr; // the library's statement (SQLite)
  int precisao_ = 0;   // the connection's numerical precision policy
  std::vector<QVariant> linha_;
  QVariantList params_; // kept while bound
  QSqlQuery q_;         // the general path
  QString erro_;
};
