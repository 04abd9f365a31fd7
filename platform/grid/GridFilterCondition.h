#pragma once
// The condition a column carries for the filter dialog, kept in the column's
// filter text: "(" row CR operator CR value CR limit CR join ")".
#include <QString>

struct GridFilterCondition {
  // Operator codes of the filter dialog.
  enum Operator {
    InRange = 0,
    Contains = 1,
    Equal = 2,
    GreaterOrEqual = 3,
    LessOrEqual = 4,
    Greater = 5,
    Less = 6,
    Different = 7,
    OutsideRange = 8,
    NotContains = 9
  };
  enum class Parse { Empty, Ok, Malformed };

  int row = 1;      // 1 to 4: the dialog row, and the order of the conditions
  int op = InRange; // 0 to 9
  QString value;
  QString limit;
  int join = -1; // 1 joins with OR; anything else with AND

  bool joinsWithOr() const { return join == 1; }
  QString toText() const;
  // Empty: a blank text or one that does not start with "(" (not a condition,
  // no message). Malformed: a CR or the closing bracket is missing, or a number
  // is out of range.
  static Parse parse(const QString &text, GridFilterCondition &out);
};
