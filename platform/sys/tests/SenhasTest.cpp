#include "platform/sys/Senhas.h"

#include <QByteArray>
#include <gtest/gtest.h>

// The compact form of a fixed-width field: its width, its mark, the password
// it was made of and no other, a fresh salt each time, and nothing for a
// text that was changed or is another kind of hash.
TEST(SenhasCompactas, AHashReadsBackOnlyForItsPasswordAndRefusesAChangedText) {
  const QString senha = QStringLiteral("abc12345");
  const QString h = Senhas::HashCompacto(senha);
  ASSERT_EQ(h.size(), 47);
  EXPECT_TRUE(Senhas::EHashCompacto(h));
  EXPECT_FALSE(Senhas::EHashSenha(h));
  EXPECT_TRUE(Senhas::VerificaCompacto(senha, h));
  EXPECT_FALSE(Senhas::VerificaCompacto(QStringLiteral("abc1234"), h));
  EXPECT_FALSE(Senhas::VerificaCompacto(QStringLiteral("ABC12345"), h));
  EXPECT_NE(Senhas::HashCompacto(senha), h) << "a fresh salt every time";

  // A character inside the hash's base64 (the last one's low bits are padding).
  QString outro = h;
  outro[30] = outro.at(30) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_FALSE(Senhas::VerificaCompacto(senha, outro));
  EXPECT_FALSE(Senhas::VerificaCompacto(senha, h.left(40)));
  EXPECT_FALSE(Senhas::VerificaCompacto(senha, QString()));
  EXPECT_FALSE(Senhas::VerificaCompacto(senha, Senhas::HashSenha(senha)));
  EXPECT_FALSE(Senhas::VerificaSenha(senha, h));
}
