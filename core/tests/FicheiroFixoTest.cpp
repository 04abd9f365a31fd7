#include "core/FicheiroFixo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;
using RegistoFixo::Verifica;

namespace {

// One field of each kind at known places, in a 40-position record.
const Definicao &exemplo() {
  static const Definicao d(
      QStringLiteral("T1"), 40,
      {Campo::constante(QStringLiteral("Tipo"), 1, QStringLiteral("T1")),
       Campo::digitos(QStringLiteral("Numero"), 3, 5), Campo::centimos(QStringLiteral("Valor"), 8, 8),
       Campo::centimosSinal(QStringLiteral("Acerto"), 16, 6), Campo::texto(QStringLiteral("Nome"), 22, 10).maiusculo(),
       Campo::data(QStringLiteral("Data"), 32, 8, QStringLiteral("yyyyMMdd"))});
  return d;
}

Registo cheio() {
  Registo r(exemplo());
  r.set(QStringLiteral("Numero"), 12)
      .set(QStringLiteral("Valor"), Money::fromRaw(1234567)) // 123.4567 -> 12346 cents
      .set(QStringLiteral("Acerto"), Money::fromInt(-5))
      .set(QStringLiteral("Nome"), QStringLiteral("Conceição"))
      .set(QStringLiteral("Data"), QDate(2026, 1, 31))
      .titular(QStringLiteral("Funcionário 7"));
  return r;
}

TEST(FicheiroFixoTest, WritesEveryKindInItsPlace) {
  ASSERT_TRUE(exemplo().defeito().isEmpty()) << exemplo().defeito().toStdString();
  QString linha, erro;
  ASSERT_TRUE(FicheiroFixo::formata(cheio(), linha, erro)) << erro.toStdString();
  EXPECT_EQ(linha, QStringLiteral("T10001200012346-00500CONCEICAO 20260131 "));
  EXPECT_EQ(linha.size(), 40);
}

struct Caso {
  const char *campo;
  QVariant valor;
  const char *esperado; // the field's text, or nullptr when the record is refused
  const char *motivo;   // a part of the message when refused
};

TEST(FicheiroFixoTest, FieldValuesTable) {
  const Caso casos[] = {
      // digits
      {"Numero", QVariant(qlonglong(0)), "00000", nullptr},
      {"Numero", QVariant(qlonglong(99999)), "99999", nullptr},
      {"Numero", QVariant(qlonglong(100000)), nullptr, "não cabe em 5 posições"},
      {"Numero", QVariant(qlonglong(-1)), nullptr, "não pode ser negativo"},
      {"Numero", QVariant(QStringLiteral("12a")), nullptr, "só pode ter algarismos"},
      {"Numero", QVariant(QStringLiteral("0042")), "00042", nullptr},
      {"Numero", QVariant(), nullptr, "está vazio"},
      // unsigned cents
      {"Valor", QVariant::fromValue(Money()), "00000000", nullptr},
      {"Valor", QVariant::fromValue(Money::fromRaw(50)), "00000001", nullptr}, // 0.005 rounds half up
      {"Valor", QVariant::fromValue(Money::fromRaw(49)), "00000000", nullptr},
      {"Valor", QVariant::fromValue(Money::fromInt(999999) + Money::fromRaw(9900)), "99999999", nullptr},
      {"Valor", QVariant::fromValue(Money::fromInt(1000000)), nullptr, "não cabe em 8 posições"},
      {"Valor", QVariant::fromValue(Money::fromRaw(-100)), nullptr, "não pode ser negativo"},
      {"Valor", QVariant(QStringLiteral("12.5")), "00001250", nullptr},
      {"Valor", QVariant(QStringLiteral("doze")), nullptr, "não é uma quantia"},
      // signed cents: the sign takes a position
      {"Acerto", QVariant::fromValue(Money::fromInt(3)), "+00300", nullptr},
      {"Acerto", QVariant::fromValue(Money::fromRaw(-10000)), "-00100", nullptr},
      {"Acerto", QVariant::fromValue(Money::fromInt(1000)), nullptr, "não cabe em 6 posições"},
      {"Acerto", QVariant::fromValue(Money::fromInt(999) + Money::fromRaw(9900)), "+99999", nullptr},
      // texts
      {"Nome", QVariant(QStringLiteral("José Nº 1")), "JOSE NO 1 ", nullptr},
      {"Nome", QVariant(QStringLiteral("Maria da Conceição")), nullptr, "não cabe em 10 posições"},
      {"Nome", QVariant(QStringLiteral("   ")), nullptr, "está vazio"},
      // texts whose characters change in number, or are past the first 256
      {"Nome", QVariant(QStringLiteral("Straße")), "STRASSE   ", nullptr},
      {"Nome", QVariant(QStringLiteral("Zoe\u0308 ÿ")), "ZOE Y     ", nullptr},
      {"Nome", QVariant(QStringLiteral("Ana\tRita")), "ANA RITA  ", nullptr},
      {"Nome", QVariant(QStringLiteral("Ana Straße")), nullptr, "\"ANA STRASSE\" não cabe em 10 posições"},
      // dates: never today's in place of an empty one
      {"Data", QVariant(QDate()), nullptr, "está vazio"},
      {"Data", QVariant(QStringLiteral("2026-02-30")), nullptr, "não é uma data válida"},
      {"Data", QVariant(QStringLiteral("2026-02-28")), "20260228", nullptr},
  };
  for (const Caso &c : casos) {
    const QString campo = QString::fromLatin1(c.campo);
    Registo r = cheio();
    r.set(campo, c.valor);
    QString linha, erro;
    const bool ok = FicheiroFixo::formata(r, linha, erro);
    const QString caso = campo + QStringLiteral(" = ") + c.valor.toString();
    if (!c.esperado) {
      EXPECT_FALSE(ok) << caso.toStdString();
      EXPECT_TRUE(erro.contains(QStringLiteral("Registo T1 (Funcionário 7), campo ") + campo)) << erro.toStdString();
      EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << caso.toStdString() << ": " << erro.toStdString();
      continue;
    }
    ASSERT_TRUE(ok) << caso.toStdString() << ": " << erro.toStdString();
    const Campo &f = exemplo().campos().at(exemplo().indice(campo));
    EXPECT_EQ(linha.mid(f.inicio - 1, f.largura), QString::fromUtf8(c.esperado)) << caso.toStdString();
  }
}

TEST(FicheiroFixoTest, OptionsOfTheLayouts) {
  const Definicao d(QStringLiteral("O"), 30,
                    {Campo::digitos(QStringLiteral("Cod"), 1, 4).comBrancos(),
                     Campo::centimosSinal(QStringLiteral("Val"), 5, 5).sinal(QLatin1Char('0'), QLatin1Char('-'), true),
                     Campo::texto(QStringLiteral("Nome"), 10, 5).cortado(),
                     Campo::digitos(QStringLiteral("Opc"), 15, 3).opcional(QStringLiteral("000")),
                     Campo::digitos(QStringLiteral("Nif"), 18, 9).verificado(Verifica::Nif),
                     Campo::data(QStringLiteral("Mes"), 27, 4, QStringLiteral("MMyy")).opcional()});
  ASSERT_TRUE(d.defeito().isEmpty()) << d.defeito().toStdString();
  Registo r(d);
  r.set(QStringLiteral("Cod"), 12)
      .set(QStringLiteral("Val"), Money::fromRaw(-12300))
      .set(QStringLiteral("Nome"), QStringLiteral("Alexandra"))
      .set(QStringLiteral("Nif"), QStringLiteral("123 456 789"));
  QString linha, erro;
  ASSERT_TRUE(FicheiroFixo::formata(r, linha, erro)) << erro.toStdString();
  EXPECT_EQ(linha, QStringLiteral("  120123-Alexa000123456789    "));

  r.set(QStringLiteral("Nif"), QStringLiteral("123456780"));
  EXPECT_FALSE(FicheiroFixo::formata(r, linha, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("dígito de controlo"))) << erro.toStdString();

  // A code taken whole: never zero-filled to its width.
  const Definicao exacta(QStringLiteral("E"), 4, {Campo::digitos(QStringLiteral("Rep"), 1, 4).exacto()});
  Registo e(exacta);
  e.set(QStringLiteral("Rep"), QStringLiteral("0012"));
  ASSERT_TRUE(FicheiroFixo::formata(e, linha, erro)) << erro.toStdString();
  EXPECT_EQ(linha, QStringLiteral("0012"));
  e.set(QStringLiteral("Rep"), QStringLiteral("12"));
  EXPECT_FALSE(FicheiroFixo::formata(e, linha, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("tem de ter 4 algarismos"))) << erro.toStdString();

  r.set(QStringLiteral("Nif"), QStringLiteral("123456789")).set(QStringLiteral("NaoExiste"), 1);
  EXPECT_FALSE(FicheiroFixo::formata(r, linha, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("não tem o campo NaoExiste"))) << erro.toStdString();
}

TEST(FicheiroFixoTest, DeclarationFaultsAreFound) {
  EXPECT_FALSE(Definicao(QStringLiteral("A"), 5,
                         {Campo::digitos(QStringLiteral("x"), 1, 3), Campo::digitos(QStringLiteral("y"), 3, 2)})
                   .defeito()
                   .isEmpty()); // overlap at 3
  EXPECT_FALSE(Definicao(QStringLiteral("A"), 5, {Campo::digitos(QStringLiteral("x"), 4, 3)}).defeito().isEmpty());
  EXPECT_FALSE(Definicao(QStringLiteral("A"), 5,
                         {Campo::digitos(QStringLiteral("x"), 1, 1), Campo::digitos(QStringLiteral("x"), 2, 1)})
                   .defeito()
                   .isEmpty());
  EXPECT_TRUE(Definicao(QStringLiteral("A"), 5, {Campo::digitos(QStringLiteral("x"), 5, 1)}).defeito().isEmpty());
}

TEST(FicheiroFixoTest, TotalsAreTheSumOfTheLinesAsWritten) {
  FicheiroFixo f(CodePageText::CodePage::Windows1252, CodePageText::LineEnd::CrLf);
  f.reserva();
  for (int i = 0; i < 3; ++i) {
    Registo r = cheio();
    r.set(QStringLiteral("Valor"), Money::fromRaw(50)); // 0.005 each: 0.01 as written, three times
    ASSERT_TRUE(f.escreve(r));
  }
  Registo mau = cheio();
  mau.set(QStringLiteral("Valor"), Money::fromInt(-1));
  EXPECT_FALSE(f.escreve(mau));
  EXPECT_EQ(f.contagem(QStringLiteral("T1")), 3);
  EXPECT_EQ(f.soma(QStringLiteral("T1"), QStringLiteral("Valor")), Money::fromRaw(300));

  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("f.txt"));
  QString erro;
  EXPECT_FALSE(f.grava(caminho, erro)); // a record was refused
  EXPECT_TRUE(erro.contains(QStringLiteral("campo Valor"))) << erro.toStdString();
  EXPECT_FALSE(QFile::exists(caminho));

