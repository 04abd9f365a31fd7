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
  static constexpr Money fromInt(int64_t units) { return fromRaw(units * Unit); }
  // From a floating value: nearest ten-thousandth, an exact half to the even one.
  static Money fromDouble(double d);
  // Reads "1234.5", "-0,25", "1 234,56" (blanks ignored, "," or "." as decimal point,
  // at most one of them). More than four decimals are rounded half-even.
  static std::optional<Money> parse(const QString &text);
  // From a database or widget value: numbers, texts and nulls (null gives 0).
  static Money fromVariant(const QVariant &v);

  constexpr int64_t raw() const { return v_; }
  double toDouble() const { return double(v_) / double(Unit); }
  // Plain text with '.' as decimal point and the given number of decimals
  // (0..4); the value is rounded half-up to those decimals first.
  QString toString(int decimals = Scale) const;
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
  // Quotient rounded to four decimals; nullopt when dividing by zero.
  std::optional<Money> divide(Money o, Rounding mode = Rounding::HalfEven) const;
  std::optional<Money> divide(int64_t k, Rounding mode = Rounding::HalfEven) const;
  // Percentage: this * rate / 100, rounded to four decimals.
  Money percent(Money rate, Rounding mode = Rounding::HalfEven) const;

  constexpr auto operator<=>(const Money &) const = default;

private:
  int64_t v_ = 0;
};

Q_DECLARE_METATYPE(Money)
