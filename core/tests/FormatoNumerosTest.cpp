// Format codes, the format-picture engine, rounding of amounts, the escudo
// conversion and reading numbers from texts. The test program runs with the
// pt_PT regional settings: decimal "," and, in Qt 6.4, a no-break space
// (U+00A0) between groups of thousands.
#include "core/RotinasFormato.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace CV2004RotinasBase;

namespace {

Money M(const char *t) {
  return *Money::parse(QString::fromUtf8(t));
}
QString txt(Money m) {
  return m.toString(4);
}

// Switches the regional settings for one test and puts pt_PT back.
struct LocaleTemporario {
  explicit LocaleTemporario(const QLocale &l) { QLocale::setDefault(l); }
  ~LocaleTemporario() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }
};

FormatosCodigo formatosTeste() {
  FormatosCodigo f;
  f.VendasFormato = QStringLiteral("#,##0.00");
  f.PesoFormato = QStringLiteral("#,##0.000");
  f.PercentagemFormato = QStringLiteral("#0.0");
  f.SimboloMoeda = QStringLiteral("€");
  return f;
}

} // namespace

TEST(FormatoCodigos, CodesExpandByKindAndSuffixAndAnythingElsePassesThroughUntouched) {
  const FormatosCodigo f = formatosTeste();
  const struct {
    const char *codigo;
    const char *esperado;
  } casos[] = {
      {"FM", "#,##0.00\" €\"; ; "},
      {"FMT", "#,##0.00\" €\""},
      {"FV", "#,##0.00; ; "},
      {"FVT", "#,##0.00"},
      {"FVN", "#,##0.00;-#,##0.00; "},
      {"FV0", "#,##0.00; ;#,##0.00"},
      {"FPV0", "#,##0.00; ;#,##0.00"},
      {"FPFT", "#,##0.00"},
      {"FQT", "#,##0.000; ; "},
      {"FPEN", "#,##0.000;-#,##0.000; "},
      {"F%", "#0.0; ; "},
      {"F%%", "#0.0\"%\"; ; "},
      {"F%%N", "#0.0\"%\";-#0.0\"%\"; "},
      {"  fvn ", "#,##0.00;-#,##0.00; "}, // lower case and blanks
      {"fm0", "#,##0.00\" €\"; ;#,##0.00\" €\""},
      {"#,##0.0", "#,##0.0"}, // a format text of its own
      {" fpet ", " fpet "},   // the weight kind has no T code: unchanged, not even trimmed
      {"FX", "FX"},
      {"F", "F"},
      {"", ""},
  };
  for (const auto &c : casos)
    EXPECT_EQ(FormataPorCodigo(QString::fromUtf8(c.codigo), f), QString::fromUtf8(c.esperado)) << c.codigo;

  // Every one of the 31 codes is recognised.
  const char *codigos[] = {"FM",   "FMT", "FMN",  "FM0",  "FV",   "FVT", "FVN",  "FV0",  "FPV",  "FPVT", "FPVN",
                           "FPV0", "FPF", "FPFT", "FPFN", "FPF0", "FQT", "FQTT", "FQTN", "FQT0", "FPE",  "FPEN",
                           "FPE0", "F%",  "F%T",  "F%N",  "F%0",  "F%%", "F%%T", "F%%N", "F%%0"};
  for (const char *c : codigos)
    EXPECT_NE(FormataPorCodigo(QString::fromUtf8(c), f), QString::fromUtf8(c)) << c;
}

TEST(FormatoCodigos, SuffixesDecideHowNegativesAndZeroPrint) {
  const FormatosCodigo f = formatosTeste();
  auto fmt = [&f](const char *valor, const char *codigo) {
    return FormataNumero(M(valor), FormataPorCodigo(QString::fromUtf8(codigo), f));
  };
  EXPECT_EQ(fmt("0", "FV"), " ");
  EXPECT_EQ(fmt("-5", "FV"), " ");
  EXPECT_EQ(fmt("1234.5", "FV"), "1.234,50");
  EXPECT_EQ(fmt("0", "FVT"), "0,00");
  EXPECT_EQ(fmt("-5", "FVT"), "-5,00");
  EXPECT_EQ(fmt("-5", "FV0"), " ");
  EXPECT_EQ(fmt("0", "FV0"), "0,00");
  EXPECT_EQ(fmt("-5", "FVN"), "-5,00");
  EXPECT_EQ(fmt("0", "FVN"), " ");
  EXPECT_EQ(fmt("12.5", "FM"), "12,50 €");
  EXPECT_EQ(fmt("-12.5", "FMT"), "-12,50 €");
  EXPECT_EQ(fmt("23", "F%%"), "23,0%"); // a literal sign: not multiplied
  EXPECT_EQ(fmt("1.5", "FQTT"), "1,500");
  // A value that rounds to zero at the format's decimals prints as zero does.
  EXPECT_EQ(fmt("0.004", "FV"), " ");
  EXPECT_EQ(fmt("-0.004", "FVN"), " ");
  EXPECT_EQ(fmt("-0.004", "FVT"), "0,00");
}

