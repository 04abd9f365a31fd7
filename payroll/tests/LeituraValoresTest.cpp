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
