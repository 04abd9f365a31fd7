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

  // One byte of the box changed (decoded, so that base64's unused bits play no part).
  QByteArray box = QByteArray::fromBase64(sealed.mid(4).toLatin1());
  box[box.size() - 1] = char(box[box.size() - 1] ^ 0x01);
  const QString tampered = QStringLiteral("[SB]") + QString::fromLatin1(box.toBase64());
  EXPECT_FALSE(SecretBox::open(tampered, back));
  EXPECT_TRUE(back.isEmpty());
  EXPECT_FALSE(SecretBox::open(QStringLiteral("[SB]abc"), back));

  // Values stored before sealing read as they are; the empty text stays empty.
  ASSERT_TRUE(SecretBox::open(QStringLiteral("antiga"), back));
  EXPECT_EQ(back, QStringLiteral("antiga"));
  EXPECT_TRUE(SecretBox::seal(QString()).isEmpty());
}