TEST(FormatoNumeros, PicturePlacesDigitsGroupsAndLiteralsWithTheRegionalSeparators) {
  const struct {
    const char *valor;
    const char *formato;
    QString esperado;
  } casos[] = {
      {"1234567.5", "#,##0.00", "1.234.567,50"},
      {"-1234.5", "#,##0.00", "-1.234,50"},
      {"123456", "#,##0", "123.456"},
      {"999", "#,##0", "999"},
      {"1234", "0", "1234"}, // surplus digits go to the first place
      {"7", "000", "007"},
      {"12345", "00-000", "12-345"}, // literals between digit places
      {"0.5", "#,##0.00", "0,50"},
      {"0.5", "#.##", ",5"},
      {"5", "#.##", "5"}, // no decimals left: no separator
      {"5.1", "0.0#", "5,1"},
      {"5.125", "0.0#", "5,13"}, // half away from zero
      {"-5.125", "0.0#", "-5,13"},
      {"0.005", "0.00", "0,01"},
      {"12.5", ".00", "12,50"},
      {"0", "#", ""},
      {"1.5", "0.000000", "1,500000"}, // more places than the amount holds
      {"0.125", "0.0%", "12,5%"},      // an unquoted percent sign multiplies
      {"3", "\"Total: \"0.00", "Total: 3,00"},
      {"3", "0\\x", "3x"},
      {"-3", "0;(0)", "(3)"}, // second section: no minus of its own
      {"0", "0;(0);\"zero\"", "zero"},
      {"-3", "0;;\"zero\"", "-3"}, // an empty section takes the first one
      {"0", "0.0;;", "0,0"},
      {"12.5", "", "12,5"}, // no picture: the plain number
      {"-0.0001", "", "-0,0001"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(FormataNumero(M(c.valor), QString::fromUtf8(c.formato)), c.esperado) << c.valor << " with " << c.formato;
}

TEST(FormatoNumeros, SeparatorsFollowTheRegionalSettings) {
  LocaleTemporario en(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(FormataNumero(M("1234.5"), QStringLiteral("#,##0.00")), "1,234.50");
  EXPECT_EQ(FormataData(QDate(2024, 3, 5), QStringLiteral("d MMMM yyyy")), "5 March 2024");
}

TEST(FormatoNumeros, DatesUseThePictureAndTheRegionalMonthNames) {
  EXPECT_EQ(FormataData(QDate(2024, 3, 5), QStringLiteral("dd-MM-yyyy")), "05-03-2024");
  EXPECT_EQ(FormataData(QDate(2024, 3, 5), QStringLiteral("d 'de' MMMM 'de' yyyy")), "5 de março de 2024");
  EXPECT_EQ(FormataData(QDateTime(QDate(2024, 3, 5), QTime(7, 5)), QStringLiteral("yyyy-MM-dd hh:mm")),
            "2024-03-05 07:05");
}

TEST(FormatoArredondamento, HalfGoesUpTowardsPlusInfinityAndTruncationCutsDownwards) {
  const struct {
    const char *valor;
    int casas;
    const char *arredonda;
    const char *trunca;
  } casos[] = {
      {"2.345", 2, "2.35", "2.34"},
      {"-2.345", 2, "-2.34", "-2.35"}, // a negative half goes up, towards zero
      {"1.005", 2, "1.01", "1"},
      {"2.349", 2, "2.35", "2.34"},
      {"-2.341", 2, "-2.34", "-2.35"},
      {"-2.34", 2, "-2.34", "-2.34"}, // nothing to cut
      {"2.5", 0, "3", "2"},
      {"-2.5", 0, "-2", "-3"},
      {"-2.51", 0, "-3", "-3"},
      {"-0.001", 2, "0", "-0.01"},
      {"1.2345", 3, "1.235", "1.234"},
      {"-1.2345", 3, "-1.234", "-1.235"},
      {"1.2345", 4, "1.2345", "1.2345"},
      {"1.2345", 6, "1.2345", "1.2345"},
      {"1250", -2, "1300", "1200"},
      {"-1250", -2, "-1200", "-1300"},
      {"1249.99", -2, "1200", "1200"},
  };
  for (const auto &c : casos) {
    EXPECT_EQ(txt(ArredondaMoeda(M(c.valor), c.casas)), txt(M(c.arredonda))) << "ArredondaMoeda " << c.valor;
    EXPECT_EQ(txt(TruncaMoeda(M(c.valor), c.casas)), txt(M(c.trunca))) << "TruncaMoeda " << c.valor;
  }
  EXPECT_EQ(txt(ParteInteira(M("-2.5"))), txt(M("-3")));
  EXPECT_EQ(txt(ParteInteira(M("2.9999"))), txt(M("2")));

  EXPECT_DOUBLE_EQ(CV2004CommonDlg::ArredondaDouble(2.5, 0), 3.0);
  EXPECT_DOUBLE_EQ(CV2004CommonDlg::ArredondaDouble(-2.5, 0), -2.0);
  EXPECT_DOUBLE_EQ(CV2004CommonDlg::ArredondaDouble(1.234, 2), 1.23);
  EXPECT_DOUBLE_EQ(CV2004CommonDlg::ArredondaDouble(1.236, 2), 1.24);
}

TEST(FormatoArredondamento, EscudoConversionRoundsHalfToEvenAtTheFormatsDecimals) {
  EXPECT_EQ(NumeroDecimais(QStringLiteral("#,##0.000")), 3);
  EXPECT_EQ(NumeroDecimais(QStringLiteral("#,##0")), 0);
  EXPECT_EQ(NumeroDecimais(QStringLiteral("0.00\" €\"")), 6); // every character after the point

  const struct {
    const char *valor;
    int modo;
    const char *formato;
    const char *esperado;
  } casos[] = {
      {"1000", 2, "#,##0.00", "4.99"},   {"4.99", 1, "#,##0", "1000"},
      {"1", 1, "#,##0.00", "200.48"},    {"1", 1, "#,##0.0", "200.5"},
      {"200482", 2, "#,##0.00", "1000"}, {"-1000", 2, "#,##0.00", "-4.99"},
      {"2.345", 0, "0.00", "2.34"}, // other modes only round, half to even
      {"2.355", 0, "0.00", "2.36"},      {"2.5", 3, "0", "2"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(txt(ConverteMoeda(M(c.valor), c.modo, QString::fromUtf8(c.formato))), txt(M(c.esperado)))
        << c.valor << " mode " << c.modo;
}

TEST(FormatoLeitura, ValorDeTextoTakesTheFirstCommaForTheDecimalPointAndReadsTheLeadingNumber) {
  const struct {
    const char *texto;
    const char *esperado;
  } casos[] = {
      {"12,5", "12.5"},
      {"12.5", "12.5"},
      {"", "0"},
      {"abc", "0"},
      {"1.234,56", "1.234"},
      {" 1 2 ,5", "12.5"},
      {"\t-3,25abc", "-3.25"},
      {"+7", "7"},
      {"1E3", "1000"},
      {"2,5e-1", "0.25"},
      {"12E", "12"},
      {",5", "0.5"},
      {"0,00005", "0"},
      {"0,00015", "0.0002"},
      {"1,2;3", "1.2"},
      {"99999999999999999999", "0"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(txt(ValorDeTexto(QString::fromUtf8(c.texto))), txt(M(c.esperado))) << c.texto;

  EXPECT_EQ(VirgulaParaPonto(QStringLiteral("1,2,3")), "1.2,3");
  EXPECT_EQ(txt(TextoParaValor(QStringLiteral("2,345"), 2)), txt(M("2.34")));
  EXPECT_EQ(txt(TextoParaValor(QStringLiteral("2,355"), 2)), txt(M("2.36")));
  EXPECT_EQ(txt(TextoParaValor(QStringLiteral("-2,5"), 0)), txt(M("-2")));
}

TEST(FormatoLeitura, TextoParaNumeroAcceptsEitherSeparatorByTheRegionalSettings) {
  const struct {
    const char *texto;
    const char *esperado;
  } virgula[] = {
      {"1.234,56", "1234.56"},   {"1,5", "1.5"},  {"abc", "0"}, {"", "0"},
      {"-1.000,25", "-1000.25"}, {"12.5", "125"}, // with a decimal comma the point groups thousands
  };
  for (const auto &c : virgula)
    EXPECT_EQ(txt(TextoParaNumero(QString::fromUtf8(c.texto))), txt(M(c.esperado))) << c.texto;

  LocaleTemporario en(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(txt(TextoParaNumero(QStringLiteral("1,234.56"))), txt(M("1234.56")));
  EXPECT_EQ(txt(TextoParaNumero(QStringLiteral("1.5"))), txt(M("1.5")));
}