  FicheiroFixo g;
  g.reserva();
  ASSERT_TRUE(g.escreve(cheio()));
  EXPECT_FALSE(g.grava(caminho, erro)); // the header was never written
  EXPECT_TRUE(erro.contains(QStringLiteral("linha 1 ficou por escrever"))) << erro.toStdString();
  ASSERT_TRUE(g.escreveEm(0, cheio()));
  EXPECT_FALSE(g.escreveEm(0, cheio())); // once
  FicheiroFixo h;
  ASSERT_TRUE(h.escreveEm(h.reserva(), cheio()));
  ASSERT_TRUE(h.escreve(cheio()));
  ASSERT_TRUE(h.grava(caminho, erro)) << erro.toStdString();
  QFile file(caminho);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(bytes.size(), 2 * 42);
  EXPECT_TRUE(bytes.endsWith("20260131 \r\n"));
}

TEST(FicheiroFixoTest, CharactersTheCodePageCannotHoldRefuseTheRecord) {
  const Definicao d(QStringLiteral("N"), 10, {Campo::texto(QStringLiteral("Nome"), 1, 10)});
  FicheiroFixo f;
  Registo r(d);
  r.set(QStringLiteral("Nome"), QStringLiteral("Łukasz"));
  EXPECT_FALSE(f.escreve(r));
  EXPECT_TRUE(f.erros().first().contains(QStringLiteral("caracteres que o ficheiro não aceita")));
  r.set(QStringLiteral("Nome"), QStringLiteral("Conceição"));
  EXPECT_TRUE(f.escreve(r));
  EXPECT_EQ(f.bytes(), QByteArray("Concei\xe7\xe3o \r\n"));
  // Plain lines and lines of the code page's own characters, in the order they were written.
  const int reservada = f.reserva();
  r.set(QStringLiteral("Nome"), QStringLiteral("Ana"));
  EXPECT_TRUE(f.escreve(r));
  r.set(QStringLiteral("Nome"), QStringLiteral("Só 5€"));
  EXPECT_TRUE(f.escreveEm(reservada, r));
  EXPECT_EQ(f.bytes(), QByteArray("Concei\xe7\xe3o \r\nS\xf3 5\x80     \r\nAna       \r\n"));
  EXPECT_EQ(f.textoLinhas().at(1), QStringLiteral("Só 5€     "));
  // U+0080 is not Windows-1252's 0x80 (the euro sign), which Latin-1 gives it.
  r.set(QStringLiteral("Nome"), QString(QChar(char16_t(0x80))) + QStringLiteral("Ana"));
  EXPECT_FALSE(f.escreve(r));
  FicheiroFixo latin1(CodePageText::CodePage::Latin1);
  EXPECT_TRUE(latin1.escreve(r));
  EXPECT_EQ(latin1.bytes(), QByteArray("\x80"
                                       "Ana      \r\n"));
}

