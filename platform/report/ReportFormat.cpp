#include "ReportFormat.h"
#include "platform/sys/FormaData.h"
#include "platform/sys/NumberSeparators.h"

#include <QDateTime>
#include <QLocale>

namespace {

bool isIntegerType(int id) {
  return id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::LongLong || id == QMetaType::ULongLong ||
         id == QMetaType::Short || id == QMetaType::UShort || id == QMetaType::Long || id == QMetaType::ULong ||
         id == QMetaType::Char || id == QMetaType::SChar || id == QMetaType::UChar;
}

// Splits a format into its ";" sections, quotes and escapes respected.
QStringList sections(const QString &f) {
  QStringList out;
  QString cur;
  bool quoted = false;
  for (qsizetype i = 0; i < f.size(); ++i) {
    const QChar c = f.at(i);
    if (c == u'"')
      quoted = !quoted;
    if (c == u'\\' && i + 1 < f.size()) {
      cur += c;
      cur += f.at(++i);
      continue;
    }
    if (c == u';' && !quoted) {
      out << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  out << cur;
  return out;
}

QString namedFormat(const QString &f) {
  static const QHash<QString, QString> named{
      {QStringLiteral("general number"), QStringLiteral("0.####")},
      {QStringLiteral("standard"), QStringLiteral("#,##0.00")},
      {QStringLiteral("fixed"), QStringLiteral("0.00")},
      {QStringLiteral("percent"), QStringLiteral("0.00%")},
      {QStringLiteral("currency"), QStringLiteral("#,##0.00 €")},
      {QStringLiteral("short date"), QStringLiteral("dd-mm-yyyy")},
      {QStringLiteral("general date"), QStringLiteral("dd-mm-yyyy hh:nn:ss")},
      {QStringLiteral("short time"), QStringLiteral("hh:nn")},
      {QStringLiteral("long time"), QStringLiteral("hh:nn:ss")},
  };
  return named.value(f.toLower(), f);
}

bool isNumberPattern(const QString &f) {
  bool quoted = false;
  for (qsizetype i = 0; i < f.size(); ++i) {
    const QChar c = f.at(i);
    if (c == u'"')
      quoted = !quoted;
    else if (c == u'\\')
      ++i;
    else if (!quoted && (c == u'0' || c == u'#'))
      return true;
  }
  return false;
}

QString groupDigits(const QString &digits) {
  const QString sep = NumberSeparators::group();
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0)
      out += sep;
    out += digits.at(i);
  }
  return out;
}

} // namespace

std::optional<Money> ReportFormat::toMoney(const QVariant &value) {
  if (!value.isValid() || value.isNull())
    return std::nullopt;
  const int id = value.metaType().id();
  if (id == qMetaTypeId<Money>())
    return value.value<Money>();
  if (isIntegerType(id))
    return Money::fromInt(value.toLongLong());
  if (id == QMetaType::Double || id == QMetaType::Float)
    return Money::fromDouble(value.toDouble());
  if (id == QMetaType::QString || id == QMetaType::QByteArray)
    return Money::parse(value.toString());
  return std::nullopt;
}

QString ReportFormat::plain(const QVariant &value) {
  if (!value.isValid() || value.isNull())
    return {};
  const int id = value.metaType().id();
  if (id == qMetaTypeId<Money>()) {
    QString s = value.value<Money>().toString(Money::Scale);
    while (s.endsWith(u'0'))
      s.chop(1);
    if (s.endsWith(u'.'))
      s.chop(1);
    return s.replace(u'.', QLocale().decimalPoint());
  }
  if (id == QMetaType::Double || id == QMetaType::Float) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
  }
  if (id == QMetaType::Bool)
    return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
  if (id == QMetaType::QDate)
    return FormaData::texto(value.toDate());
  if (id == QMetaType::QDateTime)
    return value.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
  if (id == QMetaType::QTime)
    return value.toTime().toString(QStringLiteral("HH:mm:ss"));
  return value.toString();
}

