#pragma once
// The numeric values the program gives the grid's settings. They are stored in
// layout texts and passed by the grid tools, so they keep these numbers.

// What a column holds: decides how values sort, compare, total and how a typed
// filter or search value is read.
enum class GridValueType { Text = 0, Integer = 1, Number = 2, Money = 3, Date = 4, Boolean = 5 };

// Group and totals functions, as the configuration dialog offers them.
enum class GridAggregate { None = 0, Count = 1, Sum = 2, Average = 3, Minimum = 4, Maximum = 5, ValueCount = 7 };

enum class GridAlignment { Left = 0, Centre = 1, Right = 2 };

// Editing style of a column. DropDownList is the style of coded columns: their
// filter values are list codes (whole numbers).
enum class GridEditKind { None = 0, TextBox = 1, DropDownList = 2, Combo = 3, CheckBox = 4, Calendar = 5 };

enum class GridLines { All = -1, None = 0, Vertical = 1, Horizontal = 2 };

enum class GridViewMode { Table = 0, Cards = 1 };

// Condition codes of the grid's find operation.
enum class GridFindCode {
  Equal = 0,
  Different = 1,
  Greater = 2,
  Less = 3,
  GreaterOrEqual = 4,
  LessOrEqual = 5,
  Between = 6,
  Outside = 7,
  Contains = 8,
  NotContains = 9
};
