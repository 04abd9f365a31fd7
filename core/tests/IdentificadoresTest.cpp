#include "core/Identificadores.h"

#include <gtest/gtest.h>

using Identificadores::Defeito;

namespace {

struct Caso {
  const char *numero;
  Defeito esperado;
};

TEST(IdentificadoresTest, TaxNumbers) {
  const Caso casos[] = {
      {"123456789", Defeito::Valido},
      {"501964843", Defeito::Valido},
      {"999999990", Defeito::Valido},
      {"700000003", Defeito::Valido}, // a pair's kind
      {"450000001", Defeito::Valido},
      {"900000007", Defeito::Valido},
      {"500000000", Defeito::Valido}, // remainder 1: check digit 0
      {"500000001", Defeito::DigitoControlo},
      {"123 456 789", Defeito::Valido}, // blanks typed between groups
      {"\t123456789\u00a0", Defeito::Valido},
      {"123456780", Defeito::DigitoControlo},
      {"000000000", Defeito::Zeros},
      {"400000008", Defeito::Categoria}, // right digit, no such kind
      {"930000005", Defeito::Categoria},
      {"012345678", Defeito::Categoria},
      {"12345678", Defeito::Comprimento},
      {"1234567890", Defeito::Comprimento},
      {"12345678A", Defeito::NaoNumerico},
      {"12345678\u0663", Defeito::NaoNumerico}, // an Arabic-Indic digit
      {"1234567890123A", Defeito::NaoNumerico}, // a letter past the ninth digit is still a letter
      {"5 0 1 9 6 4 8 4 3", Defeito::Valido},
      {"", Defeito::Vazio},
      {"   ", Defeito::Vazio},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(Identificadores::VerificaNif(QString::fromUtf8(c.numero)), c.esperado) << c.numero;
}

TEST(IdentificadoresTest, SocialSecurityNumbers) {
  EXPECT_EQ(Identificadores::DigitoNiss(QStringLiteral("1234567890")), 2);
  EXPECT_EQ(Identificadores::DigitoNiss(QStringLiteral("2000000000")), 1);
  EXPECT_EQ(Identificadores::DigitoNiss(QStringLiteral("1000000000")), 0);
  EXPECT_EQ(Identificadores::DigitoNiss(QStringLiteral("0000000001")), 7);
  EXPECT_EQ(Identificadores::DigitoNiss(QStringLiteral("123456789")), -1);
  EXPECT_EQ(Identificadores::DigitoNiss(QStringLiteral("123456789X")), -1);
  const Caso casos[] = {
      {"12345678902", Defeito::Valido},
      {"20000000001", Defeito::Valido},
      {"1 2345 6789 02", Defeito::Valido},
      {"12345678903", Defeito::DigitoControlo},
      {"21345678902", Defeito::DigitoControlo}, // two digits swapped
      {"00000000000", Defeito::Zeros},
      {"1234567890", Defeito::Comprimento},
      {"123456789012", Defeito::Comprimento},
      {"1234567890A", Defeito::NaoNumerico},
      {"123456789012345X", Defeito::NaoNumerico},
      {"", Defeito::Vazio},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(Identificadores::VerificaNiss(QString::fromUtf8(c.numero)), c.esperado) << c.numero;
  // A number read in place inside a longer text: only its own characters count.
  const QString linha = QStringLiteral("R2 12345678902 9");
  EXPECT_EQ(Identificadores::VerificaNiss(QStringView(linha).mid(3, 11)), Defeito::Valido);
  EXPECT_EQ(Identificadores::VerificaNiss(QStringView(linha).mid(3, 10)), Defeito::Comprimento);
  EXPECT_EQ(Identificadores::DigitoNiss(QStringView(linha).mid(3, 10)), 2);
}

TEST(IdentificadoresTest, MessagesNameTheFieldAndTheFault) {
  const QString n = QStringLiteral("123 45");
  EXPECT_EQ(Identificadores::Mensagem(Defeito::Valido, QStringLiteral("NIF"), n), QString());
  EXPECT_EQ(Identificadores::Mensagem(Defeito::Comprimento, QStringLiteral("NIF"), n),
            QStringLiteral("O NIF 123 45 não é válido: tem de ter 9 algarismos."));
  EXPECT_EQ(Identificadores::Mensagem(Defeito::Comprimento, QStringLiteral("NISS"), n),
            QStringLiteral("O NISS 123 45 não é válido: tem de ter 11 algarismos."));
  EXPECT_EQ(Identificadores::Mensagem(Defeito::DigitoControlo, QStringLiteral("NIF"), QStringLiteral("123456780")),
            QStringLiteral("O NIF 123456780 não é válido (dígito de controlo errado)."));
  EXPECT_TRUE(Identificadores::Mensagem(Defeito::Categoria, QStringLiteral("NIF"), n).contains("tipo de contribuinte"));
  EXPECT_TRUE(Identificadores::Mensagem(Defeito::Zeros, QStringLiteral("NISS"), n).contains("zeros"));
}

} // namespace
