#include "GridValues.h"

#include "platform/sys/FormaData.h"
#include "platform/sys/Money.h"
#include "platform/sys/NumberSeparators.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace GridValues {

namespace {

// The digits of t from `from`, `n` of them; -1 when one is not a digit.
int digitsAt(const QString &t, int from, int n) {
  int v = 0;
  for (int i = from; i < from + n; ++i) {
    const char16_t c = t.at(i).unicode();
    if (c < u'0' || c > u'9')
      return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss" (a blank or a
// "T" before the time); an invalid date time for anything else.
QDateTime readIsoDateTime(const QString &t) {
  if ((t.size() != 10 && t.size() != 16 && t.size() != 19) || t.at(4) != u'-' || t.at(7) != u'-')
    return QDateTime();
  const int ano = digitsAt(t, 0, 4), mes = digitsAt(t, 5, 2), dia = digitsAt(t, 8, 2);
  const QDate d = ano > 0 && mes > 0 && dia > 0 ? QDate(ano, mes, dia) : QDate();
  if (!d.isValid())
    return QDateTime();
  if (t.size() == 10) {
    // A list holds the same days many times over; each local midnight is made
    // once (making one asks the system for the time zone).
    thread_local QHash<qint64, QDateTime> dias;
    auto i = dias.constFind(d.toJulianDay());
    if (i != dias.constEnd())
      return *i;
    if (dias.size() >= 8192)
      dias.clear();
    return *dias.insert(d.toJulianDay(), QDateTime(d, QTime(0, 0)));
  }
  if ((t.at(10) != u' ' && t.at(10) != u'T') || t.at(13) != u':' || (t.size() == 19 && t.at(16) != u':'))
    return QDateTime();
  const int hora = digitsAt(t, 11, 2), minuto = digitsAt(t, 14, 2), segundo = t.size() == 19 ? digitsAt(t, 17, 2) : 0;
  const QTime h = hora >= 0 && minuto >= 0 && segundo >= 0 ? QTime(hora, minuto, segundo) : QTime();
  return h.isValid() ? QDateTime(d, h) : QDateTime();
}

QDateTime readDateTime(const QVariant &raw) {
  if (raw.metaType().id() == QMetaType::QDateTime)
    return raw.toDateTime();
  if (raw.metaType().id() == QMetaType::QDate)
    return QDateTime(raw.toDate(), QTime(0, 0));
  const QString t = raw.toString().trimmed();
  // Every form below has digits: a blank date ("  -  -    ") is none, without trying them.
  if (std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }))
    return QDateTime();
  // Dates as the columns store them ("yyyy-MM-dd", with or without the time)
  // are read directly; what does not read so goes through the forms below.
  if (const QDateTime d = readIsoDateTime(t); d.isValid())
    return d;
  static const char *formats[] = {"yyyy-MM-dd HH:mm:ss",
                                  "yyyy-MM-dd HH:mm:ss.zzz",
                                  "yyyy-MM-ddTHH:mm:ss",
                                  "yyyy-MM-dd HH:mm",
                                  "yyyy-MM-dd",
                                  "dd-MM-yyyy HH:mm:ss",
                                  "dd-MM-yyyy HH:mm",
                                  "dd-MM-yyyy",
                                  "dd/MM/yyyy HH:mm",
                                  "dd/MM/yyyy",
                                  "d-M-yyyy",
                                  "d/M/yyyy"};
  for (const char *f : formats) {
    const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
    if (d.isValid())
      return d;
  }
  return QDateTime();
}

std::optional<double> readNumber(QString t) {
  t = t.trimmed();
  t.remove(QLatin1Char(' '));
  t.remove(QChar(0x00A0));
  if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1)
    return std::nullopt;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok)
    return std::nullopt;
  return d;
}

