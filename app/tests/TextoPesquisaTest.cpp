// The text a look-up shows for a row: the code in parentheses before the
// description where the declaration asks for it (the employee card's code
// boxes), the description alone where the code part is hidden, and the
// "code - description" every other look-up keeps.
#include "forms/CampoFicha.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoPesquisa, TheCodeInParenthesesThenTheDescriptionTrimmed) {
  const struct {
    const char *codigo, *descricao;
    bool comCodigo, comDescricao;
    const char *esperado;
  } casos[] = {
      {"0012", "Centro", true, true, "(0012) Centro"},
      {" 0012  ", "Centro  ", true, true, "(0012) Centro"},
      {"0012", "  Centro", true, true, "(0012)   Centro"}, // only the whole is trimmed
      {"ACT", "Activo", false, true, "Activo"},
      {"", "Centro", true, true, "Centro"},
      {"   ", "Centro", true, true, "Centro"},
      {"0012", "", true, true, "(0012)"},
      {"0012", "   ", true, true, "(0012)"},
      {"0012", "Centro", true, false, "(0012)"},
      {"0012", "Centro", false, false, ""},
      {"", "", true, true, ""},
  };
  for (const auto &c : casos)
    EXPECT_EQ(TextoCombo(QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao), c.comCodigo, c.comDescricao),
              QString::fromUtf8(c.esperado))
        << "«" << c.codigo << "» «" << c.descricao << "»";
}

TEST(TextoPesquisa, EachLookUpReadsItsRowsAsDeclared) {
  PesquisaCampo p{QStringLiteral("AgenciaBanco"), QStringLiteral("IdAgenciaBanco"), QStringLiteral("CodAgenciaBanco"),
                  QStringLiteral("DescAgenciaBanco")};
  const QVariant nada(QMetaType(QMetaType::QString));
  const QString c01 = QStringLiteral("C01"), centro = QStringLiteral("Centro ");
  // Today's look-ups: "code - description", nothing for a row missing either.
  EXPECT_EQ(p.TextoLinha(c01, centro), QStringLiteral("C01 - Centro"));
  EXPECT_EQ(p.TextoLinha(nada, centro), QString());
  EXPECT_EQ(p.TextoLinha(c01, nada), QString());
  p.texto = PesquisaCampo::Texto::CodigoEntreParenteses;
  EXPECT_EQ(p.TextoLinha(c01, centro), QStringLiteral("(C01) Centro"));
  EXPECT_EQ(p.TextoLinha(nada, centro), QStringLiteral("Centro"));
  EXPECT_EQ(p.TextoLinha(c01, nada), QStringLiteral("(C01)"));
  p.texto = PesquisaCampo::Texto::SoDescricao;
  EXPECT_EQ(p.TextoLinha(c01, centro), QStringLiteral("Centro"));
  // A look-up of no code column shows the description, whatever it asks.
  p.codigo.clear();
  p.texto = PesquisaCampo::Texto::CodigoEntreParenteses;
  EXPECT_EQ(p.TextoLinha(nada, centro), QStringLiteral("Centro"));
}

} // namespace
