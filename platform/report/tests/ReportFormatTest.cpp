#include "platform/report/ReportFormat.h"
#include "platform/report/ReportSummary.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

TEST(ReportFormat, NumbersDatesAndNamedFormats) {
  const QString g = QStringLiteral("."); // "1.234,56", whatever the locale data says
  const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
  const struct {
    QVariant value;
    const char *format;
    QString expected;
  } cases[] = {
      {1234.5, "#,##0.00", QStringLiteral("1") + g + QStringLiteral("234,50")},
      {1234567, "#,##0", QStringLiteral("1") + g + QStringLiteral("234") + g + QStringLiteral("567")},
      {0.5, "0.00", QStringLiteral("0,50")},
      {0.5, "#.##", QStringLiteral(",5")},
      {-3.456, "0.00", QStringLiteral("-3,46")},
      {2.5, "0", QStringLiteral("3")},
      {-0.001, "0.00", QStringLiteral("0,00")},
      {0.125, "0.0%", QStringLiteral("12,5%")},
      {-5, "0.00;(0.00)", QStringLiteral("(5,00)")},
      {0, "0.00;(0.00);\"zero\"", QStringLiteral("zero")},
      {0, "#,##0.00; ; ", QStringLiteral(" ")},
      {QStringLiteral("-2"), "#,##0.00; ; ", QStringLiteral(" ")},
      {QVariant::fromValue(Money::fromRaw(20000)), "#,##0.00; ; ", QStringLiteral("2,00")},
      {QVariant::fromValue(Money::fromRaw(12345)), "0.000", QStringLiteral("1,235")},
      {QVariant::fromValue(Money::fromRaw(3000)), "", QStringLiteral("0,3")},
      {QStringLiteral("12.5"), "0.00 €", QStringLiteral("12,50 €")},
      {QStringLiteral("abc"), "0.00", QStringLiteral("abc")},
      {QVariant(), "0.00", QString()},
      {QDate(2024, 3, 5), "dd-mm-yyyy", QStringLiteral("05-03-2024")},
      {QStringLiteral("2024-03-05"), "dd-MM-yyyy", QStringLiteral("05-03-2024")},
      {QDate(2024, 3, 5), "Short Date", QStringLiteral("05-03-2024")},
      {dt, "hh:mm", QStringLiteral("14:07")},
      {dt, "hh:nn:ss", QStringLiteral("14:07:09")},
      {dt, "d/m/yy", QStringLiteral("5/3/24")},
      {QStringLiteral("2024-03-05 14:07:09"), "Short Time", QStringLiteral("14:07")},
      {true, "Yes/No", QStringLiteral("Sim")},
      {0, "Yes/No", QStringLiteral("Não")},
      {QDate(2024, 3, 5), "", QStringLiteral("05-03-2024")},
      {QStringLiteral("texto"), "", QStringLiteral("texto")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ReportFormat::format(c.value, QString::fromUtf8(c.format)), c.expected)
        << c.value.toString().toStdString() << " / " << c.format;
}

TEST(ReportSummary, ExactSumsCountsAndExtremes) {
  using F = ReportControl::SummaryFunc;
  const QVariantList money{0.1, 0.2, QStringLiteral("0.3"), QVariant(), QVariant::fromValue(Money::fromRaw(1))};
  const struct {
    F func;
    QVariantList values;
    QVariant expected;
  } cases[] = {
      {F::Sum, {1, 2, qlonglong(3)}, qlonglong(6)},
      {F::Sum, money, QVariant::fromValue(Money::fromRaw(6001))},
      {F::Sum, {}, qlonglong(0)},
      {F::Count, money, qlonglong(4)},
      {F::Average, {1, 2}, QVariant::fromValue(Money::fromRaw(15000))},
      {F::Average, {}, QVariant()},
      {F::Min, {3, 10, 2.5}, 2.5},
      {F::Max, {QStringLiteral("9"), QStringLiteral("10")}, QStringLiteral("10")},
      {F::Max, {QDate(2024, 1, 2), QDate(2023, 12, 31)}, QDate(2024, 1, 2)},
      {F::Min, {QStringLiteral("b"), QStringLiteral("a")}, QStringLiteral("a")},
      {F::DistinctCount, {1, 2, 1, QStringLiteral("1"), 3}, qlonglong(3)},
  };
  for (const auto &c : cases) {
    ReportSummary s(c.func);
    for (const QVariant &v : c.values)
      s.add(v);
    EXPECT_EQ(s.result(), c.expected) << int(c.func) << " " << c.expected.toString().toStdString();
    s.reset();
    EXPECT_TRUE(c.func == F::Sum || c.func == F::Count || c.func == F::DistinctCount || s.result().isNull());
  }
}
