#include "platform/sys/ProcessRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProcessRunnerTest, ArgumentsArriveWholeAndExitCodeIsReported) {
  QTemporaryDir dir;
  const QString out = dir.filePath("out.txt");
  // Each argument, blanks, quotes and shell characters included, arrives as one.
  const QString tricky = QStringLiteral("a b \"c\" $(x) ; `y` ção");
  const auto r =
      ProcessRunner::run("/bin/sh", {"-c", "printf '%s|%s' \"$1\" \"$2\" > \"$3\"; exit 3", "sh", tricky, "", out});
  ASSERT_TRUE(r.started) << r.message.toStdString();
  EXPECT_TRUE(r.finished);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 3);
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), tricky + "|");
}

TEST(ProcessRunnerTest, ProgramThatCannotStartGivesPortugueseMessage) {
  QTemporaryDir dir;
  const QString plain = dir.filePath("dados.txt");
  QFile f(plain);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  struct Case {
    QString program;
    QString expected;
  } cases[] = {
      {dir.filePath("naoexiste.exe"), "não existe"},
      {"programa-que-nao-existe-qv", "não existe"},
      {plain, "não é um programa executável"},
      {"", "Não foi indicado"},
  };
  for (const Case &c : cases) {
    const auto r = ProcessRunner::run(c.program, {});
    EXPECT_FALSE(r.started) << c.program.toStdString();
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.message.contains(c.expected)) << r.message.toStdString();
    EXPECT_FALSE(ProcessRunner::startDetached(c.program, {}).started);
  }
}

TEST(ProcessRunnerTest, TimeOutStopsTheProgram) {
  const auto r = ProcessRunner::run("/bin/sleep", {"20"}, 200);
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.finished);
  EXPECT_TRUE(r.timedOut);
  EXPECT_TRUE(r.message.contains("não terminou")) << r.message.toStdString();
}

TEST(ProcessRunnerTest, SplitsCommandLinesAsWindowsProgramsDo) {
  struct Case {
    QString line;
    QStringList args;
  } cases[] = {
      {R"("C:\Prog Files\CVSendM.exe" 01 /HOST:smtp.x /SUBJECT:"Olá mundo")",
       {R"(C:\Prog Files\CVSendM.exe)", "01", "/HOST:smtp.x", "/SUBJECT:Olá mundo"}},
      {R"(prog "a \"b\" c" d)", {"prog", R"(a "b" c)", "d"}},
      {R"(prog C:\dir\ "x\\" y)", {"prog", R"(C:\dir\)", R"(x\)", "y"}},
      {R"(prog "" "a""b")", {"prog", "", R"(a"b)"}},
      {"  prog\t  a   ", {"prog", "a"}},
      {"", {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ProcessRunner::splitCommandLine(c.line), c.args) << c.line.toStdString();
}

} // namespace
