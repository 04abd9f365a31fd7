#pragma once
// One condition on one column's cells, by the find operation's condition
// codes. Value-list columns compare the captions the user sees; texts compare
// without regard to case; the other types compare as their type.
#include "GridColumn.h"
#include "GridTypes.h"

#include <QString>
#include <QVariant>

class GridMatcher {
public:
  GridMatcher(const GridColumn &column, GridFindCode code, const QString &value, const QString &limit = QString());

  // False when the value (or limit) is not one of the column's type, or missing.
  bool isValid() const { return error_.isEmpty(); }
  QString error() const { return error_; }
  bool matches(const QVariant &typedCell) const;

  // The find code of a filter dialog operator (0 to 9); false for another number.
  static bool codeOfFilterOperator(int op, GridFindCode &code);

private:
  GridColumn column_;
  GridFindCode code_;
  bool asText_ = false;
  QString valueText_, limitText_;
  QVariant value_, limit_;
  QString error_;
};
