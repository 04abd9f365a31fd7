// The forms in which the windows show amounts and days, one table for both
// roads that print them: the format pictures of reports, slips and cards
// (CV2004RotinasBase::FormataNumero, FormataData) and the cells of every grid
// (GridValues::format). A clerk reads the same amount alike on a list and on
// the slip it came from: "1.243,04", the minus before the digits, a zero
// where the picture has none, half a cent away from zero, the largest amount
// whole, and nothing that rounds to zero shown as "-0,00"; days as
// "dd-MM-yyyy".
#include "core/RotinasFormato.h"
#include "platform/grid/GridValues.h"
#include "platform/sys/Money.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(FormatosMostrados, AmountsReadAlikeOnEveryWindow) {
  const struct {
    const char *valor;
    const char *formato;
    const char *mostrado;
  } casos[] = {
      {"1243.04", "#,##0.00", "1.243,04"},
      {"-1243.04", "#,##0.00", "-1.243,04"},
      {"0", "#,##0.00", "0,00"},
      {"0.04", "#,##0.00", "0,04"},
      {"-0.04", "#,##0.00", "-0,04"},
      {"999.995", "#,##0.00", "1.000,00"},   // the half cent carries into the thousands
      {"-999.995", "#,##0.00", "-1.000,00"}, // away from zero on both sides
      {"1243.044", "#,##0.00", "1.243,04"},
      {"1243.045", "#,##0.00", "1.243,05"},
      {"-0.004", "#,##0.00", "0,00"}, // nothing left to be negative
      {"1000000", "#,##0.00", "1.000.000,00"},
      {"922337203685477.5807", "#,##0.00", "922.337.203.685.477,58"}, // the largest amount the program holds
      {"-922337203685477.5807", "#,##0.00", "-922.337.203.685.477,58"},
      {"12.5", "#,##0.000", "12,500"},      // quantities and values of three decimals
      {"1243.04", "#,##0", "1.243"},        // whole euros
      {"1243.5", "#,##0", "1.244"},         // half a euro up
      {"0", "#,##0.00;-#,##0.00;\"\"", ""}, // a zero the card leaves blank
      {"-7.5", "#,##0.00;(#,##0.00)", "(7,50)"},
      {"0.2", "0.00%", "20,00%"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " as " + c.formato);
    const Money m = *Money::parse(QString::fromLatin1(c.valor));
    const QString formato = QString::fromUtf8(c.formato);
    const QString esperado = QString::fromUtf8(c.mostrado);
    EXPECT_EQ(CV2004RotinasBase::FormataNumero(m, formato), esperado) << "report and card";
    EXPECT_EQ(GridValues::format(QVariant::fromValue(m), GridValueType::Money, formato), esperado) << "grid cell";
  }
  // A grid column of amounts with no picture of its own shows two decimals.
  EXPECT_EQ(GridValues::format(QVariant::fromValue(*Money::parse(QStringLiteral("-1243.045"))), GridValueType::Money,
                               QString()),
            QStringLiteral("-1.243,05"));
  EXPECT_EQ(
      GridValues::format(QVariant::fromValue(*Money::parse(QStringLiteral("-0.004"))), GridValueType::Money, QString()),
      QStringLiteral("0,00"))
      << "no minus before a zero";
  // A flag's picture of texts alone: a set flag says so whatever its sign.
  const QString simNao = QStringLiteral("\"Sim\";\"Não \";\"Não\"");
  for (const auto &[valor, mostrado] : {std::pair{1.0, "Sim"}, std::pair{-1.0, "Não "}, std::pair{0.0, "Não"}})
    EXPECT_EQ(GridValues::format(QVariant(valor), GridValueType::Number, simNao), QString::fromUtf8(mostrado)) << valor;
  // A negative that rounds to nothing takes the zero's own form.
  EXPECT_EQ(GridValues::format(QVariant::fromValue(*Money::parse(QStringLiteral("-0.004"))), GridValueType::Money,
                               QStringLiteral("#,##0.00;-#,##0.00;\"\"")),
            QString());
}

TEST(FormatosMostrados, DaysReadAlikeOnEveryWindow) {
  const struct {
    QDate dia;
    const char *mostrado;
  } casos[] = {
      {QDate(2026, 3, 5), "05-03-2026"}, {QDate(2024, 2, 29), "29-02-2024"},  {QDate(1999, 12, 31), "31-12-1999"},
      {QDate(2000, 1, 1), "01-01-2000"}, {QDate(2026, 11, 30), "30-11-2026"},
  };
  const QString formato = QStringLiteral("dd-MM-yyyy");
  for (const auto &c : casos) {
    const QString esperado = QString::fromLatin1(c.mostrado);
    EXPECT_EQ(CV2004RotinasBase::FormataData(c.dia, formato), esperado);
    const QVariant celula(QDateTime(c.dia, QTime(0, 0)));
    EXPECT_EQ(GridValues::format(celula, GridValueType::Date, formato), esperado);
    EXPECT_EQ(GridValues::format(celula, GridValueType::Date, QString()), esperado) << "a date column's own form";
  }
  // A moment shows its time after the day; no day shows nothing.
  EXPECT_EQ(GridValues::format(QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))), GridValueType::Date, {}),
            QStringLiteral("05-03-2026 14:07:09"));
  EXPECT_EQ(CV2004RotinasBase::FormataData(QDate(), formato), QString());
  EXPECT_EQ(GridValues::format(QVariant(), GridValueType::Date, formato), QString());
}

} // namespace
