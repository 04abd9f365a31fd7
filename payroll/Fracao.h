#pragma once
// An exact fraction of two 128-bit integers, for the few payroll formulas that
// divide and multiply several figures before rounding once: the result is
// rounded to the decimals and with the rule the caller names, so a quotient is
// never rounded twice. Built from Money values; no double anywhere.
//
// A division by zero, or a step whose terms no longer fit, does not answer 0:
// the fraction keeps the failure (ok() false, falha() says which) and hands it
// on to every fraction computed from it, so that the caller checks once, at
// the end of a formula, and stops with its own message. A value whose whole
// part is not below the last whole unit a Money holds (922 337 203 685 477)
// is a failure too, so that no rounding of a sound fraction can overflow.
// arredonda() of a failed fraction gives 0 and is not to be used;
// arredondado() gives nothing then.
#include "platform/sys/Money.h"

#include <QString>
#include <cstdint>
#include <numeric>
#include <optional>

class Fracao {
public:
  __extension__ typedef __int128 Inteiro;
  enum class Falha : uint8_t { Nenhuma, DivisaoPorZero, Excesso };

  Fracao() = default;
  Fracao(Money m) : n_(m.raw()), d_(Money::Unit) { reduz(); } // NOLINT: a Money is a fraction
  static Fracao deInteiro(int64_t v) { return Fracao(v, 1); }
  // A plain decimal text ("1381.6923076923", "-0.5") exactly, with up to 18
  // decimals; nothing when the text is not such a number.
  static std::optional<Fracao> deTexto(const QString &t) {
    const QString s = t.trimmed();
    Inteiro n = 0, d = 1;
    int i = 0, decimais = -1;
    const bool neg = s.startsWith(QLatin1Char('-'));
    if (neg)
      ++i;
    if (i >= s.size())
      return std::nullopt;
    for (; i < s.size(); ++i) {
      const QChar c = s.at(i);
      if (c == QLatin1Char('.') && decimais < 0) {
        decimais = 0;
        continue;
      }
      if (!c.isDigit() || c.unicode() > '9' || (decimais < 0 && i - int(neg) >= 18) || decimais >= 18)
        return std::nullopt;
      n = n * 10 + (c.unicode() - '0');
      if (decimais >= 0) {
        ++decimais;
        d *= 10;
      }
    }
    if (decimais == 0)
      return std::nullopt;
    return Fracao(neg ? -n : n, d);
  }

  // False after a division by zero or an overflow in any step that made it,
  // or when the value is beyond what a Money holds.
  bool ok() const { return falha() == Falha::Nenhuma; }
  Falha falha() const {
    if (falha_ != Falha::Nenhuma)
      return falha_;
    return cabeEmMoney() ? Falha::Nenhuma : Falha::Excesso;
  }
  // The failure in words, for a message: "divisão por zero".
  QString motivo() const {
    switch (falha()) {
    case Falha::DivisaoPorZero:
      return QStringLiteral("divisão por zero");
    case Falha::Excesso:
      return QStringLiteral("valor fora dos limites do cálculo");
    case Falha::Nenhuma:
      break;
    }
    return QString();
  }

  bool eZero() const { return n_ == 0; }
  bool negativo() const { return n_ < 0; }
  bool positivo() const { return n_ > 0; }

