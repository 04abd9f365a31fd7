#include "payroll/Fracao.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

Fracao F(const char *t) {
  return Fracao(M(t));
}

// The largest amount a computation hands back: below the last whole unit a
// Money holds, so that no rounding can go past it.
const Money Maximo = Money::fromRaw(9223372036854769999);

} // namespace

// A division by zero is kept, not answered with 0: it reaches every fraction
// computed from it, and rounding gives nothing.
TEST(Fracao, ADivisionByZeroIsKeptThroughEveryLaterStep) {
  const Fracao zero = F("10") / Fracao();
  EXPECT_FALSE(zero.ok());
  EXPECT_EQ(zero.falha(), Fracao::Falha::DivisaoPorZero);
  EXPECT_EQ(zero.motivo(), QStringLiteral("divisão por zero"));
  EXPECT_FALSE(zero.arredondado(2).has_value());
  for (const Fracao &f : {zero + F("1"), F("1") + zero, zero - F("1"), zero * F("0"), F("3") * zero, zero / F("2"),
                          F("2") / zero, -zero, (zero + F("5")) * F("7") / F("3")})
    EXPECT_EQ(f.falha(), Fracao::Falha::DivisaoPorZero);
  // Zero divided is zero, and no failure.
  const Fracao nada = Fracao() / F("3");
  EXPECT_TRUE(nada.ok());
  EXPECT_TRUE(nada.eZero());
}

// A step whose terms do not fit 128 bits, or a value beyond what a Money
// holds, is an overflow, never a wrapped figure; the largest amounts still
// compute exactly.
TEST(Fracao, AnOverflowIsReportedAndTheLargestAmountsStillCompute) {
  const Fracao grande(Maximo);
  EXPECT_TRUE(grande.ok());
  EXPECT_EQ(grande.arredondado(), Maximo);
  EXPECT_EQ((grande * F("0.5") * F("2")).arredondado(), Maximo);
  EXPECT_EQ(((grande / F("3")) * F("3")).arredondado(), Maximo);
  struct Caso {
    const char *nome;
    Fracao f;
    bool passa128 = false; // a step past 128 bits: kept whatever follows
  };
  const Caso casos[] = {
      {"produto acima de um Money", grande * F("2")},
      {"soma acima de um Money", grande + F("0.0001")},
      {"diferença abaixo de um Money", -grande - F("1")},
      {"produto acima de 128 bits", grande * grande * grande, true},
      {"quociente acima de 128 bits", grande / (F("1") / grande) / (F("1") / grande), true},
      {"parte inteira do último Money", Fracao(Money::fromRaw(std::numeric_limits<int64_t>::max()))},
      {"denominador acima de 128 bits", F("1") / grande / grande / grande, true},
      {"soma da mesma escala acima de 128 bits",
       grande * grande + (grande * grande + grande + grande + grande + grande), true},
      {"soma de escalas diferentes acima de 128 bits", grande * grande + grande * grande / F("3"), true},
  };
  for (const Caso &k : casos) {
    EXPECT_EQ(k.f.falha(), Fracao::Falha::Excesso) << k.nome;
    EXPECT_EQ(k.f.motivo(), QStringLiteral("valor fora dos limites do cálculo")) << k.nome;
    EXPECT_FALSE(k.f.arredondado().has_value()) << k.nome;
    EXPECT_EQ(k.f.arredonda(), Money()) << k.nome;
    if (k.passa128) { // kept, even times zero
      EXPECT_EQ((k.f * F("0")).falha(), Fracao::Falha::Excesso) << k.nome;
    }
  }
  // Past a Money only on the way: the exact result is sound.
  EXPECT_EQ((grande * F("2") / F("2")).arredondado(), Maximo);
  EXPECT_EQ((grande + grande - grande).arredondado(), Maximo);
  // Products that would overflow before cancelling do not.
  const Fracao terco = F("1") / F("3");
  EXPECT_EQ((grande * terco * F("3")).arredondado(), Maximo);
  EXPECT_EQ(((F("1") / grande) * grande).arredondado(), M("1"));
}

