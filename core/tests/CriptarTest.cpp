#include "core/Cls2001Criptar.h"
#include "core/cls0000Criptar.h"
#include "core/cls2004Criptar.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

static void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

// What differs between the three variants, for the tests written once for all.
int numeroErro(const Cls2001Criptar &c) {
  return c.nErro();
}
int numeroErro(const cls2004Criptar &c) {
  return c.NumErro();
}
int numeroErro(const cls0000Criptar &c) {
  return c.NumErro();
}

int enquadrado(const Cls2001Criptar &, int n, int) {
  return n + 6;
}
int enquadrado(const cls2004Criptar &, int n, int) {
  return n + 18;
}
int enquadrado(const cls0000Criptar &, int n, int m) {
  return m + n + 18;
}

int erroOutraChave(const Cls2001Criptar &) {
  return 2;
}
int erroOutraChave(const cls2004Criptar &) {
  return 2;
}
int erroOutraChave(const cls0000Criptar &) {
  return 3;
}

// The ciphertext of `texto` under `chave`, checked to be a clean encipher.
template <typename C> QString cifra(const QString &texto, const QString &chave) {
  C c;
  c.DoEncrypta(texto, chave);
  EXPECT_TRUE(c.Valido()) << texto.toStdString();
  EXPECT_EQ(c.texto(), c.Cripta());
  return c.texto();
}

template <typename C> class CriptarTodos : public ::testing::Test {};
using Variantes = ::testing::Types<Cls2001Criptar, cls2004Criptar, cls0000Criptar>;
TYPED_TEST_SUITE(CriptarTodos, Variantes);

const QRegularExpression FormatoCodigo(QStringLiteral("^\\d{3}-\\d{6}$"));

} // namespace

TYPED_TEST(CriptarTodos, RoundTripsEveryPackingGroupAndKeepsTheAlphabetAndLength) {
  const QString plains[] = {QStringLiteral("a"),
                            QStringLiteral("ab"),
                            QStringLiteral("abc"),
                            QStringLiteral("abcd"),
                            QStringLiteral("   com espaços à volta  "),
                            QStringLiteral("Ação «Não» €50 ÿ"),
                            QStringLiteral("O'Neil; PWD=x=y"),
                            QString(200, QLatin1Char('Z'))};
  const QString chaves[] = {QStringLiteral("qk"), QString(), QStringLiteral("Chave Longa com Acentuação 2024")};
  for (const QString &chave : chaves) {
    for (const QString &p : plains) {
      TypeParam c;
      c.DoEncrypta(p, chave);
      ASSERT_TRUE(c.Valido()) << p.toStdString();
      const QString cifrado = c.texto();
      const int n = int(p.trimmed().size());
      const int l = enquadrado(c, n, int(chave.trimmed().size()));
      EXPECT_EQ(cifrado.size(), l + (l + 2) / 3) << p.toStdString();
      for (const QChar ch : cifrado)
        ASSERT_TRUE(ch.unicode() >= 59 && ch.unicode() <= 122) << cifrado.toStdString();
      EXPECT_TRUE(FormatoCodigo.match(c.CodigoSeguranca()).hasMatch()) << c.CodigoSeguranca().toStdString();
      const QString codigo = c.CodigoSeguranca();

      TypeParam d;
      d.DoDescrypta(cifrado, chave);
      ASSERT_TRUE(d.Valido()) << p.toStdString() << " / " << chave.toStdString();
      EXPECT_EQ(numeroErro(d), 0);
      EXPECT_EQ(d.texto(), p.trimmed());
      if (n < 100) { // a checksum of seven digits travels cut to six in Cls2001Criptar
        EXPECT_EQ(d.CodigoSeguranca(), codigo);
      }
    }
  }
}

TYPED_TEST(CriptarTodos, KeyWordsAreTrimmedAndCaseFreeAndAnotherKeyFails) {
  const QString cifrado = cifra<TypeParam>(QStringLiteral("Segredo 123"), QStringLiteral("Vrox"));
  EXPECT_EQ(cifra<TypeParam>(QStringLiteral("  Segredo 123 "), QStringLiteral("  vROX ")), cifrado);
  EXPECT_NE(cifra<TypeParam>(QStringLiteral("Segredo 123"), QStringLiteral("vrox2")), cifrado);

  TypeParam d;
  d.DoDescrypta(cifrado, QStringLiteral("outra"));
  EXPECT_FALSE(d.Valido());
  EXPECT_EQ(numeroErro(d), erroOutraChave(d));
}