// Takes the thousands separators out of a number typed as the grid writes it
// ("1.234.567,89") or as an English sheet does ("1,234,567.89", "1.234.567"):
// with both marks the last one is the decimal point; the other separates
// groups, the first of one to three digits and every later one of exactly
// three. A text with one mark at most is left as it is (that mark is the
// decimal point). False when the marks make no such number ("1.23,45").
bool stripGroupSeparators(QString &s) {
  s.remove(QLatin1Char(' '));
  s.remove(QChar(0x00A0));
  const qsizetype commas = s.count(QLatin1Char(',')), points = s.count(QLatin1Char('.'));
  if (commas + points <= 1)
    return true;
  QChar group;
  qsizetype end = s.size();
  if (commas && points) {
    const bool commaDecimal = s.lastIndexOf(QLatin1Char(',')) > s.lastIndexOf(QLatin1Char('.'));
    group = commaDecimal ? QLatin1Char('.') : QLatin1Char(',');
    end = s.lastIndexOf(commaDecimal ? QLatin1Char(',') : QLatin1Char('.'));
  } else {
    group = commas ? QLatin1Char(',') : QLatin1Char('.');
  }
  const qsizetype start = (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) ? 1 : 0;
  qsizetype pos = s.indexOf(group);
  if (pos - start < 1 || pos - start > 3)
    return false;
  while (pos < end) {
    qsizetype next = s.indexOf(group, pos + 1);
    if (next < 0)
      next = end;
    if (next - pos - 1 != 3)
      return false;
    pos = next;
  }
  s.remove(group);
  return true;
}

// Digits of a non-negative decimal text grouped in threes with the program's separator.
QString group(const QString &digits, const QLocale &loc) {
  QString out;
  const int n = digits.size();
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0)
      out += NumberSeparators::group(loc);
    out += digits.at(i);
  }
  return out;
}

// A number picture section ("#,##0.00 €") applied to a plain decimal text
// without sign ("1234.5").
QString applyNumberPicture(const QString &section, const QVariant &absValue, GridValueType type) {
  const QLocale loc;
  int first = -1, last = -1;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section.at(i);
    if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
      if (first < 0)
        first = i;
      last = i;
    }
  }
  if (first < 0)
    return QString(section).remove(QLatin1Char('"')); // a section of literal text only
  QString prefix = section.left(first), suffix = section.mid(last + 1);
  const QString core = section.mid(first, last - first + 1);
  const int dot = core.indexOf(QLatin1Char('.'));
  const QString intPart = dot < 0 ? core : core.left(dot);
  const QString decPart = dot < 0 ? QString() : core.mid(dot + 1);
  const int maxDec = int(decPart.count(QLatin1Char('0')) + decPart.count(QLatin1Char('#')));
  const int minDec = int(decPart.count(QLatin1Char('0')));
  const int minInt = int(intPart.count(QLatin1Char('0')));
  const bool grouping = intPart.contains(QLatin1Char(','));
  const bool percent = (prefix + suffix).contains(QLatin1Char('%'));
  for (QString *s : {&prefix, &suffix})
    s->remove(QLatin1Char('"'));

  QString text;
  if (type == GridValueType::Money && !percent) {
    text = absValue.value<Money>().toString(qMin(maxDec, Money::Scale));
    if (maxDec > Money::Scale)
      text += QString(maxDec - Money::Scale, QLatin1Char('0'));
  } else {
    double d = absValue.toDouble();
    if (type == GridValueType::Money)
      d = absValue.value<Money>().toDouble();
    if (percent)
      d *= 100.0;
    text = QString::number(d, 'f', maxDec);
  }
  QString ip = text, dp;
  const int p = text.indexOf(QLatin1Char('.'));
  if (p >= 0) {
    ip = text.left(p);
    dp = text.mid(p + 1);
  }
  while (dp.size() > minDec && dp.endsWith(QLatin1Char('0')))
    dp.chop(1);
  if (ip == QLatin1String("0") && minInt == 0)
    ip.clear();
  while (ip.size() < minInt)
    ip.prepend(QLatin1Char('0'));
  if (grouping)
    ip = group(ip, loc);
  QString out = ip;
  if (!dp.isEmpty())
    out += loc.decimalPoint() + dp;
  if (out.isEmpty())
    out = QStringLiteral("0");
  return prefix + out + suffix;
}

bool isZero(const QVariant &v, GridValueType type) {
  if (type == GridValueType::Money)
    return v.value<Money>().isZero();
  return v.toDouble() == 0.0;
}

bool isNegative(const QVariant &v, GridValueType type) {
  if (type == GridValueType::Money)
    return v.value<Money>().isNegative();
  return v.toDouble() < 0.0;
}

QVariant absolute(const QVariant &v, GridValueType type) {
  if (type == GridValueType::Money)
    return QVariant::fromValue(v.value<Money>().abs());
  if (type == GridValueType::Integer)
    return QVariant(qAbs(v.toLongLong()));
  return QVariant(qAbs(v.toDouble()));
}

// Whether a formatted number shows its digits as zeros only: a value that
// rounds to zero under its picture is shown as a zero, never as "-0,00". A
// section of text alone ("Sim") shows no digit and rounds nothing.
bool roundsToZero(const QString &text) {
  bool digit = false;
  for (const QChar c : text) {
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
      return false;
    digit = digit || c == QLatin1Char('0');
  }
  return digit;
}

