// The operations of special data fields and their masks.
#include "listings/ExpressaoListagem.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

} // namespace

TEST(ExpressaoListagem, OperationsOverTheNumberAndTextReadings) {
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  const Money n = *Money::parse(s("1234.56"));
  const struct {
    const char *codigo, *formato;
    Money n;
    const char *texto, *esperado;
  } casos[] = {
      {"*2", "", n, "", "2469,12"},
      {"*2", "#,##0.00", n, "", "2.469,12"},
      {"/0", "", n, "", "1234,56"},
      {"/4", "", n, "", "308,64"},
      {"-0,56", "", n, "", "1234"},
      {"+1", "0.00", n, "", "1235,56"},
      {">", "", {}, "abc", "ABC"},
      {"<", "", {}, "ABC", "abc"},
      {"S3,2", "", {}, "ABCDEF", "CD"},
      {"s3", "", {}, "ABCDEF", "CDEF"},
      {"S0", "", {}, "ABCDEF", "0"},
      {"D10", "", {}, "ABC", "ABC"},
      {"D2", "", {}, "ABC", "BC"},
      {"E5", "", {}, "AB", "AB   "},
      {"I<{}>", "", {}, "X", "<X>"},
      {"INº ", "", {}, "X", "NºX"},
      {"C{Sim,Não}", "", Money::fromInt(-1), "", "Sim"},
      {"C{Sim,Não}", "", Money::fromInt(0), "", "Não"},
      {"C{Sim,Não}", "", Money::fromInt(1), "", "#N/D#"},
      {"CSim", "", Money::fromInt(0), "", "#DEF#"},
      {"H«HH»h«mm»", "", *Money::parse(s("7.75")), "", "07h45"},
      {"H«HH»h«mm»", "", *Money::parse(s("7.333")), "", "07h19"},
      {"H", "", *Money::parse(s("7.75")), "", "07:45"},
      {"H«H»:«m»", "", *Money::parse(s("7.05")), "", "7:3"},
      {"X:1", "", {}, "ABC", "A B C"},
      {"", "", {}, "ABC", "0"},
      {"Z", "", n, "ABC", "1234,56"},
      // GS1: the check digit of 12 digits (weight 3 from the right).
      {"B{}", "", {}, "560123456789", "5601234567892"},
      {"B[{}]", "", {}, "9638507", "[96385074]"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ExpressaoListagem::TextoCampo(s(c.codigo), s(c.formato), c.n, s(c.texto)), s(c.esperado))
        << c.codigo << " " << c.texto;
  QLocale::setDefault(antes);
}
