#include "platform/sys/Money.h"

#include <gtest/gtest.h>
#include <limits>

using R = Money::Rounding;

TEST(Money, ParsesBothSeparatorsAndRoundsExtraDecimalsHalfEven) {
  struct Case {
    const char *text;
    int64_t raw;
  } cases[] = {
      {"1234.5", 12345000}, {"-0,25", -2500}, {"1 234,56", 12345600}, {"0.00005", 0},       {"0.00015", 2},
      {"0.000151", 2},      {"+7", 70000},    {"-0.00005", 0},        {"12.34565", 123456}, {"12.34575", 123458},
  };
  for (const auto &c : cases) {
    auto m = Money::parse(QString::fromUtf8(c.text));
    ASSERT_TRUE(m.has_value()) << c.text;
    EXPECT_EQ(m->raw(), c.raw) << c.text;
  }
  for (const char *bad : {"", "abc", "1.2.3", "1,2.3", "--1", "1e5", "."})
    EXPECT_FALSE(Money::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Money, FromDoubleTakesTheDecimalValueNotTheBinaryNeighbour) {
  EXPECT_EQ(Money::fromDouble(0.1).raw(), 1000);
  EXPECT_EQ(Money::fromDouble(1.005).raw(), 10050);
  EXPECT_EQ(Money::fromDouble(2.00005).raw(), 20000); // exact half to even
  EXPECT_EQ(Money::fromDouble(2.00015).raw(), 20002);
  EXPECT_EQ(Money::fromDouble(-3.14159).raw(), -31416);
}

TEST(Money, RoundingModesAtTwoDecimals) {
  struct Case {
    int64_t raw;
    R mode;
    int64_t expected;
  } cases[] = {
      {12350, R::HalfUp, 12400},       {-12350, R::HalfUp, -12400}, {12350, R::HalfEven, 12400},
      {12250, R::HalfEven, 12200},     {12251, R::HalfEven, 12300}, {12399, R::TowardZero, 12300},
      {-12399, R::TowardZero, -12300}, {-12301, R::Down, -12400},   {12301, R::Down, 12300},
      {12301, R::Up, 12400},           {-12301, R::Up, -12400},     {12300, R::Up, 12300},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Money::fromRaw(c.raw).rounded(2, c.mode).raw(), c.expected) << c.raw << " mode " << int(c.mode);
}

TEST(Money, ArithmeticStaysExact) {
  Money a = *Money::parse("0.1"), b = *Money::parse("0.2");
  EXPECT_EQ((a + b).raw(), 3000);
  // 1 234.56 x 23% = 283.9488
  EXPECT_EQ(Money::parse("1234.56")->percent(*Money::parse("23")).toString(), "283.9488");
  EXPECT_EQ(Money::parse("283.9488")->rounded(2).toString(2), "283.95");
  EXPECT_EQ(Money::parse("820")->divide(30)->toString(), "27.3333");
  EXPECT_FALSE(Money::parse("820")->divide(0).has_value());
  EXPECT_FALSE(Money::parse("820")->divide(Money()).has_value());
  EXPECT_EQ(Money::parse("7.5")->multiply(*Money::parse("1.3333")).toString(), "9.9998");
  // Large payroll totals do not overflow in products.
  EXPECT_EQ(Money::parse("9999999999.9999")->multiply(*Money::parse("100")).toString(), "999999999999.9900");
}

TEST(Money, TextAndVariants) {
  EXPECT_EQ(Money::fromRaw(-50).toString(2), "-0.01");
  EXPECT_EQ(Money::fromRaw(-49).toString(2), "0.00");
  EXPECT_EQ(Money::fromInt(5).toString(0), "5");
  EXPECT_EQ(Money().toString(), "0.0000");
  EXPECT_EQ(Money::fromRaw(-12345678).toString(), "-1234.5678");
  EXPECT_EQ(Money::fromRaw(-12345678).toString(1), "-1234.6");
  EXPECT_EQ(Money::fromRaw(5).toString(3), "0.001");
  EXPECT_EQ(Money::fromRaw(1000000).toSql(), "100.0000");
  EXPECT_EQ(Money::fromRaw(INT64_MAX).toString(), "922337203685477.5807");
  EXPECT_EQ(Money::fromRaw(INT64_MIN + 1).toString(), "-922337203685477.5807");
  EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("12,5"))).raw(), 125000);
  EXPECT_EQ(Money::fromVariant(QVariant(3)).raw(), 30000);
  EXPECT_EQ(Money::fromVariant(QVariant(2.675)).raw(), 26750);
  EXPECT_EQ(Money::fromVariant(QVariant()).raw(), 0);
}

