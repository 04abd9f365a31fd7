#include "platform/report/DefinitionContainer.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

TEST(DefinitionContainer, SavedAsOneBlockAndReadBackWhole) {
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");

  DefinitionContainer c;
  for (int i = 1; i <= 12; ++i)
    c.setText(QStringLiteral("E%1").arg(i), QStringLiteral("Dimensoes"), QStringLiteral("%1").arg(i * 100, 10));
  c.setText(QStringLiteral("E12"), QStringLiteral("Texto"), QStringLiteral("Olá, \"mundo\"\n{}"));
  c.addStyle(QStringLiteral("F12")).values.insert(QStringLiteral("Cor"), QStringLiteral("255"));
  c.addStyle(QStringLiteral("LOGO")).picture = png;
  c.setPageText(QStringLiteral("HeaderString1"), QStringLiteral("\rTítulo"));

  const QByteArray block = c.toBlock();
  QString error;
  auto back = DefinitionContainer::fromBlock(block, &error);
  ASSERT_TRUE(back) << error.toStdString();
  EXPECT_EQ(*back, c);
  EXPECT_EQ(back->entries().at(11).key, QStringLiteral("E12")); // order kept
  EXPECT_EQ(back->text(QStringLiteral("e12"), QStringLiteral("Texto")), QStringLiteral("Olá, \"mundo\"\n{}"));
  EXPECT_EQ(QImage::fromData(back->style(QStringLiteral("LOGO"))->picture).pixelColor(1, 1), QColor(Qt::red));
  EXPECT_EQ(back->pageText(QStringLiteral("HeaderString1")), QStringLiteral("\rTítulo"));
  EXPECT_TRUE(back->removeEntry(QStringLiteral("E1")));
  EXPECT_FALSE(back->entry(QStringLiteral("E1")));
}

TEST(DefinitionContainer, UnreadableBlocksAreRefusedWithAReason) {
  const struct {
    const char *block;
    const char *reason;
  } cases[] = {
      {"", "não pode ser lido"},
      {"not json", "não pode ser lido"},
      {"{\"format\":\"other\"}", "não é uma definição"},
      {"{\"format\":\"qv-definition\",\"version\":99}", "versão mais recente"},
      {"{\"format\":\"qv-definition\",\"version\":1,\"entries\":[{\"key\":\"E1\"},{\"key\":\"e1\"}]}", "repetida"},
      {"{\"format\":\"qv-definition\",\"version\":1,\"styles\":[{\"key\":\"F1\",\"picture\":\"@@\"}]}", "danificada"},
  };
  for (const auto &c : cases) {
    QString error;
    EXPECT_FALSE(DefinitionContainer::fromBlock(c.block, &error)) << c.block;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
  }
}

TEST(DefinitionContainer, FixedWidthFieldsPadWithBlanks) {
  QString record = QStringLiteral("AB");
  EXPECT_EQ(DefinitionContainer::field(record, 2, 3), QStringLiteral("B  ")); // shorter records read padded
  EXPECT_EQ(DefinitionContainer::field(record, 10, 2), QStringLiteral("  "));
  DefinitionContainer::setField(record, 5, 3, QStringLiteral("12345"));
  EXPECT_EQ(record, QStringLiteral("AB  123"));
  DefinitionContainer::setField(record, 1, 2, QStringLiteral("x"));
  EXPECT_EQ(record, QStringLiteral("x   123"));
  DefinitionContainer::setField(record, 0, 2, QStringLiteral("y")); // no position 0
  EXPECT_EQ(record, QStringLiteral("x   123"));
}

TEST(DefinitionContainer, FortyThousandEntriesReadBackInOrder) {
  // Reading checks every key against those before it: done pair by pair this
  // size takes seconds, done with a set it does not.
  QByteArray block = R"({"format":"qv-definition","version":1,"entries":[)";
  for (int i = 1; i <= 40000; ++i)
    block += (i > 1 ? "," : "") + QStringLiteral(R"({"key":"E%1","texts":{"Dimensoes":"%1"}})").arg(i).toLatin1();
  block += "]}";
  QString error;
  const auto back = DefinitionContainer::fromBlock(block, &error);
  ASSERT_TRUE(back) << error.toStdString();
  ASSERT_EQ(back->entries().size(), 40000);
  EXPECT_EQ(back->entries().at(39999).key, QStringLiteral("E40000"));
  EXPECT_EQ(back->entries().at(19999).texts.value(QStringLiteral("Dimensoes")), QStringLiteral("20000"));
  // A repeated key is still found, however far from its first use.
  block.insert(block.size() - 2, R"(,{"key":"e1"})");
  EXPECT_FALSE(DefinitionContainer::fromBlock(block, &error));
}