  Fracao operator+(const Fracao &o) const {
    if (falhou(o))
      return herda(o);
    if (d_ == o.d_) { // amounts of the same scale, mostly
      Inteiro n;
      if (__builtin_add_overflow(n_, o.n_, &n))
        return excesso();
      return Fracao(n, d_);
    }
    // Over the least common denominator, so that the terms stay small.
    const Inteiro g = mdc(d_, o.d_);
    const Inteiro a = porDivisor(o.d_, g), b = porDivisor(d_, g);
    Inteiro x, y, n, d;
    if (__builtin_mul_overflow(n_, a, &x) || __builtin_mul_overflow(o.n_, b, &y) || __builtin_add_overflow(x, y, &n) ||
        __builtin_mul_overflow(d_, a, &d))
      return excesso();
    return Fracao(n, d);
  }
  Fracao operator-() const {
    Fracao r = *this;
    r.n_ = -n_;
    return r;
  }
  Fracao operator-(const Fracao &o) const { return *this + -o; }
  Fracao operator*(const Fracao &o) const {
    if (falhou(o))
      return herda(o);
    // Each numerator cancelled against the other's denominator first.
    const Inteiro g1 = mdc(n_, o.d_), g2 = mdc(o.n_, d_);
    Inteiro n, d;
    if (__builtin_mul_overflow(porDivisor(n_, g1), porDivisor(o.n_, g2), &n) ||
        __builtin_mul_overflow(porDivisor(d_, g2), porDivisor(o.d_, g1), &d))
      return excesso();
    // Two reduced fractions so cancelled give a reduced product.
    Fracao r;
    r.n_ = n;
    r.d_ = d;
    return r;
  }
  Fracao operator/(const Fracao &o) const {
    if (falhou(o))
      return herda(o);
    if (o.n_ == 0) {
      Fracao r;
      r.falha_ = Falha::DivisaoPorZero;
      return r;
    }
    Fracao inverso;
    inverso.n_ = o.n_ < 0 ? -o.d_ : o.d_;
    inverso.d_ = o.n_ < 0 ? -o.n_ : o.n_;
    return *this * inverso;
  }
  // Compared exactly, term by term, so that no product can overflow.
  bool operator<(const Fracao &o) const { return compara(n_, d_, o.n_, o.d_) < 0; }
  bool operator>(const Fracao &o) const { return o < *this; }
  bool operator<=(const Fracao &o) const { return !(o < *this); }
  bool operator>=(const Fracao &o) const { return !(*this < o); }
  bool operator==(const Fracao &o) const { return n_ == o.n_ && d_ == o.d_; } // both reduced

