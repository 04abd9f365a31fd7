// Formats, typed input and the group functions the grid shows.
#include "platform/grid/GridValues.h"
#include "platform/grid/GridAggregator.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridValueList.h"
#include "platform/sys/Money.h"
#include "platform/sys/NumberSeparators.h"

#include <QDateTime>
#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

QVariant money(const char *t) {
  return QVariant::fromValue(*Money::parse(QString::fromLatin1(t)));
}

TEST(GridValues, FormatsNumbersAndDatesWithPictures) {
  const QString g = QStringLiteral("."); // "1.234,56", whatever the locale data says
  const QString d = QLocale().decimalPoint();
  struct Case {
    QVariant value;
    GridValueType type;
    const char *picture;
    QString expected;
  } cases[] = {
      {money("1234567.891"), GridValueType::Money, "#,##0.00", QStringLiteral("1") + g + "234" + g + "567" + d + "89"},
      {money("-5.5"), GridValueType::Money, "#,##0.00", QStringLiteral("-5") + d + "50"},
      {money("-5.5"), GridValueType::Money, "#,##0.00;(#,##0.00)", QStringLiteral("(5") + d + "50)"},
      {money("0"), GridValueType::Money, "0.00;-0.00;\"\"", QString()},
      {money("0.005"), GridValueType::Money, "0.00", QStringLiteral("0") + d + "01"}, // half up, exact
      {QVariant(0.25), GridValueType::Number, "0%", QStringLiteral("25%")},
      {QVariant(3.5), GridValueType::Number, "0.##", QStringLiteral("3") + d + "5"},
      {QVariant(qlonglong(7)), GridValueType::Integer, "000", QStringLiteral("007")},
      {QVariant(qlonglong(1234)), GridValueType::Integer, "", QStringLiteral("1234")},
      {QVariant(QDateTime(QDate(2024, 2, 9), QTime(0, 0))), GridValueType::Date, "dd-MM-yyyy",
       QStringLiteral("09-02-2024")},
      {QVariant(QDateTime(QDate(2024, 2, 9), QTime(0, 0))), GridValueType::Date, "", QStringLiteral("09-02-2024")},
      {QVariant(true), GridValueType::Boolean, "", QStringLiteral("Sim")},
  };
  for (const Case &c : cases)
    EXPECT_EQ(GridValues::format(c.value, c.type, QString::fromUtf8(c.picture)), c.expected) << c.picture;
  EXPECT_EQ(GridValues::format(QVariant(), GridValueType::Money, QStringLiteral("0.00")), QString());
}

// A number without a picture reads as the locale writes it with 15
// significant digits, whichever way the text is made: whole numbers, the
// edges of the decimal form, digits past 15, in locales that group and mark
// decimals apart, group from five digits, group by two or write other digits.
TEST(GridValues, ANumberWithoutAPictureIsTheLocalesFifteenDigitText) {
  std::vector<double> valores = {0.0,
                                 -0.0,
                                 7,
                                 -7,
                                 1234567,
                                 -1234567.5,
                                 999999999999999,
                                 -999999999999999,
                                 1e15,
                                 9007199254740993.0,
                                 0.1,
                                 0.1 + 0.2,
                                 1.0 / 3,
                                 0.0001,
                                 0.00009999,
                                 0.00012345,
                                 123456789012.345,
                                 12345678901234.5,
                                 123456789012345.6,
                                 99999999999999.99,
                                 1e-300,
                                 1e300,
                                 std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
  for (int n = -3000; n <= 3000; n += 7)
    valores.push_back(n * 0.01);
  quint64 x = 88172645463325252ULL; // any bits at all
  for (int i = 0; i < 3000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    double d;
    std::memcpy(&d, &x, sizeof d);
    valores.push_back(d);
    valores.push_back(double(qint64(x % 2000000000000000ULL) - 1000000000000000LL) / 1000.0);
  }
  const QLocale antes;
  for (const char *nome : {"C", "pt_PT", "en_US", "de_DE", "fr_FR", "es_ES", "hi_IN", "ar_EG"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(nome)));
    for (double d : valores)
      ASSERT_EQ(GridValues::format(QVariant(d), GridValueType::Number, QString()),
                NumberSeparators::regroup(QLocale().toString(d, 'g', 15)))
          << nome << " " << d;
  }
  QLocale::setDefault(antes);
}

