#include "Money.h"

#include <QDebug>
#include <cmath>
#include <cstring>

namespace {

// Divides n by d (d > 0) rounding by mode.
__int128 divRound(__int128 n, __int128 d, Money::Rounding mode) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  __int128 q = n / d;
  __int128 r = n % d; // same sign as n
  if (r == 0)
    return q;
  const bool neg = n < 0;
  const __int128 ar = r < 0 ? -r : r;
  switch (mode) {
  case Money::Rounding::TowardZero:
    return q;
  case Money::Rounding::Down:
    return neg ? q - 1 : q;
  case Money::Rounding::Up:
    return neg ? q - 1 : q + 1;
  case Money::Rounding::HalfUp:
    if (2 * ar >= d)
      return neg ? q - 1 : q + 1;
    return q;
  case Money::Rounding::HalfEven:
    if (2 * ar > d || (2 * ar == d && (q % 2 != 0)))
      return neg ? q - 1 : q + 1;
    return q;
  }
  return q;
}

constexpr int64_t pow10(int n) {
  int64_t p = 1;
  for (int i = 0; i < n; ++i)
    p *= 10;
  return p;
}

} // namespace

Money Money::fromDouble(double d) {
  if (const auto m = fromDoubleChecked(d))
    return *m;
  qWarning("Money: %g is not an amount; taken as 0", d);
  return Money();
}

std::optional<Money> Money::fromDoubleChecked(double d) {
  // Round through the shortest decimal text of the double, so that 0.1 is 0.1
  // and not the binary neighbour, then half-even at the fourth decimal.
  if (!std::isfinite(d))
    return std::nullopt;
  const double a = std::fabs(d);
  // Past max() (922337203685477.5807): the text below would not parse either.
  if (a >= 922337203685478.0)
    return std::nullopt;
  if (a < 1e12) {
    // The same in integers, as a database's amounts are read by the hundred
    // thousand: the double is mant / 2^k exactly; its ten decimals are rounded
    // half away from zero as the text is, then half-even to four.
    int e = 0;
    const double f = std::frexp(a, &e);
    const int64_t mant = int64_t(std::ldexp(f, 53));
    const int k = 53 - e;
    const __int128 escalado = __int128(mant) * __int128(pow10(10));
    __int128 n = 0;
    if (k <= 0)
      n = escalado << -k;
    else if (k < 120)
      n = (escalado + (__int128(1) << (k - 1))) >> k;
    const __int128 raw = divRound(n, pow10(10 - Scale), Rounding::HalfEven);
    return fromRaw(int64_t(d < 0 ? -raw : raw));
  }
  return parse(QString::number(d, 'f', 10));
}

std::optional<Money> Money::parse(const QString &text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (!c.isSpace() && c != QChar(0x00A0))
      s.append(c);
  if (s.isEmpty())
    return std::nullopt;
  bool neg = false;
  int i = 0;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    i = 1;
  }
  __int128 intPart = 0;
  __int128 frac = 0;
  int fracDigits = 0;
  bool seenSep = false, anyDigit = false;
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.isDigit() && c.unicode() < 128) {
      anyDigit = true;
      const int dgt = c.unicode() - '0';
      if (!seenSep) {
        intPart = intPart * 10 + dgt;
        if (intPart > (__int128)INT64_MAX / Unit)
          return std::nullopt;
      } else {
        frac = frac * 10 + dgt;
        ++fracDigits;
        if (fracDigits > 30)
          return std::nullopt;
      }
    } else if ((c == ',' || c == '.') && !seenSep) {
      seenSep = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit)
    return std::nullopt;
  __int128 raw = intPart * Unit;
  if (fracDigits <= Scale) {
    raw += frac * pow10(Scale - fracDigits);
  } else {
    __int128 div = 1;
    for (int k = 0; k < fracDigits - Scale; ++k)
      div *= 10;
    raw += divRound(frac, div, Rounding::HalfEven);
  }
  // The integer part fits; with its decimals the whole may still not.
  if (raw > MaxRaw)
    return std::nullopt;
  return fromRaw(int64_t(neg ? -raw : raw));
}

