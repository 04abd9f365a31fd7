#include "platform/sys/Money.h"

#include <gtest/gtest.h>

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
