#include "platform/sys/SecretBox.h"

#include <gtest/gtest.h>

TEST(SecretBox, SealsOpensAndRefusesATamperedBox) {
  const QString plain = QStringLiteral("chave-do-serviço 123");
  const QString sealed = SecretBox::seal(plain);
  ASSERT_TRUE(SecretBox::isSealed(sealed));
  EXPECT_FALSE(sealed.contains(QStringLiteral("chave")));
  EXPECT_NE(SecretBox::seal(plain), sealed) << "a fresh nonce every time";
  QString back;
  ASSERT_TRUE(SecretBox::open(sealed, back));
  EXPECT_EQ(back, plain);

  QString tampered = sealed;
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == QChar('A') ? QChar('B') : QChar('A');
  EXPECT_FALSE(SecretBox::open(tampered, back));
  EXPECT_TRUE(back.isEmpty());
  EXPECT_FALSE(SecretBox::open(QStringLiteral("[SB]abc"), back));

  // Values stored before sealing read as they are; the empty text stays empty.
  ASSERT_TRUE(SecretBox::open(QStringLiteral("antiga"), back));
  EXPECT_EQ(back, QStringLiteral("antiga"));
  EXPECT_TRUE(SecretBox::seal(QString()).isEmpty());
}
