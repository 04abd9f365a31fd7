#pragma once
// The "?" placeholders of a statement. A "?" inside a quoted text, a quoted
// name or a comment is part of the statement, not a placeholder.
#include <QString>
#include <functional>

namespace SqlPlaceholders {

// The statement with placeholder number i (from 0) replaced by text(i), and in
// *count the number of placeholders found. An unclosed quote or comment runs
// to the end of the statement, as the engines read it.
QString replace(const QString &sql, const std::function<QString(int)> &text, int *count);

// Number of placeholders of the statement.
int count(const QString &sql);

} // namespace SqlPlaceholders