QString ReportFormat::format(const QVariant &value, const QString &fmt) {
  if (!value.isValid() || value.isNull())
    return {};
  // Blanks after a section are the section: "0.00; ; " prints zero and
  // negative values as a blank.
  QString lead = fmt;
  while (!lead.isEmpty() && lead.front().isSpace())
    lead.remove(0, 1);
  const QString f = lead.contains(u';') ? lead : namedFormat(lead.trimmed());
  if (f.isEmpty())
    return plain(value);
  if (f.compare(QStringLiteral("Yes/No"), Qt::CaseInsensitive) == 0 ||
      f.compare(QStringLiteral("Sim/Não"), Qt::CaseInsensitive) == 0) {
    const auto m = toMoney(value);
    const bool yes = m ? !m->isZero() : value.toBool();
    return yes ? QStringLiteral("Sim") : QStringLiteral("Não");
  }
  if (isNumberPattern(f)) {
    const auto m = toMoney(value);
    if (!m)
      return plain(value);
    const QStringList parts = sections(f);
    if (m->isNegative() && parts.size() > 1 && !parts.at(1).isEmpty())
      return formatNumber(m->abs(), parts.at(1));
    if (m->isZero() && parts.size() > 2 && !parts.at(2).isEmpty())
      return formatNumber(*m, parts.at(2));
    return formatNumber(*m, parts.at(0));
  }
  return formatDate(value, f);
}

QString ReportFormat::formatNumber(Money m, const QString &pattern) {
  QString prefix, suffix, intPart, decPart;
  bool inNumber = false, afterNumber = false, inDecimals = false, grouping = false, percent = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    QString *lit = afterNumber || inNumber ? &suffix : &prefix;
    if (c == u'"') {
      const qsizetype end = pattern.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end;
      if (inNumber) {
        inNumber = false;
        afterNumber = true;
        lit = &suffix;
      }
      *lit += pattern.mid(i + 1, stop - i - 1);
      i = stop;
      continue;
    }
    if (c == u'\\') {
      if (inNumber) {
        inNumber = false;
        afterNumber = true;
        lit = &suffix;
      }
      if (i + 1 < pattern.size())
        *lit += pattern.at(++i);
      continue;
    }
    const bool digitChar = c == u'#' || c == u'0';
    const bool numberChar = digitChar || ((c == u',' || c == u'.') &&
                                          (inNumber || (!afterNumber && i + 1 < pattern.size() &&
                                                        (pattern.at(i + 1) == u'#' || pattern.at(i + 1) == u'0'))));
    if (numberChar && !afterNumber) {
      inNumber = true;
      if (c == u'.') {
        inDecimals = true;
      } else if (c == u',') {
        if (!inDecimals)
          grouping = true;
      } else if (inDecimals) {
        decPart += c;
      } else {
        intPart += c;
      }
      continue;
    }
    if (inNumber) {
      inNumber = false;
      afterNumber = true;
    }
    if (c == u'%')
      percent = true;
    (afterNumber ? suffix : prefix) += c;
  }

  if (intPart.isEmpty() && decPart.isEmpty())
    return prefix + suffix; // a section of literals only, such as a text for zero
  if (percent)
    m = m * 100;
  const int decMax = int(qMin<qsizetype>(decPart.size(), Money::Scale));
  const int decMin = int(qMin<qsizetype>(decPart.count(u'0'), decMax));
  const Money r = m.rounded(decMax, Money::Rounding::HalfUp);
  QString digits = r.abs().toString(decMax);
  QString ip = digits, dp;
  if (const qsizetype dot = digits.indexOf(u'.'); dot >= 0) {
    ip = digits.left(dot);
    dp = digits.mid(dot + 1);
  }
  while (dp.size() > decMin && dp.endsWith(u'0'))
    dp.chop(1);
  const int intMin = int(intPart.count(u'0'));
  if (ip == QStringLiteral("0") && intMin == 0)
    ip.clear();
  while (ip.size() < intMin)
    ip.prepend(u'0');
  if (grouping)
    ip = groupDigits(ip);
  QString number = ip;
  if (!dp.isEmpty())
    number += QLocale().decimalPoint() + dp;
  if (number.isEmpty())
    number = QStringLiteral("0");
  const QString sign = r.isNegative() ? QStringLiteral("-") : QString();
  return sign + prefix + number + suffix;
}

