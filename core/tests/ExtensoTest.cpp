// Amounts in words as pay slips print them.
#include "core/RotinasExtenso.h"

#include <gtest/gtest.h>

using namespace CV2004RotinasBase;

namespace {

Money M(const char *t) {
  return *Money::parse(QString::fromUtf8(t));
}

} // namespace

TEST(Extenso, GroupsOfThreeDigits) {
  const struct {
    int n;
    const char *esperado;
  } casos[] = {
      {0, ""},
      {1, "um"},
      {10, "dez"},
      {14, "quatorze"},
      {16, "dezasseis"},
      {19, "dezanove"},
      {20, "vinte"},
      {21, "vinte e um"},
      {99, "noventa e nove"},
      {100, "cem"},
      {101, "cento e um"},
      {120, "cento e vinte"},
      {200, "duzentos"},
      {345, "trezentos e quarenta e cinco"},
      {510, "quinhentos e dez"},
      {999, "novecentos e noventa e nove"},
      {1000, ""},
      {-1, ""},
  };
  for (const auto &c : casos)
    EXPECT_EQ(CentenaPorExtenso(c.n), QString::fromUtf8(c.esperado)) << c.n;
}

TEST(Extenso, EurosWithAndWithoutCents) {
  const struct {
    const char *valor;
    const char *esperado;
  } casos[] = {
      {"0", ""},
      {"1", "um EURO "},
      {"2", "dois EUROS "},
      {"100", "cem EUROS "},
      {"101", "cento e um EUROS "},
      {"1000", "mil EUROS "},
      {"1001", "mil e um EUROS "},
      {"1100", "mil e cem EUROS "},
      {"2000", "dois mil EUROS "},
      {"21000", "vinte e um mil EUROS "},
      {"1000000", "um milhão EUROS "},
      {"1000001", "um milhão e um EUROS "},
      {"2000000", "dois milhões EUROS "},
      {"2001000", "dois milhões e mil EUROS "},
      {"2.50", "dois EUROS  e cinquenta cêntimos"},
      {"1.01", "um EURO  e um cêntimo"},
      {"0.01", "um cêntimo"},
      {"0.99", "noventa e nove cêntimos"},
      {"2345678.90", "dois milhões e trezentos e quarenta e cinco mil e seiscentos e setenta e oito EUROS  e "
                     "noventa cêntimos"},
      // Cents are rounded half to even; 0.995 makes a whole euro.
      {"0.995", "um EURO "},
      {"0.125", "doze cêntimos"},
      {"1000000000", "mil milhões EUROS "},
      {"2147483647.99", "dois mil milhões e cento e quarenta e sete milhões e quatrocentos e oitenta e três mil e "
                        "seiscentos e quarenta e sete EUROS  e noventa e nove cêntimos"},
      {"999999999999.99", "novecentos e noventa e nove mil milhões e novecentos e noventa e nove milhões e "
                          "novecentos e noventa e nove mil e novecentos e noventa e nove EUROS  e noventa e nove "
                          "cêntimos"},
      {"1000000000000", ""}, // beyond what the words reach
      {"-2.5", "menos dois EUROS  e cinquenta cêntimos"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ValorPorExtenso(M(c.valor), QStringLiteral("EUROS")), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(Extenso, CurrencyDescriptionFieldsDecideWordsFrameAndBlankValue) {
  const struct {
    const char *valor;
    const char *descricao;
    const char *centimos;
    const char *esperado;
  } casos[] = {
      {"0", "EUROS;cêntimos;*;0", "", ""},
      {"5", "EUROS;cêntimos;*;0", "", "*cinco EUROS *"},
      {"0", "EUROS;cêntimos;*", "", "**"},    // no value field: zero is the frame twice
      {"2.5", "EUROS;cêntimos;;2,5", "", ""}, // the value is read with a decimal comma
      {"6", "EUROS;cêntimos;;5;x", "", "seis EUROS "},
      {"2.5", "EUROS;*", "centavos", "*dois EUROS  e cinquenta centavos*"}, // one ";": the rest is the frame
      {"1.01", "euros", "cts", "um euro  e um cêntimo"},                    // "euros" brings its own cents word
      {"0.02", "EUROS;", "cts", "dois cts"},
      {"1.5", "ESCUDOS", "centavos", "um ESCUDO  e cinquenta centavos"},
      {"1", "", "cêntimos", "um"},            // no currency word: no singular to write
      {"1.01", "EUROS;;", "", "um EURO  e "}, // no cents word: no singular to write
      {"0.5", "EUROS;;", "", "cinquenta "},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ValorPorExtenso(M(c.valor), QString::fromUtf8(c.descricao), QString::fromUtf8(c.centimos)),
              QString::fromUtf8(c.esperado))
        << c.valor << " / " << c.descricao;
}