// Values an amount cannot hold are reported, never turned into 0 or wrapped
// round: the imports refuse them with their place in the file.
TEST(Money, CheckedConversionsReportWhatTheAmountCannotHold) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double d : {1e308, -1e308, inf, -inf, nan, 9.3e14, 1e15, 922337203685478.0, -922337203685478.0})
    EXPECT_FALSE(Money::fromDoubleChecked(d).has_value()) << d;
  EXPECT_EQ(Money::fromDoubleChecked(922337203685477.0)->raw(), 9223372036854770000);
  EXPECT_EQ(Money::fromDoubleChecked(9.2e14)->raw(), 9200000000000000000);
  EXPECT_EQ(Money::fromDoubleChecked(-0.0)->raw(), 0);
  EXPECT_EQ(Money::fromDoubleChecked(0.1)->raw(), 1000);

  // 1844674407370956 x 10000 wraps round a 64-bit integer to 8384.
  for (int64_t n : {int64_t(1844674407370956), int64_t(922337203685478), INT64_MAX, INT64_MIN})
    EXPECT_FALSE(Money::fromIntChecked(n).has_value()) << n;
  EXPECT_EQ(Money::fromIntChecked(922337203685477)->raw(), 9223372036854770000);
  EXPECT_EQ(Money::fromIntChecked(-922337203685477)->raw(), -9223372036854770000);
  // The unchecked form stops at the ends instead of wrapping.
  EXPECT_EQ(Money::fromInt(1844674407370956), Money::max());
  EXPECT_EQ(Money::fromInt(-1844674407370956), Money::min());

  // Texts: the integer part fits and the decimals carry it past the end.
  EXPECT_EQ(Money::parse(QStringLiteral("922337203685477.5807"))->raw(), INT64_MAX);
  EXPECT_EQ(Money::parse(QStringLiteral("-922337203685477.5807"))->raw(), -INT64_MAX);
  for (const char *t : {"922337203685477.5808", "922337203685477.9", "-922337203685477.5808", "12345678901234567890",
                        "1e308", "inf", "nan", "∞"})
    EXPECT_FALSE(Money::parse(QString::fromUtf8(t)).has_value()) << t;

  // Variants of every kind a database or a file gives.
  struct Caso {
    QVariant v;
    std::optional<int64_t> raw;
  };
  const Caso casos[] = {
      {QVariant(), 0},
      {QVariant(qlonglong(1844674407370956)), std::nullopt},
      {QVariant(qulonglong(18446744073709551615ULL)), std::nullopt},
      {QVariant(int(7)), 70000},
      {QVariant(1e308), std::nullopt},
      {QVariant(inf), std::nullopt},
      {QVariant(nan), std::nullopt},
      {QVariant(12.5), 125000},
      {QVariant(QStringLiteral("12,5")), 125000},
      {QVariant(QStringLiteral("1e308")), std::nullopt},
      {QVariant(QStringLiteral("12345678901234567890")), std::nullopt},
  };
  for (const Caso &c : casos) {
    const auto m = Money::fromVariantChecked(c.v);
    EXPECT_EQ(m.has_value(), c.raw.has_value()) << c.v.toString().toStdString();
    if (m && c.raw) {
      EXPECT_EQ(m->raw(), *c.raw) << c.v.toString().toStdString();
    }
  }
}