QString ReportFormat::formatDate(const QVariant &value, const QString &pattern) {
  QDateTime dt;
  bool hasDate = true;
  const int id = value.metaType().id();
  if (id == QMetaType::QDate) {
    dt = QDateTime(value.toDate(), QTime(0, 0));
  } else if (id == QMetaType::QDateTime) {
    dt = value.toDateTime();
  } else if (id == QMetaType::QTime) {
    dt = QDateTime(QDate(1899, 12, 30), value.toTime());
    hasDate = false;
  } else if (id == QMetaType::QString) {
    const QString s = value.toString().trimmed();
    for (const QString &f : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                             QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd"),
                             QStringLiteral("dd-MM-yyyy"), QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
      if (s.size() < f.size() - 2)
        continue;
      dt = QDateTime::fromString(s.left(f.size()), f);
      if (!dt.isValid() && f.startsWith(u'H')) {
        const QTime t = QTime::fromString(s, f);
        if (t.isValid()) {
          dt = QDateTime(QDate(1899, 12, 30), t);
          hasDate = false;
        }
      }
      if (dt.isValid())
        break;
    }
  }
  if (!dt.isValid())
    return plain(value);
  Q_UNUSED(hasDate);

  const QLocale loc;
  QString out;
  QChar lastKind; // the previous date or time token, to tell months from minutes
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == u'"') {
      const qsizetype end = pattern.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end;
      out += pattern.mid(i + 1, stop - i - 1);
      i = stop;
      continue;
    }
    if (c == u'\\') {
      if (i + 1 < pattern.size())
        out += pattern.at(++i);
      continue;
    }
    const QChar lc = c.toLower();
    if (lc != u'd' && lc != u'm' && lc != u'y' && lc != u'h' && lc != u'n' && lc != u's') {
      out += c;
      continue;
    }
    qsizetype n = 1;
    while (i + n < pattern.size() && pattern.at(i + n).toLower() == lc)
      ++n;
    QChar kind = lc;
    if (lc == u'm') {
      // "m" right after an hour, or right before seconds, is the minutes.
      qsizetype j = i + n;
      while (j < pattern.size() && !pattern.at(j).isLetter())
        ++j;
      const bool beforeSeconds = j < pattern.size() && pattern.at(j).toLower() == u's';
      if (lastKind == u'h' || beforeSeconds)
        kind = u'n';
    }
    const QDate d = dt.date();
    const QTime t = dt.time();
    auto num = [](int v, qsizetype width) { return QString::number(v).rightJustified(int(width), u'0'); };
    switch (kind.unicode()) {
    case 'd':
      out += n >= 4   ? loc.dayName(d.dayOfWeek())
             : n == 3 ? loc.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                      : num(d.day(), n);
      break;
    case 'm':
      out += n >= 4   ? loc.monthName(d.month())
             : n == 3 ? loc.monthName(d.month(), QLocale::ShortFormat)
                      : num(d.month(), n);
      break;
    case 'y':
      out += n <= 2 ? num(d.year() % 100, 2) : num(d.year(), 4);
      break;
    case 'h':
      out += num(t.hour(), qMin<qsizetype>(n, 2));
      break;
    case 'n':
      out += num(t.minute(), qMin<qsizetype>(n, 2));
      break;
    case 's':
      out += num(t.second(), qMin<qsizetype>(n, 2));
      break;
    }
    lastKind = kind;
    i += n - 1;
  }
  return out;
}
