// The operations of special data fields and their masks.
#include "listings/ExpressaoListagem.h"
#include "listings/DesenhoListagem.h"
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
      // Boxed forms: the digits or the date spaced out, ":" adds the spacing after.
      {"V0000", "", Money::fromInt(12), "", "0 0 1 2"},
      {"V0000:2", "", Money::fromInt(12), "", "0  0  1  2  "},
      {"V0000:2", "", Money::fromInt(0), "", "  "},
      {"V0000.00", "", *Money::parse(s("12.5")), "", "0 0 1 2  5 0"},
      {"Fdd-MM-yyyy", "", {}, "2026-03-09", "0 9  0 3  2 0 2 6"},
      {"Fdd-MM-yyyy:1", "", {}, "2026", " "},
      {"V0000:-1", "", n, "", "1234,56"},
      {"", "", {}, "ABC", "0"},
      {"Z", "", n, "ABC", "1234,56"},
      // GS1: the check digit of 12 digits (weight 3 from the right).
      {"B{}", "", {}, "560123456789", "5601234567892"},
      {"B[{}]", "", {}, "9638507", "[96385074]"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ExpressaoListagem::TextoCampo(s(c.codigo), s(c.formato), c.n, s(c.texto)).toStdString(), c.esperado)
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
  // The listing's date in the system's short date form.
  const QString curta = QLocale::system().toString(QDate(2026, 3, 9), QLocale::ShortFormat);
  EXPECT_EQ(r.CampoEspecial(s("RL")).toString(), s("Nº: 4100, v2.1 de ") + curta);
}

TEST(ExpressaoListagem, VisibilityCodesFollowThePageTheGroupAndTheRowsControlColumns) {
  DesenhoListagem d;
  d.definePagina(720, 720, 10000, 720, 0);
  for (auto &sc : d.seccoes)
    sc.altura = 300;
  d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
  const auto obj = [](int banda, int x, const char *texto, int codigo) {
    ObjectoListagem o;
    o.seccao = banda;
    o.esquerda = x;
    o.largura = 1500;
    o.altura = 250;
    o.texto = s(texto);
    o.visivel = codigo;
    return o;
  };
  d.objectos << obj(DesenhoListagem::PH, 0, "SoPrimeira", 1) << obj(DesenhoListagem::PH, 2000, "NaoPrimeira", 2);
  ObjectoListagem nome = obj(DesenhoListagem::Detail, 0, "", 0);
  nome.campo = s("Nome");
  d.objectos << nome << obj(DesenhoListagem::Detail, 2000, "LinhaZero", 7)
             << obj(DesenhoListagem::Detail, 4000, "LinhaPositiva", 8)
             << obj(DesenhoListagem::Detail, 6000, "LinhaNegativa", 9)
             << obj(DesenhoListagem::Detail, 8000, "Coluna2", 14) << obj(DesenhoListagem::GF1, 0, "Nunca", 10);
  DefinitionContainer c;
  d.escreve(c);
  ar2004ListaCfgMapa r(c, cls2004ListaProp(), {});
  const auto linha = [](const char *grupo, const char *nome, double flag, int coluna2) {
    return QVariantMap{
        {s("Grupo"), s(grupo)}, {s("Nome"), s(nome)}, {s("VerEstaLinha"), flag}, {s("VerColuna2"), coluna2}};
  };
  r.setRows({linha("G1", "um", 0, 1), linha("G1", "dois", 0.4, 0), linha("G2", "tres", -2, 1)});
  const ReportDocument doc = r.run();
  ASSERT_EQ(doc.pageCount(), 1);
  // The texts each row's band printed, in order.
  QStringList t = doc.pages.first().texts();
  EXPECT_TRUE(t.contains(s("SoPrimeira")));
  EXPECT_FALSE(t.contains(s("NaoPrimeira")));
  EXPECT_FALSE(t.contains(s("Nunca")));
  const auto depois = [&](const char *nomeLinha) {
    const qsizetype i = t.indexOf(s(nomeLinha));
    EXPECT_GE(i, 0) << nomeLinha;
    QStringList r;
    for (qsizetype k = i + 1; k < t.size() && k <= i + 3; ++k)
      r << t.at(k);
    return r;
  };
  EXPECT_EQ(depois("um").mid(0, 2), (QStringList{s("LinhaZero"), s("Coluna2")}));
  EXPECT_EQ(depois("dois").first(), s("LinhaZero")) << "0.4 rounds to 0 in the detail";
  EXPECT_EQ(depois("tres").mid(0, 2), (QStringList{s("LinhaNegativa"), s("Coluna2")}));
  // Every print of a group header adds its path; the second and third levels
  // name no column, so each prints once in each first-level group with an
  // empty value of its own.
  QStringList caminhos;
  for (const auto &b : doc.bookmarks)
    caminhos << b.path;
  EXPECT_EQ(caminhos, (QStringList{s("G1"), s("G1\\"), s("G1\\\\"), s("G2"), s("G2\\"), s("G2\\\\")}));
}