TYPED_TEST(CriptarTodos, EmptyTextsAndOneCharacterCiphertexts) {
  TypeParam c;
  EXPECT_FALSE(c.Valido()); // a new object
  EXPECT_EQ(numeroErro(c), 3);

  c.DoEncrypta(QStringLiteral("abc"), QStringLiteral("k"));
  const QString codigo = c.CodigoSeguranca();
  c.DoEncrypta(QStringLiteral("    "), QStringLiteral("k"));
  EXPECT_EQ(numeroErro(c), 1);
  EXPECT_FALSE(c.Valido());
  EXPECT_EQ(c.CodigoSeguranca(), codigo); // an empty text keeps the former checksum
  c.DoDescrypta(QString(), QStringLiteral("k"));
  EXPECT_EQ(numeroErro(c), 1);

  // One character unpacks to nothing: an empty plaintext that verifies.
  c.DoDescrypta(QStringLiteral("A"), QStringLiteral("k"));
  EXPECT_TRUE(c.Valido());
  EXPECT_EQ(c.texto(), QString());
}

TYPED_TEST(CriptarTodos, DamagedCiphertextsFailWithTheVerificationsNumber) {
  QString cifrado = cifra<TypeParam>(QStringLiteral("Palavra-passe do correio"), QStringLiteral("QZ7"));
  const QString intactos = cifrado;
  for (int pos : {0, 5, int(cifrado.size()) - 1}) {
    cifrado = intactos;
    cifrado[pos] = QLatin1Char(' '); // below the packing alphabet: the unpacking stops
    TypeParam d;
    d.DoDescrypta(cifrado, QStringLiteral("QZ7"));
    EXPECT_FALSE(d.Valido());
    EXPECT_NE(numeroErro(d), 5); // the verification always sets the outcome
    EXPECT_NE(numeroErro(d), 0);

    cifrado = intactos;
    cifrado[pos] = cifrado[pos] == QLatin1Char('z') ? QLatin1Char('y') : QChar(cifrado[pos].unicode() + 1);
    d.DoDescrypta(cifrado, QStringLiteral("QZ7"));
    EXPECT_FALSE(d.Valido()) << pos;
  }
}

TEST(Cls2001Criptar, MessagesShortTextsAndTheWorkingTextAfterFailure) {
  Cls2001Criptar c;
  EXPECT_EQ(c.Erro(), QStringLiteral("Vazio"));
  c.DoEncrypta(QString(), QStringLiteral("x"));
  EXPECT_EQ(c.Erro(), QStringLiteral("Texto a encriptar vazio"));

  // Eight packed characters unpack to six codes: too short for text and field.
  c.DoDescrypta(QStringLiteral("AAAAAAAA"), QStringLiteral("x"));
  EXPECT_EQ(c.nErro(), 4);
  EXPECT_EQ(c.Erro(), QStringLiteral("Texto de encriptação curto"));
  EXPECT_EQ(c.texto().size(), 6); // the working text is kept, not emptied
  EXPECT_EQ(c.CodigoInterno(), 0);

  const QString cifrado = cifra<Cls2001Criptar>(QStringLiteral("ADMIN"), QStringLiteral("vrox"));
  c.DoDescrypta(cifrado, QStringLiteral("outra"));
  EXPECT_EQ(c.nErro(), 2);
  EXPECT_EQ(c.Erro(), QStringLiteral("[Inválido]"));
  EXPECT_FALSE(c.texto().isEmpty());
  EXPECT_NE(c.texto(), QStringLiteral("ADMIN"));

  c.DoDescrypta(cifrado, QStringLiteral("vrox"));
  EXPECT_TRUE(c.Erro().isEmpty());
  EXPECT_EQ(c.texto(), QStringLiteral("ADMIN"));
}