  // The value rounded to `decimais` (0 to 4) with `modo`, as a Money; 0 when
  // !ok(), which the caller checks first.
  Money arredonda(int decimais = Money::Scale, Money::Rounding modo = Money::Rounding::HalfEven) const {
    return arredondado(decimais, modo).value_or(Money());
  }
  // The same, or nothing when !ok().
  std::optional<Money> arredondado(int decimais = Money::Scale,
                                   Money::Rounding modo = Money::Rounding::HalfEven) const {
    if (!ok())
      return std::nullopt;
    if (decimais < 0)
      decimais = 0;
    if (decimais > Money::Scale)
      decimais = Money::Scale;
    const bool neg = n_ < 0;
    const Inteiro absN = neg ? -n_ : n_;
    Inteiro escala = 1;
    for (int i = 0; i < decimais; ++i)
      escala *= 10;
    Inteiro q, r, num;
    if (!__builtin_mul_overflow(absN, escala, &num)) {
      divide(num, d_, q, r);
    } else {
      // Divided first, then a digit at a time: no step can overflow.
      divide(absN, d_, q, r);
      for (int i = 0; i < decimais; ++i) {
        Inteiro digito;
        divide(r * 10, d_, digito, r);
        q = q * 10 + digito;
      }
    }
    if (r != 0) {
      const Inteiro dobro = r * 2;
      switch (modo) {
      case Money::Rounding::HalfUp:
        if (dobro >= d_)
          ++q;
        break;
      case Money::Rounding::HalfEven:
        if (dobro > d_ || (dobro == d_ && (q % 2) != 0))
          ++q;
        break;
      case Money::Rounding::TowardZero:
        break;
      case Money::Rounding::Down:
        if (neg)
          ++q;
        break;
      case Money::Rounding::Up:
        ++q;
        break;
      }
    }
    Inteiro bruto = q;
    for (int i = decimais; i < Money::Scale; ++i)
      bruto *= 10;
    if (bruto > Inteiro(INT64_MAX))
      return std::nullopt;
    return Money::fromRaw(int64_t(neg ? -bruto : bruto));
  }
  Money valor() const { return arredonda(); }

private:
  Fracao(Inteiro n, Inteiro d) : n_(n), d_(d) {
    if (d_ < 0) {
      n_ = -n_;
      d_ = -d_;
    }
    reduz();
  }
  // Quotient and remainder of two non-negative numbers, in 64 bits when both
  // fit (most figures of a slip do, and a 128-bit division costs far more).
  static void divide(Inteiro a, Inteiro b, Inteiro &q, Inteiro &r) {
    if (a <= Inteiro(UINT64_MAX) && b <= Inteiro(UINT64_MAX)) {
      const uint64_t x = uint64_t(a), y = uint64_t(b);
      q = x / y;
      r = x % y;
      return;
    }
    q = a / b;
    r = a % b;
  }
  static Inteiro mdc(Inteiro a, Inteiro b) {
    if (a < 0)
      a = -a;
    if (b < 0)
      b = -b;
    while (b != 0) {
      if (a <= Inteiro(UINT64_MAX) && b <= Inteiro(UINT64_MAX)) {
        a = std::gcd(uint64_t(a), uint64_t(b));
        break;
      }
      const Inteiro t = a % b;
      a = b;
      b = t;
    }
    return a == 0 ? 1 : a;
  }
  void reduz() {
    const Inteiro g = mdc(n_, d_);
    if (g > 1) {
      n_ = porDivisor(n_, g);
      d_ = porDivisor(d_, g);
    }
  }
  // a / g for a divisor g > 0 that divides a: nothing to do for 1, 64 bits
  // when both fit.
  static Inteiro porDivisor(Inteiro a, Inteiro g) {
    if (g == 1)
      return a;
    if (a >= Inteiro(INT64_MIN) && a <= Inteiro(INT64_MAX) && g <= Inteiro(INT64_MAX))
      return int64_t(a) / int64_t(g);
    return a / g;
  }
  bool falhou(const Fracao &o) const { return falha_ != Falha::Nenhuma || o.falha_ != Falha::Nenhuma; }
  Fracao herda(const Fracao &o) const {
    Fracao r;
    r.falha_ = falha_ != Falha::Nenhuma ? falha_ : o.falha_;
    return r;
  }
  static Fracao excesso() {
    Fracao r;
    r.falha_ = Falha::Excesso;
    return r;
  }
  // The whole part of |n / d| below the last whole unit of a Money, and a
  // denominator that rounding can carry (a remainder times ten must fit).
  bool cabeEmMoney() const {
    const Inteiro limite = Inteiro(INT64_MAX / Money::Unit);
    const Inteiro absN = n_ < 0 ? -n_ : n_;
    constexpr Inteiro maxD = Inteiro(1) << 120;
    if (d_ >= maxD)
      return false;
    // The whole part below the limit is the numerator below limit x d; a
    // product past 128 bits is past any numerator.
    Inteiro teto;
    return __builtin_mul_overflow(limite, d_, &teto) || absN < teto;
  }
  // -1, 0 or 1 as a/b against c/d (b, d > 0): by the cross products when
  // they fit, else by the continued fractions.
  static int compara(Inteiro a, Inteiro b, Inteiro c, Inteiro d) {
    Inteiro x, y;
    if (!__builtin_mul_overflow(a, d, &x) && !__builtin_mul_overflow(c, b, &y))
      return x < y ? -1 : (x > y ? 1 : 0);
    int sinal = 1;
    for (;;) {
      Inteiro qa = a / b, qc = c / d;
      if (a % b != 0 && a < 0)
        --qa;
      if (c % d != 0 && c < 0)
        --qc;
      if (qa != qc)
        return qa < qc ? -sinal : sinal;
      const Inteiro ra = a - qa * b, rc = c - qc * d; // 0 <= r < denominator
      if (ra == 0 || rc == 0)
        return ra == rc ? 0 : (ra == 0 ? -sinal : sinal);
      // ra/b against rc/d is d/rc against b/ra.
      a = b;
      b = ra;
      c = d;
      d = rc;
      sinal = -sinal;
    }
  }

  Inteiro n_ = 0;
  Inteiro d_ = 1;
  Falha falha_ = Falha::Nenhuma;
};
