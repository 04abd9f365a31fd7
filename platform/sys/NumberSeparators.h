#pragma once
// The separators the program writes numbers with. Portuguese accounting writes
// "1.234,56": a point between the thousands and a comma before the decimals.
// The locale data of Portuguese puts a no-break space between the thousands,
// which no clerk types and no other document of the company shows, so the
// program keeps the point; every other language keeps its locale's own.
#include <QLocale>
#include <QString>

namespace NumberSeparators {

// Between groups of three digits: "." for Portuguese, the locale's otherwise.
QString group(const QLocale &locale = QLocale());
// Before the decimals: the locale's.
QString decimal(const QLocale &locale = QLocale());
// A text the locale formatted (QLocale::toString) with the program's group
// separator in place of the locale's.
QString regroup(QString text, const QLocale &locale = QLocale());

} // namespace NumberSeparators
