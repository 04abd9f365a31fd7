#pragma once
// The rows a report runs over, read forward once. The engine asks only for
// the next row and for values by column name, so a query, a list of maps or a
// generated sequence can feed it alike.
#include <QString>
#include <QVariant>

class ReportCursor {
public:
  virtual ~ReportCursor() = default;
  // Moves to the next row (the first one on the first call); false past the end.
  virtual bool next() = 0;
  // Value of a column of the current row, by name without regard to case; an
  // unknown column gives an invalid value.
  virtual QVariant value(const QString &column) const = 0;
};
