// Dates typed by users, fixed-width and boxed fields of official forms, text
// cleaning, the check digit, braced lists and the company placeholders.
#include "core/RotinasFormato.h"

#include <gtest/gtest.h>

using namespace CV2004RotinasBase;

namespace {

Money M(const char *t) {
  return *Money::parse(QString::fromUtf8(t));
}

} // namespace

TEST(FormatoDatas, TextoParaDataReadsBothOrdersAndCarriesOverflowingParts) {
  const QDate dia(2031, 7, 9);
  EXPECT_EQ(TextoParaData(QStringLiteral("2024-02-30"), dia), QDate(2024, 3, 1));
  EXPECT_EQ(TextoParaData(QStringLiteral("29-02-2024"), dia), QDate(2024, 2, 29));
  EXPECT_EQ(TextoParaData(QStringLiteral("2024-13-01"), dia), QDate(2025, 1, 1));
  EXPECT_EQ(TextoParaData(QStringLiteral("00-03-2024"), dia), QDate(2024, 2, 29));
  EXPECT_EQ(TextoParaData(QStringLiteral("31-00-2024"), dia), QDate(2023, 12, 31));
  // An empty text is the caller's today.
  EXPECT_EQ(TextoParaData(QStringLiteral("  "), dia), dia);
  EXPECT_EQ(TextoParaData(QString(), dia), dia);

  EXPECT_EQ(InverteData(QStringLiteral("2024-02-29")), "29-02-2024");
  EXPECT_EQ(InverteData(QStringLiteral("29-02-2024")), "2024-02-29");
}

TEST(FormatoDatas, ValidaDataMendsTheWrongPartsWithTodaysAndRefusesThem) {
  // Two todays: a plain one, and the 31st, whose day no short month has.
  const QDate nove(2031, 7, 9), trintaUm(2031, 12, 31);
  const struct {
    const char *texto;
    QDate hoje;
    bool valida;
    const char *depois;
  } casos[] = {
      {"29-02-2024", nove, true, "29-02-2024"},
      {"31-12-2023", nove, true, "31-12-2023"},
      {"30-04-2024", nove, true, "30-04-2024"},
      {"29-02-2000", nove, true, "29-02-2000"},
      {"29-02-2023", nove, false, "09-02-2023"},
      {"30-02-2024", nove, false, "09-02-2024"},
      {"31-04-2024", nove, false, "09-04-2024"},
      {"31-11-2024", nove, false, "09-11-2024"},
      {"29-02-1900", nove, false, "09-02-1900"}, // century years follow the calendar: 1900 had no 29 February
      {"15-13-2024", nove, false, "15-07-2024"},
      {"15-06-0999", nove, false, "15-06-2031"},
      {"32-06-2024", nove, false, "09-06-2024"},
      {"31-13-2024", nove, false, "31-07-2024"}, // the day is not held against the month in this pass
      {"__-__-____", nove, false, "09-07-2031"},
      // Today's day goes in as it is, even where the month lacks it.
      {"31-02-2025", trintaUm, false, "31-02-2025"},
      {"30-02-2024", trintaUm, false, "31-02-2024"},
      {"31-04-2024", trintaUm, false, "31-04-2024"},
      {"32-06-2024", trintaUm, false, "31-06-2024"},
      {"32-13-2024", trintaUm, false, "31-12-2024"},
  };
  for (const auto &c : casos) {
    QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(ValidaData(t, c.hoje), c.valida) << c.texto;
    EXPECT_EQ(t, QString::fromUtf8(c.depois)) << c.texto;
  }
}

TEST(FormatoDatas, IssueDateIsKeptUntilTheNextStore) {
  EXPECT_EQ(DataEmissao(true, QDate(2024, 5, 31)), QDate(2024, 5, 31));
  EXPECT_EQ(DataEmissao(false, QDate(2020, 1, 1)), QDate(2024, 5, 31));
  EXPECT_EQ(DataEmissao(true, QDate(2024, 6, 30)), QDate(2024, 6, 30));
}

