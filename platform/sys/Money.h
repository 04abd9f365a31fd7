#pragma once
// Fixed-point amount with exactly four decimal places (ten-thousandths held in
// an int64). Every amount of the payroll goes through this type: never a double
// in a computation. Rounding to fewer decimals is always an explicit step.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
  static constexpr int Scale = 4;
  static constexpr int64_t Unit = 10000;

  enum class Rounding {
    HalfUp,     // an exact half goes away from zero
    HalfEven,   // an exact half goes to the even neighbour
    TowardZero, // cuts the digits off
    Down,       // towards minus infinity
    Up          // away from zero whenever anything is cut
  };

  constexpr Money() = default;
  static constexpr Money fromRaw(int64_t tenThousandths) {
    Money m;
    m.v_ = tenThousandths;
    return m;
  }
  // The largest amount held: 922 337 203 685 477.5807 either way (the
  // negative end is kept symmetric, so that abs() and negation never wrap).
  static constexpr int64_t MaxRaw = INT64_MAX;
  static constexpr Money max() { return fromRaw(MaxRaw); }
  static constexpr Money min() { return fromRaw(-MaxRaw); }

  // For values known to fit (the program's own constants and counts): past
  // the range it stops at max() or min() instead of wrapping round. Values
  // from outside (files, users, other programs) go through fromIntChecked.
  static constexpr Money fromInt(int64_t units) {
    const auto m = fromIntChecked(units);
    return m ? *m : units < 0 ? min() : max();
  }
  // Nothing when the amount cannot hold the value.
  static constexpr std::optional<Money> fromIntChecked(int64_t units) {
    if (units > MaxRaw / Unit || units < -(MaxRaw / Unit))
      return std::nullopt;
    return fromRaw(units * Unit);
  }
  // From a floating value: nearest ten-thousandth, an exact half to the even
  // one. Nothing for NaN, an infinity or a value past max().
  static std::optional<Money> fromDoubleChecked(double d);
  // As fromDoubleChecked, with 0 (and a warning in the log) for a value it
  // cannot hold: for doubles the program computed itself.
  static Money fromDouble(double d);
  // Reads "1234.5", "-0,25", "1 234,56" (blanks ignored, "," or "." as decimal point,
  // at most one of them). More than four decimals are rounded half-even.
  // Nothing for a text that is not such a number or past max().
  static std::optional<Money> parse(const QString &text);
  // From a database or widget value: numbers, texts and nulls (null gives 0).
  // Nothing for a text that is not a number or a value the amount cannot hold.
  static std::optional<Money> fromVariantChecked(const QVariant &v);
  // As fromVariantChecked, with 0 (and a warning in the log) where that gives
  // nothing: for values of the program's own columns, which always fit.
  static Money fromVariant(const QVariant &v);

  constexpr int64_t raw() const { return v_; }
  double toDouble() const { return double(v_) / double(Unit); }
  // Plain text with '.' as decimal point and the given number of decimals
  // (0..4); the value is rounded half-up to those decimals first.
  QString toString(int decimals = Scale) const;
  // The same text written into buf, with no allocation (rows of amounts are
  // written by the thousand); its length.
  int toChars(char (&buf)[32], int decimals = Scale) const;
  // A text the database engines read exactly as a NUMERIC(19,4).
  QString toSql() const { return toString(Scale); }
  QVariant toVariant() const { return QVariant(toSql()); }

  Money rounded(int decimals, Rounding mode = Rounding::HalfUp) const;
  constexpr bool isZero() const { return v_ == 0; }
  constexpr bool isNegative() const { return v_ < 0; }
  constexpr Money abs() const { return fromRaw(v_ < 0 ? -v_ : v_); }

  constexpr Money operator-() const { return fromRaw(-v_); }
  constexpr Money operator+(Money o) const { return fromRaw(v_ + o.v_); }
  constexpr Money operator-(Money o) const { return fromRaw(v_ - o.v_); }
  Money &operator+=(Money o) {
    v_ += o.v_;
    return *this;
  }
  Money &operator-=(Money o) {
    v_ -= o.v_;
    return *this;
  }
  constexpr Money operator*(int64_t k) const { return fromRaw(v_ * k); }
  // Product of two four-decimal values, rounded to four decimals.
  Money multiply(Money o, Rounding mode = Rounding::HalfEven) const;
  // The same product, rounded the same way; nothing when it lies past max()
  // or min() (a quantity times a unit value typed by a user, say).
  std::optional<Money> multiplyChecked(Money o, Rounding mode = Rounding::HalfEven) const;
  // Quotient rounded to four decimals; nullopt when dividing by zero.
  std::optional<Money> divide(Money o, Rounding mode = Rounding::HalfEven) const;
  std::optional<Money> divide(int64_t k, Rounding mode = Rounding::HalfEven) const;
  // Percentage: this * rate / 100, rounded to four decimals.
  Money percent(Money rate, Rounding mode = Rounding::HalfEven) const;
  // The same percentage rounded once to the given decimals (a contribution
  // in cents): never rounded to four decimals first.
  Money percent(Money rate, int decimals, Rounding mode) const;

  constexpr auto operator<=>(const Money &) const = default;

private:
  int64_t v_ = 0;
};

Q_DECLARE_METATYPE(Money)