// A coded column's value finds the first entry that holds it as text (after
// trimming) or as the same number, and the list forgets its entries when
// cleared.
TEST(GridValues, AValueListFindsTheFirstEntryOfAValueAsTextOrNumber) {
  GridValueList l;
  l.add(QStringLiteral("A"), QStringLiteral("Activo"));
  l.add(QStringLiteral("1.0"), QStringLiteral("Um ponto zero"));
  l.add(1, QStringLiteral("Um"));
  l.add(QStringLiteral(" B "), QStringLiteral("Baixa"));
  l.add(QStringLiteral("A"), QStringLiteral("Outro activo"));
  l.add(QStringLiteral("7"), QStringLiteral("Sete"));
  l.add(-0.0, QStringLiteral("Zero"));
  const struct {
    QVariant valor;
    int entrada;
  } casos[] = {
      {QStringLiteral("A"), 0},
      {QStringLiteral(" A "), 0},
      {QStringLiteral("B"), 3},
      {QStringLiteral("1"), 1},
      {1, 1},
      {1.0, 1},
      {QStringLiteral("07"), 5},
      {7.0, 5},
      {QStringLiteral("0"), 6},
      {0, 6},
      {QStringLiteral("a"), -1},
      {QStringLiteral("8"), -1},
      {QVariant(), -1},
      {QStringLiteral(""), -1},
  };
  for (const auto &c : casos)
    EXPECT_EQ(l.indexOf(c.valor), c.entrada) << c.valor.toString().toStdString();
  EXPECT_EQ(l.captionFor(QStringLiteral("B")), QStringLiteral("Baixa"));
  EXPECT_EQ(l.captionFor(QStringLiteral("Z")), QStringLiteral("Z"));
  l.clear();
  EXPECT_EQ(l.indexOf(QStringLiteral("A")), -1);
  l.add(QStringLiteral("A"), QStringLiteral("De novo"));
  EXPECT_EQ(l.captionFor(QStringLiteral("A")), QStringLiteral("De novo"));
}

TEST(GridValues, ReadsTypedInputAndRefusesTheWrongType) {
  EXPECT_EQ(GridValues::parseInput(QStringLiteral(" 42 "), GridValueType::Integer)->toLongLong(), 42);
  EXPECT_FALSE(GridValues::parseInput(QStringLiteral("4,2"), GridValueType::Integer));
  EXPECT_FALSE(GridValues::parseInput(QStringLiteral("abc"), GridValueType::Number));
  EXPECT_DOUBLE_EQ(GridValues::parseInput(QStringLiteral("4,25"), GridValueType::Number)->toDouble(), 4.25);
  EXPECT_EQ(GridValues::parseInput(QStringLiteral("1 234,5"), GridValueType::Money)->value<Money>().raw(), 12345000);
  // What the grid shows reads back: "1.234,5" is grouped, not two decimal
  // points; so is an English sheet's "1,234.5". Marks that group nothing are
  // refused.
  const struct {
    const char *text;
    int64_t raw;
  } grouped[] = {
      {"1.234,56", 12345600},       {"-1.234.567,8", -12345678000}, {"1,234.56", 12345600}, {"1.234.567", 12345670000},
      {"999.999,9999", 9999999999}, {"-123.456,78", -1234567800},   {"1.234,5", 12345000},  {"1,5", 15000}};
  for (const auto &c : grouped) {
    const auto m = GridValues::parseInput(QString::fromUtf8(c.text), GridValueType::Money);
    ASSERT_TRUE(m.has_value()) << c.text;
    EXPECT_EQ(m->value<Money>().raw(), c.raw) << c.text;
  }
  for (const char *bad : {"1.2.3", "1,2.3", "1.23,45", "1.2345,6", "1234.567,8", "1.234,5.6", "1.234,56,7", ".234,5",
                          "-1,234.5,6", "1,234,56"}) {
    EXPECT_FALSE(GridValues::parseInput(QString::fromUtf8(bad), GridValueType::Money).has_value()) << bad;
    EXPECT_FALSE(GridValues::parseInput(QString::fromUtf8(bad), GridValueType::Number).has_value()) << bad;
  }
  EXPECT_DOUBLE_EQ(GridValues::parseInput(QStringLiteral("1.234,25"), GridValueType::Number)->toDouble(), 1234.25);
  EXPECT_EQ(GridValues::parseInput(QStringLiteral("31-01-2024"), GridValueType::Date)->toDateTime().date(),
            QDate(2024, 1, 31));
  EXPECT_EQ(GridValues::parseInput(QStringLiteral("2024-01-31"), GridValueType::Date)->toDateTime().date(),
            QDate(2024, 1, 31));
  EXPECT_FALSE(GridValues::parseInput(QStringLiteral("31-13-2024"), GridValueType::Date));
  EXPECT_FALSE(GridValues::parseInput(QStringLiteral("  "), GridValueType::Text));
}

TEST(GridValues, ComparesTypedValuesWithNullsFirst) {
  EXPECT_LT(GridValues::compare(QVariant(), QVariant(qlonglong(1)), GridValueType::Integer), 0);
  EXPECT_LT(GridValues::compare(QVariant(qlonglong(9)), QVariant(qlonglong(10)), GridValueType::Integer), 0);
  EXPECT_EQ(GridValues::compare(QStringLiteral("ana"), QStringLiteral("ANA"), GridValueType::Text), 0);
  EXPECT_GT(GridValues::compare(money("0.0002"), money("0.0001"), GridValueType::Money), 0);
  // Dates stored as text by one engine and as timestamps by the other compare alike.
  EXPECT_EQ(GridValues::compare(GridValues::normalise(QStringLiteral("2024-05-01 00:00:00"), GridValueType::Date),
                                GridValues::normalise(QDateTime(QDate(2024, 5, 1), QTime(0, 0)), GridValueType::Date),
                                GridValueType::Date),
            0);
}