TEST(FormatoCampos, FixedWidthFieldsFillAndCutAtTheirOwnEnd) {
  EXPECT_EQ(CompletaZeros(QStringLiteral("12345"), 3), "345");
  EXPECT_EQ(CompletaZeros(QStringLiteral("12"), 5), "00012");
  EXPECT_EQ(CompletaZeros(QStringLiteral(" 1"), 3), "0 1"); // not trimmed
  EXPECT_EQ(TextoFixoDireita(QStringLiteral(" 12345 "), 3), "345");
  EXPECT_EQ(TextoFixoDireita(QStringLiteral(" ab "), 4), "  ab");
  EXPECT_EQ(TextoFixoEsquerda(QStringLiteral(" abcdef "), 3), "abc");
  EXPECT_EQ(TextoFixoEsquerda(QStringLiteral(" ab "), 4), "ab  ");
  EXPECT_EQ(CompletaDireita(QStringLiteral(" ab"), 5), " ab  ");
  EXPECT_EQ(CompletaDireita(QStringLiteral("abcdef"), 3), "abc");
  EXPECT_EQ(CentraTexto(QStringLiteral("AB"), 5), " AB  ");
  EXPECT_EQ(CentraTexto(QStringLiteral(" AB "), 6), "  AB  ");
  EXPECT_EQ(CentraTexto(QStringLiteral("ABCDEF"), 3), "ABC");
  EXPECT_EQ(CentraTexto(QStringLiteral("AB"), -1), "");
  EXPECT_EQ(CompletaZeros(QStringLiteral("12"), -1), "");
}