std::optional<Money> Money::fromVariantChecked(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return Money();
  // The type compared first: asking whether a variant converts is a lookup
  // in the registry of conversions, and this runs for every value read.
  if (v.userType() == qMetaTypeId<Money>())
    return v.value<Money>();
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::LongLong:
  case QMetaType::Short:
  case QMetaType::Bool:
    return fromIntChecked(v.toLongLong());
  case QMetaType::UInt:
  case QMetaType::ULongLong: {
    const qulonglong u = v.toULongLong();
    return u > qulonglong(INT64_MAX) ? std::nullopt : fromIntChecked(qlonglong(u));
  }
  case QMetaType::Double:
  case QMetaType::Float:
    return fromDoubleChecked(v.toDouble());
  default:
    return parse(v.toString());
  }
}

Money Money::fromVariant(const QVariant &v) {
  if (const auto m = fromVariantChecked(v))
    return *m;
  // A text that is no number reads as 0, as it always has; a number past the
  // range is a fault worth a line in the log.
  switch (v.typeId()) {
  case QMetaType::QString:
  case QMetaType::QByteArray:
    break;
  default:
    qWarning() << "Money: value out of range taken as 0:" << v;
  }
  return Money();
}

int Money::toChars(char (&buf)[32], int decimals) const {
  if (decimals < 0)
    decimals = 0;
  if (decimals > Scale)
    decimals = Scale;
  const Money r = rounded(decimals, Rounding::HalfUp);
  // Written right to left, then moved to the buffer's start.
  uint64_t a = r.v_ < 0 ? uint64_t(0) - uint64_t(r.v_) : uint64_t(r.v_);
  uint64_t ip = a / uint64_t(Unit);
  uint64_t fp = (a % uint64_t(Unit)) / uint64_t(pow10(Scale - decimals));
  int i = int(sizeof buf);
  for (int d = 0; d < decimals; ++d) {
    buf[--i] = char('0' + fp % 10);
    fp /= 10;
  }
  if (decimals > 0)
    buf[--i] = '.';
  do {
    buf[--i] = char('0' + ip % 10);
    ip /= 10;
  } while (ip != 0);
  if (r.v_ < 0)
    buf[--i] = '-';
  const int n = int(sizeof buf) - i;
  std::memmove(buf, buf + i, size_t(n));
  return n;
}

QString Money::toString(int decimals) const {
  char buf[32];
  const int n = toChars(buf, decimals);
  return QString::fromLatin1(buf, n);
}

Money Money::rounded(int decimals, Rounding mode) const {
  if (decimals >= Scale)
    return *this;
  if (decimals < 0)
    decimals = 0;
  const int64_t step = pow10(Scale - decimals);
  return fromRaw(int64_t(divRound(v_, step, mode) * step));
}

Money Money::multiply(Money o, Rounding mode) const {
  return fromRaw(int64_t(divRound((__int128)v_ * o.v_, Unit, mode)));
}

std::optional<Money> Money::multiplyChecked(Money o, Rounding mode) const {
  const __int128 p = divRound((__int128)v_ * o.v_, Unit, mode);
  if (p > MaxRaw || p < -MaxRaw)
    return std::nullopt;
  return fromRaw(int64_t(p));
}

std::optional<Money> Money::divide(Money o, Rounding mode) const {
  if (o.v_ == 0)
    return std::nullopt;
  return fromRaw(int64_t(divRound((__int128)v_ * Unit, o.v_, mode)));
}

std::optional<Money> Money::divide(int64_t k, Rounding mode) const {
  if (k == 0)
    return std::nullopt;
  return fromRaw(int64_t(divRound(v_, k, mode)));
}

Money Money::percent(Money rate, Rounding mode) const {
  return fromRaw(int64_t(divRound((__int128)v_ * rate.v_, (__int128)Unit * 100, mode)));
}

Money Money::percent(Money rate, int decimals, Rounding mode) const {
  decimals = decimals < 0 ? 0 : decimals > Scale ? Scale : decimals;
  const int64_t step = pow10(Scale - decimals);
  return fromRaw(int64_t(divRound((__int128)v_ * rate.v_, (__int128)Unit * 100 * step, mode) * step));
}
