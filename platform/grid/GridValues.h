#pragma once
// Typed values of grid cells: reading them from the row source, comparing,
// formatting with the program's format pictures, and reading what a user types
// in a filter or a search.
#include "GridTypes.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace GridValues {

// The cell value as the column's type holds it: qlonglong, double, Money,
// QDateTime, bool or QString; a null stays null (an invalid QVariant).
QVariant normalise(const QVariant &raw, GridValueType type);
// Orders two normalised values of one column; nulls first. Texts compare
// without regard to case, as the user reads them.
int compare(const QVariant &a, const QVariant &b, GridValueType type);
// A value typed by the user, read for the column's type; nullopt when the text
// is not a value of that type. An empty text is not a value.
std::optional<QVariant> parseInput(const QString &text, GridValueType type);
// Text of a normalised value under a format picture ("#,##0.00", "0;-0;''",
// "dd-MM-yyyy"); an empty picture gives the type's plain form.
QString format(const QVariant &value, GridValueType type, const QString &picture);
// A value ready to be bound to a statement comparing it with the column.
QVariant toSqlParameter(const QVariant &value, GridValueType type);
// What a column of the type expects, for messages ("é esperada uma data").
QString expectedText(GridValueType type);
// Whether a text is a date as the columns store it ("yyyy-MM-dd", with or
// without the time).
bool isStoredDate(const QString &text);

} // namespace GridValues