// The text regroup(l.toString(...), l) gives a number below 10^15, made
// without asking the locale for each number (the system's locale answers
// every question anew): the minus sign, the group separator every three
// digits from the first number of digits the locale groups, and the decimal
// separator before the fraction's digits (never grouped). What the locale
// writes so is found once a locale, from its own texts of a few numbers; a
// locale they do not show so (other digits, other groups) keeps its own way.
class TextoNumeros {
public:
  // A whole number.
  QString inteiro(const QLocale &l, qint64 n) {
    if (!(l == locale_) || !feito_)
      aprende(l);
    if (!valido_)
      return NumberSeparators::regroup(l.toString(n), l);
    return monta(n);
  }
  // A number whose digits in the fixed form (`fixo`, "1234.5", without a
  // sign) are those of l.toString(d, 'f', QLocale::FloatingPointShortest);
  // a null text when the locale keeps its own way.
  QString fraccao(const QLocale &l, std::string_view fixo, bool negativo) {
    if (!(l == locale_) || !feito_)
      aprende(l);
    return valido_ ? montaFixo(fixo, negativo) : QString();
  }

private:
  QString monta(qint64 n) const {
    char digitos[24];
    const std::to_chars_result r = std::to_chars(digitos, digitos + sizeof digitos, n < 0 ? -n : n);
    return montaFixo(std::string_view(digitos, size_t(r.ptr - digitos)), n < 0);
  }
  QString montaFixo(std::string_view fixo, bool negativo) const {
    const size_t ponto = fixo.find('.');
    const int k = int(ponto == std::string_view::npos ? fixo.size() : ponto);
    const bool agrupa = !grupo_.isEmpty() && k >= minimo_;
    // Written in place, in one text of the greatest length it may take.
    QString t(int(fixo.size()) + k / 3 * grupo_.size() + menos_.size() + decimal_.size(), Qt::Uninitialized);
    QChar *p = t.data();
    const auto poe = [&p](const QString &s) {
      std::copy(s.cbegin(), s.cend(), p);
      p += s.size();
    };
    if (negativo)
      poe(menos_);
    for (int i = 0; i < k; ++i) {
      if (agrupa && i > 0 && (k - i) % 3 == 0)
        poe(grupo_);
      *p++ = QLatin1Char(fixo[size_t(i)]);
    }
    if (ponto != std::string_view::npos) {
      poe(decimal_);
      for (size_t i = ponto + 1; i < fixo.size(); ++i)
        *p++ = QLatin1Char(fixo[i]);
    }
    t.truncate(int(p - t.constData()));
    return t;
  }
  static QString curto(const QLocale &l, double d) {
    return NumberSeparators::regroup(l.toString(d, 'f', QLocale::FloatingPointShortest), l);
  }
  void aprende(const QLocale &l) {
    locale_ = l;
    feito_ = true;
    valido_ = false;
    const QString proprio = NumberSeparators::regroup(l.toString(qint64(-1)), l);
    const QString meio = curto(l, 0.5);
    if (!proprio.endsWith(QLatin1Char('1')) || meio.size() < 3 || !meio.startsWith(QLatin1Char('0')) ||
        !meio.endsWith(QLatin1Char('5')))
      return;
    menos_ = proprio.chopped(1);
    decimal_ = meio.mid(1, meio.size() - 2);
    grupo_ = l.groupSeparator().isEmpty() ? QString() : NumberSeparators::group(l);
    minimo_ = 4;
    while (minimo_ < 7 && !NumberSeparators::regroup(l.toString(qint64(std::pow(10, minimo_ - 1))), l).contains(grupo_))
      ++minimo_;
    valido_ = true;
    for (qint64 v :
         {qint64(0), qint64(7), qint64(-7), qint64(999), qint64(1234), qint64(-1234), qint64(12345), qint64(123456),
          qint64(1234567), qint64(-1234567), qint64(12345678901234), qint64(999999999999999), qint64(-999999999999999)})
      valido_ = valido_ && monta(v) == NumberSeparators::regroup(l.toString(v), l);
    for (double v : {0.5, -0.25, 0.0001, 1234.5, -1234567.125, 123456789012.345}) {
      char fixo[48];
      const std::to_chars_result r = std::to_chars(fixo, fixo + sizeof fixo, std::fabs(v), std::chars_format::fixed);
      valido_ = valido_ && r.ec == std::errc() &&
                montaFixo(std::string_view(fixo, size_t(r.ptr - fixo)), v < 0) == curto(l, v);
    }
  }

