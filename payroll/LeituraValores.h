#pragma once
// How the payroll objects read the columns of a row: amounts through the
// common decimal reader (first "," as ".", the number the text starts with,
// four decimals), ids and marks through the plain reader, texts trimmed, a
// null as empty or 0. Dates are "yyyy-MM-dd" texts.
#include "platform/sys/Money.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class LeituraDireta;

namespace LeituraValores {

// The decimal reader: an empty or non-numeric text gives 0; more than four
// decimals are rounded to the even neighbour.
Money decimal(const QVariant &v);
// The plain reader: the number the text starts with, "." as decimal point.
Money simples(const QVariant &v);
// The plain reader rounded to a whole number, halves to the even neighbour.
int inteiro(const QVariant &v);
// The decimal reader rounded to a whole number, halves to the even neighbour.
int inteiroDecimal(const QVariant &v);
QString texto(const QVariant &v);

// The same readers over a cell of a direct read, taking a whole number, an
// amount or a day without a QVariant where the read gives it so (a day on
// PostgreSQL from the server's text, not through a moment in local time made
// for each row).
int inteiroDe(const LeituraDireta &q, int i);
Money decimalDe(const LeituraDireta &q, int i);
QString textoDia(const LeituraDireta &q, int i);

// A column of a record read by name without regard to case; a missing column
// reads as null.
QVariant campo(const QSqlRecord &r, const QString &nome);

// "yyyy-MM-dd" or "dd-MM-yyyy"; an empty text gives no date (the caller
// decides which day stands in, from its context). Days past the end of a
// month carry over (29 February of a common year gives 1 March).
QDate textoParaData(const QString &texto);
// The stored form of a day: "yyyy-MM-dd".
QString textoData(const QDate &d);

} // namespace LeituraValores