TEST(FormatoCampos, BoxedFieldsSpaceEachCharacterAndLeaveSeparatorsOut) {
  EXPECT_EQ(EspacaCaracteres(QStringLiteral(" ABC "), 1), "A B C");
  EXPECT_EQ(EspacaCaracteres(QStringLiteral("ABC"), 2), "A  B  C");

  // A text of five characters or fewer is no date and prints nothing; a longer
  // one that reads as no date is a failure of the caller's step.
  const auto espacada = [](const char *texto, const char *formato, int k) {
    return EspacaData(QString::fromUtf8(texto), QString::fromUtf8(formato), k).value_or(QStringLiteral("<falha>"));
  };
  EXPECT_EQ(espacada("1-1-2", "dd-MM-yyyy", 1), "");
  EXPECT_EQ(espacada("29-02-2024", "dd-MM-yyyy", 1), "2 9  0 2  2 0 2 4");
  EXPECT_EQ(espacada("29/02/2024", "dd-MM-yyyy", 2), "2  9   0  2   2  0  2  4");
  EXPECT_EQ(espacada("29-02-2024", "yyyyMMdd", 1), "2 0 2 4 0 2 2 9");
  EXPECT_EQ(espacada("nada de data", "dd-MM-yyyy", 1), "<falha>");
  EXPECT_EQ(espacada("31-02-2024", "dd-MM-yyyy", 1), "<falha>");

  EXPECT_EQ(EspacaNumero(QStringLiteral("0,00"), QStringLiteral("0.00"), 1), "");
  EXPECT_EQ(EspacaNumero(QStringLiteral("12,5"), QStringLiteral("0.00"), 1), "1 2  5 0");
  EXPECT_EQ(EspacaNumero(QStringLiteral("12,5"), QStringLiteral("0.00"), 2), "1  2   5  0");
  EXPECT_EQ(EspacaNumero(QStringLiteral("1.234,5"), QStringLiteral("0.00"), 1), "1 2 3 4  5 0");

  const struct {
    const char *valor;
    int casas;
    const char *digitos;
  } casos[] = {
      {"12.345", 2, "1234"},      {"0.29", 2, "029"}, {"5", 0, "5"},        {"1.5", 3, "1500"},
      {"12.3456", 6, "12345600"}, {"0", 2, "000"},    {"-0.29", 2, "-029"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ValorSemSeparador(M(c.valor), c.casas), QString::fromUtf8(c.digitos)) << c.valor;
}

TEST(FormatoTextos, CleaningNamesAndCheckDigits) {
  EXPECT_EQ(TiraMudancaLinha(QStringLiteral("a\r\nb\nc\r")), "abc");
  EXPECT_EQ(TiraEspacos(QStringLiteral(" a b\tc ")), "ab\tc");
  EXPECT_EQ(TiraPontos(QStringLiteral("1.234.5")), "12345");

  EXPECT_EQ(NomeCurto(QStringLiteral("  Ana Maria Silva Costa ")), "Ana Costa");
  EXPECT_EQ(NomeCurto(QStringLiteral(" Ana ")), "Ana");
  EXPECT_EQ(NomeCurto(QStringLiteral("Ana  Costa")), "Ana Costa");

  EXPECT_EQ(CodigoComDigito(QStringLiteral("12")), "125");
  EXPECT_EQ(CodigoComDigito(QStringLiteral("9638507")), "96385074");         // EAN-8
  EXPECT_EQ(CodigoComDigito(QStringLiteral("03600029145")), "036000291452"); // UPC-A
  EXPECT_EQ(CodigoComDigito(QStringLiteral("1A")), "1A7");                   // a letter counts 0
  EXPECT_EQ(CodigoComDigito(QStringLiteral("0")), "00");
}

TEST(FormatoTextos, ElementoListaPicksByFlagValueAndMarksWhatIsMissing) {
  const struct {
    int indice;
    const char *lista;
    const char *esperado;
  } casos[] = {
      {-1, "{Sim,Não}", "Sim"}, {0, "{Sim,Não}", "Não"}, {5, "{Sim,Não}", "#N/D#"}, {1, "{Sim,Não}", "#N/D#"},
      {0, "{S,N}", "N"},        {-7, " {S,N} ", "S"},    {0, "{Sim, Não}", " Não"}, {0, "{a,,c}", ""},
      {1, "{a,,c}", "c"},       {1, "{a,b,}", "#N/D#"},  {-1, "{}", "#N/D#"},       {0, "Sim,Não", "#DEF#"},
      {0, "{Sim,Não", "#DEF#"}, {0, "", "#ERRO#"},       {0, "  ", "#ERRO#"},       {0, "{", "#DEF#"},
      {0, " } ", "#DEF#"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ElementoLista(c.indice, QString::fromUtf8(c.lista)), QString::fromUtf8(c.esperado))
        << c.indice << " " << c.lista;
}

TEST(FormatoTextos, CompanyPlaceholdersAreFilledLongestFirstWithTrimmedValues) {
  DadosEmpresa d;
  d.AppEmpresa = QStringLiteral(" Cliente Lda ");
  d.EmpresaNCtr = QStringLiteral("501234567");
  d.EmpresaCapitalSocial = QStringLiteral("5 000 €");
  d.EmpresaConservatoria = QStringLiteral("CRC Lisboa");
  d.EmpresaObs = QStringLiteral("Notas");
  d.EmpresaMorada = QStringLiteral("Rua A, 1");
  d.EmpresaTelefones = QStringLiteral("210000000");
  d.EmpresaLocalidade = QStringLiteral("Lisboa");
  d.EmpresaCPostal = QStringLiteral("1000-001");
  EXPECT_EQ(SubstituiDadosEmpresa(QStringLiteral("$E|$ES|$NC|$CS|$C0|$CO|$C|$M|$T|$L|$e|$E$E"), d),
            "Cliente Lda|Notas|501234567|5 000 €|CRC Lisboa|CRC Lisboa|1000-001|Rua A, 1|210000000|Lisboa|$e|"
            "Cliente LdaCliente Lda");
  EXPECT_EQ(SubstituiDadosEmpresa(QStringLiteral("sem marcas"), d), "sem marcas");
}
