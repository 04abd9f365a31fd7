#pragma once
// An exact fraction of two 128-bit integers, for the few payroll formulas that
// divide and multiply several figures before rounding once: the result is
// rounded to the decimals and with the rule the caller names, so a quotient is
// never rounded twice. Built from Money values; no double anywhere.
#include "platform/sys/Money.h"

#include <QString>
#include <cstdint>
#include <optional>

class Fracao {
public:
  __extension__ typedef __int128 Inteiro;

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

  bool eZero() const { return n_ == 0; }
  bool negativo() const { return n_ < 0; }
  bool positivo() const { return n_ > 0; }

  Fracao operator+(const Fracao &o) const { return Fracao(n_ * o.d_ + o.n_ * d_, d_ * o.d_); }
  Fracao operator-(const Fracao &o) const { return Fracao(n_ * o.d_ - o.n_ * d_, d_ * o.d_); }
  Fracao operator*(const Fracao &o) const { return Fracao(n_ * o.n_, d_ * o.d_); }
  // The caller checks the divisor: dividing by zero gives zero.
  Fracao operator/(const Fracao &o) const {
    if (o.n_ == 0)
      return Fracao();
    return Fracao(n_ * o.d_, d_ * o.n_);
  }
  bool operator<(const Fracao &o) const { return n_ * o.d_ < o.n_ * d_; }
  bool operator>(const Fracao &o) const { return o < *this; }
  bool operator<=(const Fracao &o) const { return !(o < *this); }
  bool operator>=(const Fracao &o) const { return !(*this < o); }
  bool operator==(const Fracao &o) const { return n_ * o.d_ == o.n_ * d_; }

  // The value rounded to `decimais` (0 to 4) with `modo`, as a Money.
  Money arredonda(int decimais = Money::Scale, Money::Rounding modo = Money::Rounding::HalfEven) const {
    if (decimais < 0)
      decimais = 0;
    if (decimais > Money::Scale)
      decimais = Money::Scale;
    Inteiro escala = 1;
    for (int i = 0; i < decimais; ++i)
      escala *= 10;
    const bool neg = n_ < 0;
    const Inteiro num = (neg ? -n_ : n_) * escala;
    Inteiro q = num / d_;
    const Inteiro r = num % d_;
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
  static Inteiro mdc(Inteiro a, Inteiro b) {
    if (a < 0)
      a = -a;
    while (b != 0) {
      const Inteiro t = a % b;
      a = b;
      b = t;
    }
    return a;
  }
  void reduz() {
    const Inteiro g = mdc(n_, d_);
    if (g > 1) {
      n_ /= g;
      d_ /= g;
    }
  }

  Inteiro n_ = 0;
  Inteiro d_ = 1;
};
