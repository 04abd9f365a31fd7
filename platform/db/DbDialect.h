#pragma once
// The differences between the two engines, in one place. Nothing outside this
// class (and the connection) knows which engine runs.
#include "DbConnectionInfo.h"

#include <QString>
#include <QStringList>

enum class ColumnType {
  Identity, // integer key given by the engine
  SmallInt, // also the logical (0/1) columns
  Integer,
  BigInt,
  Text,    // with a width
  Memo,    // text without a width
  Money,   // NUMERIC(19,4)
  Decimal, // NUMERIC(size, scale)
  Double,
  Date, // a date-time column; texts "yyyy-MM-dd[ HH:mm:ss]"
  Blob
};

class DbDialect {
public:
  DbDialect() = default;
  explicit DbDialect(DbEngine e) : engine_(e) {}
  DbEngine engine() const { return engine_; }
  bool isSQLite() const { return engine_ == DbEngine::SQLite; }
  bool isPostgres() const { return engine_ == DbEngine::PostgreSQL; }
  // The storage clause that makes inserts fill `percent` of each page
  // (PostgreSQL's fillfactor); empty where the engine has no such setting.
  QString fillFactorClause(int percent) const {
    return isPostgres() && percent > 0 ? QStringLiteral(" WITH (fillfactor = %1)").arg(percent) : QString();
  }

  QString typeName(ColumnType t, int size = 0, int scale = 0) const;
  // Identifier ready for SQL: reserved words and names with blanks are quoted.
  QString quoteIdentifier(const QString &name) const;
  static bool isReservedWord(const QString &name);
  // A table of another database of the installation (attached on SQLite, a schema on PostgreSQL).
  QString tableInDatabase(const QString &database, const QString &table) const;
  // SQL fragments that differ or that the original wrote in another dialect.
  QString concatOperator() const { return QStringLiteral(" || "); }
  QString substringFunction() const { return QStringLiteral("SUBSTR"); }
  QString nullReplace(const QString &expr, const QString &replacement) const;
  QString limit(const QString &selectSql, int rows) const;
  // Year, month or day (part: "year" "month" "day") of a date column or text, as an integer;
  // "weekday": 1 Sunday to 7 Saturday.
  QString datePart(const QString &part, const QString &expr) const;
  // Text of a number expression (for concatenation).
  QString castText(const QString &expr) const;
  QString castInteger(const QString &expr) const;
  // The whole part of a number, the greatest integer not above it (-2.5 -> -3).
  QString integerPart(const QString &expr) const;
  // The whole number a text starts with (after blanks), 0 when it starts with
  // no digit: never an error, whatever the text holds.
  QString leadingInteger(const QString &expr) const;
  // Statements that let only reads through, for SQL a user wrote into a
  // document: run readOnlyOn() (inside a transaction of its own when
  // readOnlyInTransaction(), rolled back afterwards), the reads, then readOnlyOff().
  bool readOnlyInTransaction() const { return isPostgres(); }
  QString readOnlyOn() const;
  QString readOnlyOff() const;
  // "<expr> LIKE" without regard to letter case (PostgreSQL's LIKE minds it).
  QString caseInsensitiveLike(const QString &expr, bool negated = false) const;
  // A text expression to ORDER BY without regard to letter case, character by
  // character (not by the locale's collation), as the grid orders texts.
  QString caseInsensitiveOrder(const QString &expr) const;
  // The same order written so that no index serves it: a whole result is
  // then read by the plan that reads it fastest whole (an index in that order
  // leads PostgreSQL into reading row by row through it, several times slower).
  QString caseInsensitiveOrderApart(const QString &expr) const;
  // An index column kept in that order, no value first, as the lists sort.
  QString listOrderIndexColumn(const QString &column) const;
  // Appended to a SELECT that reads rows about to be changed, so that another
  // transaction waits for this one; empty where the engine has no row locks.
  QString rowLock() const;
  // The engine locks the whole database, not rows: a transaction takes the
  // writer's lock with a write before it reads what it will change.
  bool locksByWriting() const { return isSQLite(); }
  // One row: the version number of the engine, then its description.
  QString versionQuery() const;
  QString engineName() const;
  QString editionName() const;
  // Each database is a file of its own (SQLite); otherwise a schema on a server.
  bool databasesAreFiles() const { return isSQLite(); }
  // The engine kind the program's settings keep (1 SQLite, 2 PostgreSQL).
  int engineKind() const { return isSQLite() ? 1 : isPostgres() ? 2 : 0; }
  static DbDialect ofEngineKind(int kind) {
    return DbDialect(kind == 1 ? DbEngine::SQLite : kind == 0 ? DbEngine::None : DbEngine::PostgreSQL);
  }
  QString driverName() const;
  static QStringList driverNames();
  // A date column in a select list read as its stored text (PostgreSQL would
  // hand it over as a local date-time, which cannot hold an hour a clock change skips).
  QString selectDateAsText(const QString &column) const;
  // The database server's date of today as "yyyy-MM-dd" (on SQLite, the
  // machine's local date, the file having no server of its own).
  QString currentDateText() const;
  // Rows one INSERT takes when many are copied: the server takes many in one
  // round trip; SQLite runs its kept statement of a few hundred values again.
  int rowsPerInsert(int columns) const;
  // Identity columns keep their own counter, which copied keys do not move
  // (SQLite's AUTOINCREMENT follows the keys it is given).
  bool identityNeedsResetAfterCopy() const { return isPostgres(); }

private:
  DbEngine engine_ = DbEngine::None;
};
