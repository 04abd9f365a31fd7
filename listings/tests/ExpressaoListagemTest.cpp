// The operations of special data fields and their masks.
#include "listings/ExpressaoListagem.h"
#include "listings/ar2004ListaCfgMapa.h"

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

TEST(ExpressaoListagem, SpecialLabelCodesAndTheirFormats) {
  cls2004ListaProp p;
  p.setNumero(4100);
  p.setVersao(s("2.1"));
  p.setDATA(QDate(2026, 3, 9));
  p.setAutorNome(s("Ana Autora"));
  ContextoRelatorioListagem ctx;
  ctx.ano = s("2026");
  ctx.utilizador = s(" RUI ");
  ctx.nomeUtilizador = s("Rui Operador");
  ctx.empresa = s("Padaria Central, Lda.");
  ctx.parametroBig[2] = s("segundo");
  ar2004ListaCfgMapa r(DefinitionContainer(), p, ctx);
  r.TituloMapa = s("Título");
  r.Parametros = s("De 1 a 9");
  const struct {
    const char *codigo, *formato, *esperado;
  } casos[] = {{"A", "", "2026"},
               {"u", "", "RUI"},
               {"nu", "", "Rui Operador"},
               {" U", "", ""},
               {"XL", "000000", "004100"},
               {"XL", "00", "4100"},
               {"VL", "", "2.1"},
               {"PL", "", "Ana Autora"},
               {"E", "", "Padaria Central, Lda."},
               {"NL", "", "Título"},
               {"P", "", "De 1 a 9"},
               {"P2", "", "segundo"},
               {"DL", "dd-MM-yyyy", "09-03-2026"},
               {"ZZ", "", ""}};
  for (const auto &c : casos)
    EXPECT_EQ(ar2004ListaCfgMapa::TextoValor(r.CampoEspecial(s(c.codigo)), s(c.formato)), s(c.esperado)) << c.codigo;
  EXPECT_TRUE(r.CampoEspecial(s("RL")).toString().startsWith(s("Nº: 4100, v2.1 de ")));
}
