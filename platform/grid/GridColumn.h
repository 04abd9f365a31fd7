#pragma once
// One column of a layout grid, by key. The window that owns the grid defines
// its columns (key, data field, type, SQL source, value list, edit kind); the
// user's settings (caption, width, position, formats...) travel in the layout
// text and are applied by key.
#include "GridTypes.h"
#include "GridValueList.h"

#include <QIcon>
#include <QString>
#include <QVariant>

struct GridColumn {
  QString key;
  QString dataField; // name of the result column the grid column shows
  QString caption;
  QString description; // longer text of the configuration dialog
  // SQL source: an expression in brackets "(...)", a table alias, empty (the data
  // field alone) or "-" (not offered to the filter dialog).
  QString sqlSource;
  GridValueType valueType = GridValueType::Text;
  GridEditKind editKind = GridEditKind::None;
  GridValueList valueList;

  int width = 1500;  // twips (15 to a pixel)
  int position = -1; // display position, 0-based; -1 keeps the collection order
  bool visible = true;
  QString format;      // display format
  QString groupPrefix; // text before the value in a group row
  QString groupFormat; // format of the value in a group row
  GridAggregate aggregate = GridAggregate::None;
  QString totalFormat; // format of group totals and of the totals row
  GridAlignment headerAlignment = GridAlignment::Left;
  GridAlignment textAlignment = GridAlignment::Left;
  QString filterText; // the column's condition, written by the filter dialog
  // Shown in place of an empty value (and, in a column with a value list, of a
  // value the list does not hold); empty shows those as they are.
  QString noValueText;
  // Whether an empty text counts as no value (false: only a null does).
  bool noValueForEmpty = true;
  // A text wrapped at the column's width on up to this many lines, its row
  // as high as the lines take; 0: one line.
  int wrapLines = 0;
  // A picture shown in the header, beside the caption (or alone when it is empty).
  QIcon headerIcon;

  // The typed cell value and its display text.
  QVariant typedValue(const QVariant &raw) const;
  QString displayText(const QVariant &typed) const;
  // The text shown for an aggregate of this column (total format, else the display format).
  QString totalText(const QVariant &aggregateValue, GridAggregate fn) const;
  QString groupText(const QVariant &typed) const;
  // The type of the aggregate's result.
  GridValueType aggregateType(GridAggregate fn) const;
};