// Compared exactly, also where the cross products of the terms would not
// fit 128 bits.
TEST(Fracao, ComparesExactlyWithoutOverflow) {
  const Fracao a = *Fracao::deTexto(QStringLiteral("0.333333333333333333"));
  const Fracao b = *Fracao::deTexto(QStringLiteral("0.333333333333333334"));
  const Fracao um = F("1");
  const Fracao x = a / F("0.0007"), y = b / F("0.0007");
  EXPECT_TRUE(x < y);
  EXPECT_FALSE(y < x);
  EXPECT_TRUE(y > x);
  EXPECT_TRUE(x <= x);
  EXPECT_FALSE(x == y);
  EXPECT_TRUE(x == a / F("0.0007"));
  // Terms whose cross products pass 128 bits, a unit of the last decimal apart.
  const Fracao u = *Fracao::deTexto(QStringLiteral("123456789012345678.123456789012345677"));
  const Fracao v = *Fracao::deTexto(QStringLiteral("123456789012345678.123456789012345678"));
  const Fracao w = *Fracao::deTexto(QStringLiteral("123456789012345678.12345678901234567"));
  EXPECT_TRUE(u < v);
  EXPECT_FALSE(v < u);
  EXPECT_TRUE(-v < -u);
  EXPECT_TRUE(w < u);
  EXPECT_TRUE(v > w);
  EXPECT_FALSE(u < u);
  // Close fractions with large primes on both sides.
  const Fracao p = Fracao::deInteiro(1000000007) / Fracao::deInteiro(998244353);
  const Fracao q = Fracao::deInteiro(1000000009) / Fracao::deInteiro(998244355);
  EXPECT_TRUE(q < p); // 1000000009 * 998244353 < 1000000007 * 998244355
  EXPECT_TRUE(-p < -q);
  EXPECT_TRUE(-p < um);
  EXPECT_TRUE(Fracao::deInteiro(-3) / Fracao::deInteiro(2) < Fracao::deInteiro(-1));
  EXPECT_TRUE(Fracao::deInteiro(-1) > Fracao::deInteiro(-3) / Fracao::deInteiro(2));
  EXPECT_TRUE(F("-2.5") < F("-2.4999"));
  EXPECT_TRUE(F("2") == F("2.0000"));
}

// Each rounding rule at the half and off it, both signs, to 0 and 2 decimals.
TEST(Fracao, RoundsByEachRule) {
  using R = Money::Rounding;
  struct Caso {
    const char *valor;
    int casas;
    R modo;
    const char *esperado;
  };
  const Caso casos[] = {
      {"2.5", 0, R::HalfEven, "2"},
      {"3.5", 0, R::HalfEven, "4"},
      {"-2.5", 0, R::HalfEven, "-2"},
      {"2.5", 0, R::HalfUp, "3"},
      {"-2.5", 0, R::HalfUp, "-3"},
      {"2.4999", 0, R::HalfUp, "2"},
      {"2.9999", 0, R::TowardZero, "2"},
      {"-2.9999", 0, R::TowardZero, "-2"},
      {"2.0001", 0, R::Down, "2"},
      {"-2.0001", 0, R::Down, "-3"},
      {"2.0001", 0, R::Up, "3"},
      {"1.005", 2, R::HalfEven, "1"},
      {"1.015", 2, R::HalfEven, "1.02"},
      {"1.005", 2, R::HalfUp, "1.01"},
      {"-1.005", 2, R::HalfUp, "-1.01"},
      {"7", 2, R::Up, "7"},
      {"0", 0, R::Up, "0"},
  };
  for (const Caso &k : casos)
    EXPECT_EQ(F(k.valor).arredonda(k.casas, k.modo), M(k.esperado)) << k.valor << " " << k.casas;
  // A third, exactly, to four decimals: never the rounding of a rounding.
  const Fracao terco = F("1") / F("3");
  EXPECT_EQ(terco.arredonda(), M("0.3333"));
  EXPECT_EQ((terco * F("3")).arredonda(), M("1"));
  EXPECT_EQ((F("2") / F("3")).arredonda(2, R::HalfUp), M("0.67"));
  EXPECT_EQ((F("-2") / F("3")).arredonda(2, R::TowardZero), M("-0.66"));
}