// Layouts that count whole cents (or whole euros) of the stored amount drop
// the fractions, and their totals add what the lines wrote.
TEST(FicheiroFixoTest, TruncatedFieldsCutAndTheirSumsFollow) {
  const Definicao d(QStringLiteral("J"), 20,
                    {Campo::centimos(QStringLiteral("Valor"), 1, 10).truncado(),
                     Campo::digitos(QStringLiteral("Euros"), 11, 6).truncado(),
                     Campo::centimos(QStringLiteral("Arred"), 17, 4)});
  ASSERT_TRUE(d.defeito().isEmpty());
  struct {
    qint64 valor, euros, arred;
    const char *linha;
  } casos[] = {{100099, 15007500, 59, "00000010000015000001"}, // 10.0099, 1500.75, 0.0059
               {90, 9999, 40, "00000000000000000000"},         // 0.009, 0.9999, 0.004
               {123456700, 1, 50, "00012345670000000001"}};    // 12345.67, 0.0001, 0.005
  FicheiroFixo f;
  for (const auto &c : casos) {
    Registo r(d);
    r.set(QStringLiteral("Valor"), Money::fromRaw(c.valor))
        .set(QStringLiteral("Euros"), Money::fromRaw(c.euros))
        .set(QStringLiteral("Arred"), Money::fromRaw(c.arred));
    QString linha, erro;
    ASSERT_TRUE(FicheiroFixo::formata(r, linha, erro)) << erro.toStdString();
    EXPECT_EQ(linha, QString::fromLatin1(c.linha)) << c.linha;
    ASSERT_TRUE(f.escreve(r));
  }
  EXPECT_EQ(f.soma(QStringLiteral("J"), QStringLiteral("Valor")), Money::fromRaw(100000 + 123456700));
  EXPECT_EQ(f.soma(QStringLiteral("J"), QStringLiteral("Euros")), Money::fromInt(1500));
  EXPECT_EQ(f.soma(QStringLiteral("J"), QStringLiteral("Arred")), Money::fromRaw(100 + 0 + 100));
  Registo negativo(d);
  negativo.set(QStringLiteral("Valor"), Money::fromRaw(-1))
      .set(QStringLiteral("Euros"), 0)
      .set(QStringLiteral("Arred"), 0);
  QString linha, erro;
  EXPECT_FALSE(FicheiroFixo::formata(negativo, linha, erro)); // -0.0001 is cut down to -0.01
  EXPECT_TRUE(erro.contains(QStringLiteral("negativo"))) << erro.toStdString();
}

