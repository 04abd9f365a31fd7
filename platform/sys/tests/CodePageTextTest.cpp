#include "platform/sys/CodePageText.h"
#include "platform/sys/CodePageReader.h"
#include "platform/sys/CodePageWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using CP = CodePageText::CodePage;
using LE = CodePageText::LineEnd;

QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void writeBytes(const QString &path, const QByteArray &b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

TEST(CodePageTextTest, EncodesEachCodePageAndMarksWhatItCannotHold) {
  struct Case {
    QString text;
    CP cp;
    QByteArray bytes;
    int replaced;
  } cases[] = {
      {QStringLiteral("Ação €5 “x” – Œ"), CP::Windows1252,
       "A\xE7\xE3o \x80"
       "5 \x93x\x94 \x96 \x8C",
       0},
      {QStringLiteral("Ação €5"), CP::Latin1, "A\xE7\xE3o ?5", 1},
      {QStringLiteral("Łódź"), CP::Windows1252,
       "?\xF3"
       "d?",
       2},
      {QStringLiteral("a😀b"), CP::Windows1252, "a?b", 1}, // one mark per character, not per UTF-16 unit
      {QStringLiteral("\u0080"), CP::Latin1, "\x80", 0},
      {QStringLiteral("Conceição ÿ\u00A0"), CP::Windows1252, "Concei\xE7\xE3o \xFF\xA0", 0},
      {QStringLiteral("Conceição ÿ\u00A0"), CP::Latin1, "Concei\xE7\xE3o \xFF\xA0", 0},
      {QStringLiteral("é\u0081"), CP::Windows1252, "\xE9\x81", 0},
      {QStringLiteral("é\u0080"), CP::Windows1252, "\xE9?", 1}, // a C1 control the code page has no byte for
      {QString(), CP::Windows1252, "", 0},
  };
  for (const Case &c : cases) {
    int n = -1;
    EXPECT_EQ(CodePageText::encode(c.text, c.cp, &n), c.bytes) << c.text.toStdString();
    EXPECT_EQ(n, c.replaced) << c.text.toStdString();
  }
}

TEST(CodePageTextTest, EveryByteReadsBackToItself) {
  QByteArray all;
  for (int i = 0; i < 256; ++i)
    all += char(i);
  for (CP cp : {CP::Windows1252, CP::Latin1}) {
    const QString text = CodePageText::decode(all, cp);
    EXPECT_EQ(text.size(), 256);
    int n = -1;
    EXPECT_EQ(CodePageText::encode(text, cp, &n), all);
    EXPECT_EQ(n, 0);
  }
  EXPECT_EQ(CodePageText::decode("\x80\x81\x9D\xE9", CP::Windows1252), QStringLiteral("€\u0081\u009Dé"));
  EXPECT_EQ(CodePageText::decode("\x80\xE9", CP::Latin1), QStringLiteral("\u0080é"));
}

TEST(CodePageTextTest, LinesWithTheAskedLineEnd) {
  QTemporaryDir dir;
  const QString p = dir.filePath("linhas.txt");
  QString err;
  int n = -1;
  ASSERT_TRUE(CodePageText::writeLines(p, {"Olá", "", "€"}, CP::Windows1252, LE::CrLf, err, &n)) << err.toStdString();
  EXPECT_EQ(readBytes(p), QByteArray("Ol\xE1\r\n\r\n\x80\r\n"));
  ASSERT_TRUE(CodePageText::writeLines(p, {"Olá", "€"}, CP::Latin1, LE::Lf, err, &n));
  EXPECT_EQ(readBytes(p), QByteArray("Ol\xE1\n?\n"));
  EXPECT_EQ(n, 1);

  struct Case {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}}, {"a\r\n\r\n", {"a", ""}}, {"", {}}, {"\n", {""}}, {"\xC7\r\n", {"Ç"}},
  };
  for (const Case &c : cases) {
    writeBytes(p, c.bytes);
    QStringList lines{"old"};
    ASSERT_TRUE(CodePageText::readLines(p, CP::Windows1252, lines, err));
    EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
    CodePageReader r(p, CP::Windows1252);
    ASSERT_TRUE(r.open(err));
    QStringList streamed;
    while (!r.atEnd())
      streamed << r.readLine();
    EXPECT_EQ(streamed, c.lines) << c.bytes.toStdString();
  }

  QString text;
  writeBytes(p, "x\r\n\x80");
  ASSERT_TRUE(CodePageText::readFile(p, CP::Windows1252, text, err));
  EXPECT_EQ(text, QStringLiteral("x\r\n€"));
}

TEST(CodePageTextTest, LineWriterReplacesOnlyOnCommit) {
  QTemporaryDir dir;
  const QString p = dir.filePath("saida.txt");
  writeBytes(p, "antigo\r\n");
  QString err;
  {
    CodePageWriter w(p, CP::Windows1252, LE::CrLf);
    ASSERT_TRUE(w.open(err));
    w.writeLine("novo ç");
    w.write("fim");
    // Abandoned without commit: the old file stays whole, no temporary left.
  }
  EXPECT_EQ(readBytes(p), QByteArray("antigo\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"saida.txt"});

  CodePageWriter w(p, CP::Windows1252, LE::CrLf);
  ASSERT_TRUE(w.open(err));
  w.writeLine("novo ç");
  w.writeLine("Ω");
  EXPECT_EQ(readBytes(p), QByteArray("antigo\r\n"));
  ASSERT_TRUE(w.commit(err)) << err.toStdString();
  EXPECT_EQ(readBytes(p), QByteArray("novo \xE7\r\n?\r\n"));
  EXPECT_EQ(w.replacedCharacters(), 1);
}

TEST(CodePageTextTest, FilesThatCannotBeWrittenOrReadSayWhy) {
  QTemporaryDir dir;
  const QString blocker = dir.filePath("ficheiro");
  writeBytes(blocker, "x");
  struct Case {
    QString path;
    QString expected;
  } cases[] = {
      {dir.filePath("nao/existe/a.txt"), "a pasta"},
      {blocker + "/a.txt", "a pasta"},
      {dir.path(), "é uma pasta"},
      {"", "Não foi indicado"},
  };
  for (const Case &c : cases) {
    QString err;
    EXPECT_FALSE(CodePageText::writeFile(c.path, "x", CP::Windows1252, err));
    EXPECT_TRUE(err.contains(c.expected)) << err.toStdString();
    CodePageWriter w(c.path, CP::Latin1, LE::Lf);
    EXPECT_FALSE(w.open(err));
    EXPECT_FALSE(w.commit(err));
    EXPECT_FALSE(err.isEmpty());
  }
  EXPECT_EQ(readBytes(blocker), QByteArray("x"));

  QString text, err;
  EXPECT_FALSE(CodePageText::readFile(dir.filePath("falta.txt"), CP::Windows1252, text, err));
  EXPECT_TRUE(err.contains("não existe")) << err.toStdString();
  CodePageReader r(dir.filePath("falta.txt"), CP::Latin1);
  EXPECT_FALSE(r.open(err));
  EXPECT_TRUE(r.atEnd());
}

} // namespace
