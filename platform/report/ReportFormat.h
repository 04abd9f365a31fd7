#pragma once
// Output formats of report fields, in the notation the stored layouts use:
// number masks ("#,##0.00", "0.0%", "0.00 €;(0.00)"), date and time masks
// ("dd-mm-yyyy", "hh:nn", where "m" after an hour means minutes) and a few
// named formats ("Standard", "Fixed", "Percent", "Currency", "Short Date",
// "Short Time", "Yes/No"). Numbers are rounded exactly through Money, with
// the current locale's separators.
#include "platform/sys/Money.h"

#include <QString>
#include <QVariant>
#include <optional>

class ReportFormat {
public:
  static QString format(const QVariant &value, const QString &format);
  // The value as an exact amount: numbers, Money and numeric texts; nullopt otherwise.
  static std::optional<Money> toMoney(const QVariant &value);
  // Plain text of a value with no format.
  static QString plain(const QVariant &value);

private:
  static QString formatNumber(Money m, const QString &pattern);
  static QString formatDate(const QVariant &value, const QString &pattern);
};
