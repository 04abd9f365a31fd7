#include "listings/cls2004ListaProp.h"
#include "platform/report/DefinitionContainer.h"

#include <gtest/gtest.h>

// A listing's password is written as its hash and checked against it when the
// definition is read back: its first 8 characters count, nothing else opens it.
TEST(SenhaListagem, APasswordSavedIsCheckedByItsHashWhenTheListingIsReadBack) {
  cls2004ListaProp p;
  p.setcmdSQL(QStringLiteral("SELECT 1"));
  p.setSenha(QStringLiteral("segredo1"));
  DefinitionContainer d;
  p.SaveDadosListagem(d, QStringLiteral("Listagens"));
  EXPECT_FALSE(p.Registo().contains(QStringLiteral("segredo1")));

  cls2004ListaProp lida;
  ASSERT_TRUE(lida.LoadDadosListagem(d));
  EXPECT_TRUE(lida.TemSenha());
  EXPECT_TRUE(lida.Senha().isEmpty()) << "only the hash is read back";
  EXPECT_TRUE(lida.VerificaSenha(QStringLiteral("segredo1")));
  EXPECT_TRUE(lida.VerificaSenha(QStringLiteral("segredo1 mais")));
  EXPECT_FALSE(lida.VerificaSenha(QStringLiteral("segredo2")));
  EXPECT_FALSE(lida.VerificaSenha(QString()));
}