// The checked product gives the plain product, rounded the same way, or
// nothing: never a value wrapped round the 64 bits.
TEST(Money, CheckedProductRoundsAsThePlainOneAndRefusesWhatDoesNotFit) {
  const int64_t max = Money::MaxRaw;
  // 1.5 x this is max() plus half a ten-thousandth.
  const int64_t terco = 6148914691236517205;
  struct Caso {
    int64_t a, b;
    R mode;
    std::optional<int64_t> raw;
  };
  const Caso casos[] = {
      {25000, 101250, R::HalfEven, 253125},      // 2.5 x 10.125 = 25.3125, unrounded
      {75000, 13333, R::HalfEven, 99998},        // 9.99975 -> 9.9998
      {1, 5000, R::HalfUp, 1},                   // 0.00005: a half goes away from zero
      {-1, 5000, R::HalfUp, -1},                 // -0.00005 as well
      {1, 5000, R::HalfEven, 0},                 // ... or to the even neighbour
      {3, 5000, R::HalfEven, 2},                 // 0.00015 -> 0.0002
      {1, 4999, R::HalfUp, 0},                   // under a half
      {-25000, -40000, R::HalfEven, 100000},     // two negatives
      {-25000, 40000, R::HalfEven, -100000},     // one negative
      {max, 10000, R::HalfEven, max},            // max() x 1
      {-max, 10000, R::HalfEven, -max},          // min() x 1
      {max, -10000, R::HalfEven, -max},          // max() x -1
      {-max, -10000, R::HalfEven, max},          // min() x -1
      {max, 0, R::HalfEven, 0},                  // zero
      {max, 10001, R::HalfEven, std::nullopt},   // max() x 1.0001
      {-max, 10001, R::HalfEven, std::nullopt},  // min() x 1.0001
      {-max, -10001, R::HalfEven, std::nullopt}, // two negatives past max()
      {max, max, R::HalfEven, std::nullopt},     // far past
      {-max, max, R::HalfEven, std::nullopt},    // far past min()
      {terco, 15000, R::TowardZero, max},        // the cut half stays in range
      {terco, 15000, R::HalfUp, std::nullopt},   // the rounded half goes past it
      {terco, 15000, R::HalfEven, std::nullopt}, // max() is odd: half-even goes up too
      {-terco, 15000, R::TowardZero, -max},      // the same at min()
      {-terco, 15000, R::HalfUp, std::nullopt},
      {922337203685477, 100010000, R::HalfEven, std::nullopt}, // 92 233 720 368.5477 x 10 001
  };
  for (const Caso &c : casos) {
    const auto p = Money::fromRaw(c.a).multiplyChecked(Money::fromRaw(c.b), c.mode);
    EXPECT_EQ(p.has_value(), c.raw.has_value()) << c.a << " x " << c.b << " mode " << int(c.mode);
    if (p && c.raw) {
      EXPECT_EQ(p->raw(), *c.raw) << c.a << " x " << c.b << " mode " << int(c.mode);
      EXPECT_EQ(*p, Money::fromRaw(c.a).multiply(Money::fromRaw(c.b), c.mode));
    }
  }
  // The default rounding is the plain product's.
  EXPECT_EQ(Money::fromRaw(1).multiplyChecked(Money::fromRaw(5000)), Money::fromRaw(1).multiply(Money::fromRaw(5000)));
}

// A contribution is the total times the rate rounded once to the cent: a first rounding to four decimals would
// carry 347,78495 to 347,7850 and then up to 347,79.
TEST(Money, APercentageRoundedOnceToItsDecimals) {
  struct Caso {
    const char *total, *taxa;
    int casas;
    Money::Rounding modo;
    const char *esperado;
  } casos[] = {
      {"1000.82", "34.75", 2, Money::Rounding::HalfUp, "347.7800"},
      {"200", "34.75", 2, Money::Rounding::HalfUp, "69.5000"},
      {"-1000.82", "34.75", 2, Money::Rounding::HalfUp, "-347.7800"},
      {"10.01", "50", 2, Money::Rounding::HalfUp, "5.0100"},
      {"10.01", "50", 2, Money::Rounding::HalfEven, "5.0000"},
      {"1234.56", "23", 0, Money::Rounding::HalfUp, "284.0000"},
      {"1234.56", "23", 4, Money::Rounding::HalfUp, "283.9488"},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(Money::parse(QString::fromLatin1(c.total))
                  ->percent(*Money::parse(QString::fromLatin1(c.taxa)), c.casas, c.modo)
                  .toString(),
              QString::fromLatin1(c.esperado))
        << c.total << " x " << c.taxa << "% a " << c.casas;
}