// Dates as the columns store them, with and without a time, blank ones and
// ones that do not exist: each reads as the general forms read it.
TEST(GridValues, ReadsStoredDatesAsTheyAreWritten) {
  struct Case {
    const char *texto;
    QDateTime esperado;
  };
  const Case casos[] = {
      {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
      {"2024-02-29 13:05", QDateTime(QDate(2024, 2, 29), QTime(13, 5))},
      {"2024-02-29 13:05:07", QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7))},
      {"2024-02-29T13:05:07", QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7))},
      {"2024-02-29 13:05:07.250", QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 250))},
      {" 31-12-2023 ", QDateTime(QDate(2023, 12, 31), QTime(0, 0))},
      {"2023-02-29", QDateTime()},
      {"2024-13-01", QDateTime()},
      {"2024-02-29 25:00", QDateTime()},
      {"0000-01-01", QDateTime()},
      {"-024-01-01", QDateTime()},
      {"  -  -    ", QDateTime()},
      {"", QDateTime()},
  };
  for (const Case &c : casos) {
    const QVariant v = GridValues::normalise(QString::fromLatin1(c.texto), GridValueType::Date);
    if (!c.esperado.isValid()) {
      EXPECT_TRUE(v.isNull()) << c.texto;
      continue;
    }
    EXPECT_EQ(v.toDateTime(), c.esperado) << c.texto;
    EXPECT_EQ(v.toDateTime().timeSpec(), Qt::LocalTime) << c.texto;
  }
  // The same day read twice is the same value.
  EXPECT_EQ(GridValues::normalise(QStringLiteral("2024-05-01"), GridValueType::Date),
            GridValues::normalise(QStringLiteral("2024-05-01"), GridValueType::Date));
}

TEST(GridColumnText, ANoValueTextStandsForAMissingValue) {
  GridColumn texto;
  texto.noValueText = QStringLiteral("(s/ Nome)");
  GridColumn soNulo = texto;
  soNulo.noValueForEmpty = false;
  GridColumn lista;
  lista.valueType = GridValueType::Integer;
  lista.valueList.add(1, QStringLiteral("Euros"));
  lista.noValueText = QStringLiteral("S/Tipo");
  struct Case {
    const GridColumn *coluna;
    QVariant valor;
    const char *mostra;
  } casos[] = {
      {&texto, QVariant(), "(s/ Nome)"},
      {&texto, QString(""), "(s/ Nome)"},
      {&texto, QStringLiteral("Alfa"), "Alfa"},
      {&soNulo, QVariant(), "(s/ Nome)"},
      {&soNulo, QString(""), ""},
      {&lista, 1, "Euros"},
      {&lista, QVariant(), "S/Tipo"},
      {&lista, 7, "S/Tipo"},
  };
  for (const Case &c : casos)
    EXPECT_EQ(c.coluna->displayText(c.coluna->typedValue(c.valor)), QString::fromUtf8(c.mostra))
        << c.valor.toString().toStdString();
}

TEST(GridAggregator, SumsMoneyExactlyAndLeavesNullsOut) {
  GridAggregator sum(GridAggregate::Sum, GridValueType::Money);
  GridAggregator avg(GridAggregate::Average, GridValueType::Money);
  GridAggregator count(GridAggregate::Count, GridValueType::Money);
  GridAggregator values(GridAggregate::ValueCount, GridValueType::Money);
  GridAggregator mx(GridAggregate::Maximum, GridValueType::Money);
  GridAggregator mn(GridAggregate::Minimum, GridValueType::Money);
  for (int i = 0; i < 10; ++i)
    for (GridAggregator *a : {&sum, &avg, &count, &values, &mx, &mn})
      a->add(money("0.1"));
  for (GridAggregator *a : {&sum, &avg, &count, &values, &mx, &mn})
    a->add(QVariant());
  EXPECT_EQ(sum.result().value<Money>(), Money::fromInt(1));
  EXPECT_EQ(avg.result().value<Money>(), Money::fromRaw(1000));
  EXPECT_EQ(count.result().toLongLong(), 11);
  EXPECT_EQ(values.result().toLongLong(), 10);
  EXPECT_EQ(mx.result().value<Money>(), Money::fromRaw(1000));
  EXPECT_EQ(mn.result().value<Money>(), Money::fromRaw(1000));
  GridAggregator empty(GridAggregate::Average, GridValueType::Number);
  EXPECT_FALSE(empty.result().isValid());
}

} // namespace