// The lines as texts follow the records written after they were first asked
// for; a reserved line is a null text until its record is written.
TEST(FicheiroFixoTest, LinesAsTextsFollowTheRecordsWritten) {
  const Definicao d(QStringLiteral("L"), 6, {Campo::texto(QStringLiteral("Nome"), 1, 6)});
  FicheiroFixo f;
  Registo r(d);
  r.set(QStringLiteral("Nome"), QStringLiteral("Ana"));
  ASSERT_TRUE(f.escreve(r));
  EXPECT_EQ(f.textoLinhas(), QStringList{QStringLiteral("Ana   ")});
  const int reservada = f.reserva();
  r.set(QStringLiteral("Nome"), QStringLiteral("Inês"));
  ASSERT_TRUE(f.escreve(r));
  ASSERT_EQ(f.textoLinhas().size(), 3);
  EXPECT_TRUE(f.textoLinhas().at(1).isNull());
  EXPECT_EQ(f.textoLinhas().at(2), QStringLiteral("Inês  "));
  r.set(QStringLiteral("Nome"), QStringLiteral("Rui"));
  ASSERT_TRUE(f.escreveEm(reservada, r));
  EXPECT_EQ(f.textoLinhas(),
            (QStringList{QStringLiteral("Ana   "), QStringLiteral("Rui   "), QStringLiteral("Inês  ")}));
  EXPECT_EQ(f.bytes(), QByteArray("Ana   \r\nRui   \r\nIn\xea"
                                  "s  \r\n"));
  EXPECT_EQ(f.linhas(), 3);
}

