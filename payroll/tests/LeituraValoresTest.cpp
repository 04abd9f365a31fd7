#include "LeituraValores.h"

#include <gtest/gtest.h>

// Whole numbers read as the database hands them over, and every other kind of
// value as the amount readers read it, rounded halves to the even neighbour.
TEST(LeituraValores, WholeNumbersReadAlike) {
  struct Caso {
    QVariant v;
    int inteiro, inteiroDecimal;
  };
  for (const Caso &c : {
           Caso{QVariant(qlonglong(7)), 7, 7},
           Caso{QVariant(qlonglong(-123456)), -123456, -123456},
           Caso{QVariant(int(42)), 42, 42},
           Caso{QVariant(), 0, 0},
           Caso{QVariant(QMetaType::fromType<qlonglong>()), 0, 0},
           Caso{QVariant(QMetaType::fromType<int>()), 0, 0},
           Caso{QVariant(QMetaType::fromType<QString>()), 0, 0},
           Caso{QVariant(2.5), 2, 2},
           Caso{QVariant(3.5), 4, 4},
           Caso{QVariant(true), 1, 1},
           Caso{QVariant(QStringLiteral(" 12.5 ")), 12, 12},
           Caso{QVariant(QStringLiteral("13,5")), 13, 14},
           Caso{QVariant(QStringLiteral("-7.5x")), -8, -8},
           Caso{QVariant(QStringLiteral("abc")), 0, 0},
           Caso{QVariant(QByteArray("15")), 15, 15},
       }) {
    EXPECT_EQ(LeituraValores::inteiro(c.v), c.inteiro) << c.v.toString().toStdString();
    EXPECT_EQ(LeituraValores::inteiroDecimal(c.v), c.inteiroDecimal) << c.v.toString().toStdString();
  }
}

// A day's stored text is the one the date formatter writes, for every day of
// eight centuries and at the edges of the years of four digits; an invalid
// day has none.
TEST(LeituraValores, DaysWrittenAsTheFormatterWritesThem) {
  const auto formatado = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
  int diferentes = 0;
  for (QDate d(1600, 1, 1); d <= QDate(2400, 12, 31); d = d.addDays(1))
    diferentes += LeituraValores::textoData(d) != formatado(d);
  EXPECT_EQ(diferentes, 0);
  for (const QDate &d : {QDate(1, 1, 1), QDate(999, 3, 4), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-1, 6, 15),
                         QDate(2024, 2, 29)})
    EXPECT_EQ(LeituraValores::textoData(d), formatado(d)) << formatado(d).toStdString();
  EXPECT_EQ(LeituraValores::textoData(QDate(2026, 1, 9)), QStringLiteral("2026-01-09"));
  EXPECT_TRUE(LeituraValores::textoData(QDate()).isEmpty());
  EXPECT_TRUE(LeituraValores::textoData(QDate(2026, 2, 30)).isEmpty());
  // A day and a moment read from a row: their day's text.
  EXPECT_EQ(LeituraValores::texto(QVariant(QDate(2026, 3, 1))), QStringLiteral("2026-03-01"));
  EXPECT_EQ(LeituraValores::texto(QVariant(QDateTime(QDate(2026, 3, 1), QTime(23, 59)))), QStringLiteral("2026-03-01"));
}
