#pragma once
// The result of a statement the connection ran on PostgreSQL through the
// client library itself, with its values sent as parameters: the rows stay in
// the library's result and are read, in any order, as the Qt driver reads its
// own (the same value types, nulls, numbers by the precision asked, dates,
// times and bytes), so that a caller cannot tell the two apart.
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>

struct pg_result;

class DbPgResult : public QSqlResult {
public:
  // Takes `result` (freed with this object). `sql` is what the caller ran.
  DbPgResult(const QSqlDriver *driver, pg_result *result, const QString &sql, QSql::NumericalPrecisionPolicy precision);
  ~DbPgResult() override;
  DbPgResult(const DbPgResult &) = delete;
  DbPgResult &operator=(const DbPgResult &) = delete;

  // The value of column `column` of row `row` of a result, as the Qt driver
  // gives it.
  static QVariant value(const pg_result *result, int row, int column, QSql::NumericalPrecisionPolicy precision);
  // The same for a reader that has checked the row and the column and knows
  // the column's server type `oid` and the type it reads as (typeOf(oid)).
  static QVariant cellValue(const pg_result *result, int row, int column, unsigned oid, QMetaType type,
                            QSql::NumericalPrecisionPolicy precision);
  // The type the Qt driver gives a column of the server's type `oid`.
  static QMetaType typeOf(unsigned oid);
  // The columns of a result, as the Qt driver describes them (but for the
  // table each comes from, which would cost a question to the server).
  static QSqlRecord fields(const pg_result *result);
  // What atoi gives for the server's text of a small or plain integer: an
  // optional minus and its digits read here, anything else by atoi itself.
  static int inteiroTexto(const char *v);
  // The library's result, for a reader that takes some cells straight from it.
  const pg_result *resultado() const { return result_; }

protected:
  QVariant data(int i) override;
  bool isNull(int i) override;
  bool reset(const QString &sql) override;
  bool fetch(int i) override;
  bool fetchNext() override;
  bool fetchFirst() override;
  bool fetchLast() override;
  int size() override;
  int numRowsAffected() override;
  QSqlRecord record() const override;
  QVariant lastInsertId() const override;
  void detachFromResultSet() override {}

private:
  void adopt(pg_result *result);

  pg_result *result_ = nullptr;
  int rows_ = 0;
  // The columns, described once: a value read by name asks for them each time.
  mutable QSqlRecord fields_;
  mutable bool described_ = false;
};