  QLocale locale_;
  QString menos_, grupo_, decimal_;
  int minimo_ = 4;
  bool feito_ = false, valido_ = false;
};

// QLocale's toString(d, 'g', 15) as regroup leaves it, the text of a number
// without a picture, made the shorter way where that gives the same text: a
// whole number below 10^15 is its integer's text, and a number from 10^-4 up
// to 10^15 whose shortest digits that read back as it are 15 or fewer is the
// fixed form of those digits (rounding to 15 digits gives them, followed by
// zeros the 'g' form drops). Any other number takes the general way, which
// makes its digits the slow way where the quick one cannot tell them.
QString textoG15(const QLocale &l, double d) {
  const double a = std::fabs(d);
  if (!std::isfinite(d) || a >= 1e15 || (d == 0 && std::signbit(d)))
    return NumberSeparators::regroup(l.toString(d, 'g', 15), l);
  thread_local TextoNumeros numeros;
  if (d == std::trunc(d))
    return numeros.inteiro(l, qint64(d));
  if (a >= 1e-4) {
    char buf[48];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    int digitos = 0;
    for (const char *p = buf; p < r.ptr && *p != 'e'; ++p)
      digitos += *p >= '0' && *p <= '9';
    if (r.ec == std::errc() && digitos <= 15) {
      const std::to_chars_result f = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed);
      if (f.ec == std::errc())
        if (QString t = numeros.fraccao(l, std::string_view(buf, size_t(f.ptr - buf)), d < 0); !t.isNull())
          return t;
      return NumberSeparators::regroup(l.toString(d, 'f', QLocale::FloatingPointShortest), l);
    }
  }
  return NumberSeparators::regroup(l.toString(d, 'g', 15), l);
}

QString formatNumber(const QVariant &v, GridValueType type, const QString &picture) {
  const QVariant a = absolute(v, type);
  if (picture.trimmed().isEmpty()) {
    if (type == GridValueType::Money) {
      const QString t = applyNumberPicture(QStringLiteral("#,##0.00"), a, type);
      return isNegative(v, type) && !roundsToZero(t) ? QStringLiteral("-") + t : t;
    }
    if (type == GridValueType::Integer)
      return QString::number(v.toLongLong());
    return textoG15(QLocale(), v.toDouble());
  }
  // Up to three sections: positive; negative; zero. A negative value under a
  // one-section picture gets a leading minus. A value that rounds to zero
  // under the first section is a zero.
  const QStringList sections = picture.split(QLatin1Char(';'));
  const QString positive = applyNumberPicture(sections.at(0), a, type);
  const bool zero = isZero(v, type) || roundsToZero(positive);
  if (zero && sections.size() >= 3)
    return applyNumberPicture(sections.at(2), a, type);
  if (isNegative(v, type) && !zero) {
    if (sections.size() >= 2 && !sections.at(1).isEmpty())
      return applyNumberPicture(sections.at(1), a, type);
    return QStringLiteral("-") + positive;
  }
  return positive;
}

} // namespace

QVariant normalise(const QVariant &raw, GridValueType type) {
  if (!raw.isValid() || raw.isNull())
    return QVariant();
  // A value read already of the column's kind is taken as it is (a shared copy).
  const int id = raw.typeId();
  if ((type == GridValueType::Text && id == QMetaType::QString) ||
      (type == GridValueType::Integer && id == QMetaType::LongLong) ||
      (type == GridValueType::Number && id == QMetaType::Double))
    return raw;
  switch (type) {
  case GridValueType::Text:
    return raw.toString();
  case GridValueType::Integer: {
    bool ok = false;
    const qlonglong v = raw.toLongLong(&ok);
    if (ok)
      return v;
    const auto d = readNumber(raw.toString());
    return d ? QVariant(qlonglong(*d)) : QVariant();
  }
  case GridValueType::Number: {
    bool ok = false;
    const double v = raw.toDouble(&ok);
    if (ok)
      return v;
    const auto d = readNumber(raw.toString());
    return d ? QVariant(*d) : QVariant();
  }
  case GridValueType::Money:
    if (raw.metaType() == QMetaType::fromType<Money>())
      return raw;
    return QVariant::fromValue(Money::fromVariant(raw));
  case GridValueType::Date: {
    const QDateTime d = readDateTime(raw);
    return d.isValid() ? QVariant(d) : QVariant();
  }
  case GridValueType::Boolean: {
    const QString t = raw.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("sim"))
      return true;
    if (t == QLatin1String("false") || t == QLatin1String("não") || t.isEmpty())
      return false;
    return raw.toLongLong() != 0;
  }
  }
  return raw;
}

