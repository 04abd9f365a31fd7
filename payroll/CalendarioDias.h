#pragma once
// Day counts over week masks (seven characters, Sunday first; a character
// other than "0" marks the day).
#include <QDate>
#include <QString>

namespace CalendarioDias {

// True when the mask marks the date's weekday and the date is neither a
// Saturday nor a Sunday. An empty mask means the default working week.
bool DiaUtil(const QDate &d, const QString &mascara);
// Days from inicio to fim, both included, whose weekday the mask marks (an
// empty mask is "0111110"); 0 when inicio is after fim.
int DiasUteisPeriodo(const QDate &inicio, const QDate &fim, const QString &mascara = QString());
// Days from inicio to fim, both included; 0 when inicio is after fim.
int DiasPeriodo(const QDate &inicio, const QDate &fim);

} // namespace CalendarioDias