TEST(Cls2001Criptar, ChecksumIsPositionTimesCodeAndIgnoresTheKeyWord) {
  Cls2001Criptar c;
  c.DoEncrypta(QStringLiteral("AB"), QStringLiteral("um"));
  EXPECT_EQ(c.CodigoInterno(), 1 * 65 + 2 * 66);
  EXPECT_TRUE(c.CodigoSeguranca().startsWith(QStringLiteral("197-")));
  const QString codigo = c.CodigoSeguranca();
  c.DoEncrypta(QStringLiteral("AB"), QStringLiteral("dois"));
  EXPECT_EQ(c.CodigoSeguranca(), codigo);
  c.DoEncrypta(QStringLiteral("BA"), QStringLiteral("um"));
  EXPECT_NE(c.CodigoSeguranca(), codigo);

  // 200 capitals: a seven-digit checksum (65 x 20100) still reads back.
  c.DoEncrypta(QString(200, QLatin1Char('A')), QStringLiteral("um"));
  EXPECT_EQ(c.CodigoInterno(), 1306500);
  const QString cifrado = c.texto();
  c.DoDescrypta(cifrado, QStringLiteral("um"));
  EXPECT_TRUE(c.Valido());
  EXPECT_EQ(c.texto(), QString(200, QLatin1Char('A')));
}

// The checksum is a 32-bit sum and the key seeding's products 16-bit ones:
// past 4,103 characters of the highest code, or a key word past 128 of them,
// the operation stops with an overflow for its caller; up to there it works.
TEST(Criptar, PastTheLimitsTheArithmeticOverflowsToTheCaller) {
  const QString alto = QString(QChar(0xFF));
  {
    Cls2001Criptar c;
    c.DoEncrypta(alto.repeated(4103), QStringLiteral("um"));
    EXPECT_TRUE(c.Valido());
    const QString cifrado = c.texto();
    c.DoDescrypta(cifrado, QStringLiteral("um"));
    EXPECT_TRUE(c.Valido());
    EXPECT_THROW(c.DoEncrypta(alto.repeated(4104), QStringLiteral("um")), std::overflow_error);
  }
  {
    cls2004Criptar c;
    c.DoEncrypta(QStringLiteral("texto"), alto.repeated(128));
    EXPECT_TRUE(c.Valido());
    EXPECT_THROW(c.DoEncrypta(QStringLiteral("texto"), alto.repeated(129)), std::overflow_error);
    cls0000Criptar d;
    EXPECT_THROW(d.DoDescrypta(QStringLiteral("abc"), alto.repeated(129)), std::overflow_error);
  }
}

TEST(cls2004Criptar, MessagesShortTextsAndEmptyTextAfterFailure) {
  cls2004Criptar c;
  EXPECT_EQ(c.MsgErro(), QStringLiteral("Inicialização(vazio)"));
  // Twenty-four packed characters unpack to eighteen codes: two frames, no text.
  c.DoDescrypta(QString(24, QLatin1Char('A')), QStringLiteral("x"));
  EXPECT_EQ(c.NumErro(), 4);
  EXPECT_EQ(c.MsgErro(), QStringLiteral("Encriptação inválida"));
  EXPECT_TRUE(c.texto().isEmpty());
  EXPECT_EQ(c.CodigoInterno(), 0);

  const QString cifrado = cifra<cls2004Criptar>(QStringLiteral("PERMISSOES"), QStringLiteral("82vq57"));
  c.DoDescrypta(cifrado, QStringLiteral("57kv80"));
  EXPECT_EQ(c.NumErro(), 2);
  EXPECT_EQ(c.MsgErro(), QStringLiteral("Código de Segurãnça inválido"));
  EXPECT_TRUE(c.texto().isEmpty());
  EXPECT_TRUE(c.CodigoSeguranca().startsWith(QStringLiteral("000-")));
}

TEST(cls2004Criptar, ChecksumWeighsCodesByPositionModuloThirteen) {
  cls2004Criptar c;
  // A ten-character check code enciphers to 28 + 10 = 38 characters.
  c.DoEncrypta(QStringLiteral("123-456789"), QStringLiteral("QZ7"));
  EXPECT_EQ(c.texto().size(), 38);

  QString texto;
  qint64 esperado = 0;
  for (int i = 1; i <= 14; ++i) {
    texto += QLatin1Char('a');
    esperado += 97 * ((i % 13) + 1);
  }
  c.DoEncrypta(texto, QStringLiteral("k1"));
  EXPECT_EQ(c.CodigoInterno(), esperado);
  const QString codigo = c.CodigoSeguranca();
  EXPECT_TRUE(codigo.startsWith(QString::number(esperado).right(3) + QLatin1Char('-')));
  c.DoEncrypta(texto, QStringLiteral("outra chave"));
  EXPECT_EQ(c.CodigoSeguranca(), codigo); // the key word does not enter the check code
}