int compare(const QVariant &a, const QVariant &b, GridValueType type) {
  const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
  if (na || nb)
    return na == nb ? 0 : (na ? -1 : 1);
  auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (type) {
  case GridValueType::Text:
    // Typed texts are compared where they are held, without a copy.
    if (a.metaType() == QMetaType::fromType<QString>() && b.metaType() == QMetaType::fromType<QString>())
      return QString::compare(*static_cast<const QString *>(a.constData()),
                              *static_cast<const QString *>(b.constData()), Qt::CaseInsensitive);
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
  case GridValueType::Integer:
    return cmp(a.toLongLong(), b.toLongLong());
  case GridValueType::Number:
    return cmp(a.toDouble(), b.toDouble());
  case GridValueType::Money:
    return cmp(a.value<Money>().raw(), b.value<Money>().raw());
  case GridValueType::Date:
    return cmp(a.toDateTime(), b.toDateTime());
  case GridValueType::Boolean:
    return cmp(int(a.toBool()), int(b.toBool()));
  }
  return 0;
}

std::optional<QVariant> parseInput(const QString &text, GridValueType type) {
  QString t = text.trimmed();
  if (t.isEmpty())
    return std::nullopt;
  // A number typed as the grid shows it reads back ("1.234,5").
  if ((type == GridValueType::Number || type == GridValueType::Money) && !stripGroupSeparators(t))
    return std::nullopt;
  switch (type) {
  case GridValueType::Text:
    return QVariant(text);
  case GridValueType::Integer: {
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    if (!re.match(t).hasMatch())
      return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    return ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
  }
  case GridValueType::Number: {
    const auto d = readNumber(t);
    return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
  }
  case GridValueType::Money: {
    const auto m = Money::parse(t);
    return m ? std::optional<QVariant>(QVariant::fromValue(*m)) : std::nullopt;
  }
  case GridValueType::Date: {
    const QDateTime d = readDateTime(t);
    return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
  }
  case GridValueType::Boolean: {
    const QString l = t.toLower();
    if (l == QLatin1String("1") || l == QLatin1String("-1") || l == QLatin1String("sim") || l == QLatin1String("true"))
      return QVariant(true);
    if (l == QLatin1String("0") || l == QLatin1String("não") || l == QLatin1String("nao") ||
        l == QLatin1String("false"))
      return QVariant(false);
    return std::nullopt;
  }
  }
  return std::nullopt;
}

QString format(const QVariant &value, GridValueType type, const QString &picture) {
  if (!value.isValid() || value.isNull())
    return QString();
  switch (type) {
  case GridValueType::Text:
    return value.toString();
  case GridValueType::Integer:
  case GridValueType::Number:
  case GridValueType::Money:
    return formatNumber(value, type, picture);
  case GridValueType::Date: {
    const QDateTime d = value.toDateTime();
    if (!picture.trimmed().isEmpty())
      return QLocale().toString(d, picture);
    return d.time() == QTime(0, 0) ? FormaData::texto(d.date()) : d.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
  }
  case GridValueType::Boolean:
    return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
  }
  return value.toString();
}

QVariant toSqlParameter(const QVariant &value, GridValueType type) {
  switch (type) {
  case GridValueType::Integer:
    return QVariant(value.toLongLong());
  case GridValueType::Number:
    return QVariant(value.toDouble());
  case GridValueType::Money:
    return value.value<Money>().toVariant();
  case GridValueType::Date: {
    const QDateTime d = value.toDateTime();
    return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("yyyy-MM-dd"))
                                   : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  case GridValueType::Boolean:
    return QVariant(value.toBool() ? 1 : 0);
  case GridValueType::Text:
    break;
  }
  return QVariant(value.toString());
}

QString expectedText(GridValueType type) {
  switch (type) {
  case GridValueType::Text:
    return QStringLiteral("é esperado um texto");
  case GridValueType::Integer:
    return QStringLiteral("é esperado um número inteiro");
  case GridValueType::Number:
    return QStringLiteral("é esperado um número");
  case GridValueType::Money:
    return QStringLiteral("é esperado um valor monetário");
  case GridValueType::Date:
    return QStringLiteral("é esperada uma data");
  case GridValueType::Boolean:
    return QStringLiteral("é esperado Sim ou Não");
  }
  return QString();
}

bool isStoredDate(const QString &text) {
  return readIsoDateTime(text).isValid();
}

} // namespace GridValues