// A number whose check digits were found sound is known as that kind of
// number only; one found unsound is refused every time.
TEST(FicheiroFixoTest, CheckDigitsAreKnownByTheKindOfNumber) {
  const Definicao d(QStringLiteral("C"), 20,
                    {Campo::digitos(QStringLiteral("Nif"), 1, 9).verificado(Verifica::Nif),
                     Campo::digitos(QStringLiteral("Niss"), 10, 11).verificado(Verifica::Niss).opcional()});
  FicheiroFixo f;
  Registo r(d);
  r.set(QStringLiteral("Nif"), QStringLiteral("123456789"));
  EXPECT_TRUE(f.escreve(r));
  r.set(QStringLiteral("Niss"), QStringLiteral("123456789"));
  EXPECT_FALSE(f.escreve(r)); // sound as a tax number, not as a social security one
  r.set(QStringLiteral("Niss"), QVariant());
  for (int i = 0; i < 2; ++i) {
    r.set(QStringLiteral("Nif"), QStringLiteral("123456780"));
    EXPECT_FALSE(f.escreve(r));
    r.set(QStringLiteral("Nif"), QStringLiteral("123456789"));
    EXPECT_TRUE(f.escreve(r));
  }
  ASSERT_EQ(f.erros().size(), 3);
  EXPECT_TRUE(f.erros().at(0).contains(QStringLiteral("campo Niss"))) << f.erros().at(0).toStdString();
  EXPECT_EQ(f.erros().at(1), f.erros().at(2));
  EXPECT_EQ(f.linhas(), 3);
}

// A text given as its UTF-8 bytes is written as the text QString::fromUtf8 makes of it (trimmed when asked), one
// record filled again row after row: a shorter text after a longer one leaves nothing of it, and a record whose
// holder is its name field names the name of its own row.
TEST(FicheiroFixoTest, TextsGivenAsTheirUtf8AreWrittenAsTheirTexts) {
  const Definicao d(QStringLiteral("U"), 30,
                    {Campo::texto(QStringLiteral("Nome"), 1, 12).cortado().opcional(),
                     Campo::digitos(QStringLiteral("NIB"), 13, 18).verificado(Verifica::Nada)});
  const QByteArray casos[] = {
      "Ana",
      "  Concei\xc3\xa7\xc3\xa3o  ",                  // accents of two bytes, blanks around
      "In\xc3\xaas Ant\xc3\xb3nio Ferreira da Silva", // cut to the field
      "\xc2\xa0Jos\xc3\xa9\xc2\xa0",                  // no-break spaces, which trimming takes too
      "\xef\xbb\xbfRui",                              // a byte order mark
      "Z\xc3",                                        // a sequence cut short
      "\xc0\x80X",                                    // an overlong zero
      "Fran\xe7ois",                                  // Latin-1, not UTF-8
      "5\xe2\x82\xac",                                // three bytes, the code page's own
      "\xf0\x9f\x98\x80",                             // past the code page
      "   ",
      "",
  };
  FicheiroFixo porTexto, porUtf8;
  Registo linha(d);
  linha.titularDe(QStringLiteral("Nome"), QStringLiteral("sem nome"));
  for (const bool aparado : {true, false})
    for (const QByteArray &c : casos) {
      SCOPED_TRACE(c.toHex().toStdString());
      const QString texto = aparado ? QString::fromUtf8(c).trimmed() : QString::fromUtf8(c);
      Registo r(d);
      r.set(QStringLiteral("Nome"), texto)
          .set(QStringLiteral("NIB"), QStringLiteral("12"))
          .titular(texto.isEmpty() ? QStringLiteral("sem nome") : texto);
      linha.setUtf8(QStringLiteral("Nome"), c, aparado).setUtf8(QStringLiteral("NIB"), " 12 ", true);
      EXPECT_EQ(linha.tipado(0).texto(), texto);
      EXPECT_EQ(linha.titular(), texto.isEmpty() ? QStringLiteral("sem nome") : texto);
      EXPECT_EQ(porUtf8.escreve(linha), porTexto.escreve(r));
    }
  EXPECT_EQ(porUtf8.bytes(), porTexto.bytes());
  EXPECT_EQ(porUtf8.textoLinhas(), porTexto.textoLinhas());
  // The three malformed texts and the emoji, trimmed and not: what they decode to is past the code page.
  ASSERT_EQ(porUtf8.erros().size(), 8);
  EXPECT_EQ(porUtf8.erros(), porTexto.erros());
  EXPECT_TRUE(porUtf8.erros().at(3).contains(QString::fromUtf8("(\xf0\x9f\x98\x80)")))
      << porUtf8.erros().at(3).toStdString();
}

} // namespace
