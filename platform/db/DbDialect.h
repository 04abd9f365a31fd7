#pragma once
// The differences between the two engines, in one place. Nothing outside this
// class (and the connection) knows which engine runs.
#include "DbConnectionInfo.h"

#include <QString>
#include <QStringList>

enum class ColumnType {
  Identity,  // integer key given by the engine
  SmallInt,  // also the logical (0/1) columns
  Integer,
  BigInt,
  Text,      // with a width
  Memo,      // text without a width
  Money,     // NUMERIC(19,4)
  Decimal,   // NUMERIC(size, scale)
  Double,
  Date,      // a date-time column; texts "yyyy-MM-dd[ HH:mm:ss]"
  Blob
};

class DbDialect {
public:
  DbDialect() = default;
  explicit DbDialect(DbEngine e) : engine_(e) {}
  DbEngine engine() const { return engine_; }
  bool isSQLite() const { return engine_ == DbEngine::SQLite; }
  bool isPostgres() const { return engine_ == DbEngine::PostgreSQL; }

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
  QString currentDateTime() const;
  // Year, month or day (part: "year" "month" "day") of a date column or text, as an integer.
  QString datePart(const QString &part, const QString &expr) const;
  // Text of a number expression (for concatenation).
  QString castText(const QString &expr) const;
  QString castInteger(const QString &expr) const;

private:
  DbEngine engine_ = DbEngine::None;
};