TEST(cls0000Criptar, KeyWordTravelsInsideAndEntersTheCheckCode) {
  cls0000Criptar c;
  EXPECT_EQ(c.MsgErro(), QStringLiteral("Inicialização(vazio)"));
  c.DoEncrypta(QStringLiteral("Título do modelo"), QStringLiteral("T58"));
  const QString codigoT58 = c.CodigoSeguranca();
  const QString cifrado = c.texto();
  EXPECT_TRUE(FormatoCodigo.match(codigoT58).hasMatch());
  c.DoEncrypta(QStringLiteral("Título do modelo"), QStringLiteral("qk"));
  EXPECT_NE(c.CodigoSeguranca(), codigoT58);

  c.DoDescrypta(cifrado, QStringLiteral("qk"));
  EXPECT_EQ(c.NumErro(), 3);
  EXPECT_TRUE(c.texto().isEmpty());
  c.DoDescrypta(cifrado, QStringLiteral(" t58 "));
  EXPECT_TRUE(c.Valido());
  EXPECT_EQ(c.texto(), QStringLiteral("Título do modelo"));
  EXPECT_EQ(c.CodigoSeguranca(), codigoT58);

  const QRegularExpression letrasDigitos(QStringLiteral("^[A-Z0-9]+$"));
  EXPECT_TRUE(letrasDigitos.match(c.Seguranca()).hasMatch()) << c.Seguranca().toStdString();
  const QString seguranca = c.Seguranca();
  c.DoEncrypta(QStringLiteral("Título do modelo"), QStringLiteral("T58"));
  EXPECT_EQ(c.Seguranca(), seguranca);
}

// Stored data must read back in every later version: these ciphertexts were
// written once and pin the generator, its seed, the swaps and the packing.
TEST(Criptar, CiphertextsOfEarlierVersionsStillReadBack) {
  struct Caso {
    int variante;
    const char *texto, *chave, *cifrado, *codigo;
  };
  const Caso casos[] = {
      {2001, "ADMIN", "vrox", R"(SQp;@IYdwGUTZS?)", "114-224705"},
      {2001, "Senha d'Água 1", "ADMIN", R"(cKkbxM`xftflE?RZud[Qc^B\QUL)", "040-393138"},
      {2004, "123-456789", "QZ7", R"(k_QWoJZKfOVnyaiqfvLP?LuCA]Izh<x>LrNn>c)", "474-456025"},
      {2004, "Ação", "82vq57", R"(kLaJZVa?GRt]>O_fRPy>mfn^UpRjUD)", "286-513946"},
      {0, "Texto do modelo", "T58", R"(uK<sexCMPqCYGXpOnfXAIL_tEzx?hAMNhtbwt_CztskwUHDC)", "817-166020"},
      {0, "x", "qk", R"(e>^oPQkt@PqHzuZ@vqL`sTuqRmaj)", "027-940186"},
  };
  for (const Caso &k : casos) {
    const QString texto = QString::fromUtf8(k.texto);
    const QString chave = QString::fromUtf8(k.chave);
    QString cifrado;
    QString codigo;
    bool valido = false;
    QString lido;
    if (k.variante == 2001) {
      Cls2001Criptar c;
      c.DoEncrypta(texto, chave);
      cifrado = c.texto();
      codigo = c.CodigoSeguranca();
      c.DoDescrypta(QString::fromUtf8(k.cifrado), chave);
      valido = c.Valido();
      lido = c.texto();
    } else if (k.variante == 2004) {
      cls2004Criptar c;
      c.DoEncrypta(texto, chave);
      cifrado = c.texto();
      codigo = c.CodigoSeguranca();
      c.DoDescrypta(QString::fromUtf8(k.cifrado), chave);
      valido = c.Valido();
      lido = c.texto();
    } else {
      cls0000Criptar c;
      c.DoEncrypta(texto, chave);
      cifrado = c.texto();
      codigo = c.CodigoSeguranca();
      c.DoDescrypta(QString::fromUtf8(k.cifrado), chave);
      valido = c.Valido();
      lido = c.texto();
    }
    EXPECT_EQ(cifrado, QString::fromUtf8(k.cifrado)) << k.variante << " " << k.texto;
    EXPECT_EQ(codigo, QString::fromUtf8(k.codigo)) << k.variante << " " << k.texto;
    EXPECT_TRUE(valido);
    EXPECT_EQ(lido, texto);
  }
}
