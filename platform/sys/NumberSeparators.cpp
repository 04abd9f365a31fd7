#include "NumberSeparators.h"

namespace NumberSeparators {

QString group(const QLocale &locale) {
  if (locale.language() == QLocale::Portuguese && locale.decimalPoint() == QLatin1String(","))
    return QStringLiteral(".");
  return locale.groupSeparator();
}

QString decimal(const QLocale &locale) {
  return locale.decimalPoint();
}

QString regroup(QString text, const QLocale &locale) {
  const QString own = locale.groupSeparator();
  const QString ours = group(locale);
  if (own != ours && !own.isEmpty())
    text.replace(own, ours);
  return text;
}

} // namespace NumberSeparators
