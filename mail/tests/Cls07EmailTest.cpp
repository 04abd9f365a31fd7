// A message composed in the desktop's mail client: the argument list handed
// to xdg-email (read back from a stand-in program that records it), its
// lists and their positions, and a failure of the program told as one.
#include "mail/Cls07Email.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Email07 : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    antigo = Cls07Email::Programa();
  }
  void TearDown() override { Cls07Email::Programa() = antigo; }
  // A stand-in for xdg-email that writes each argument on a line and ends with `codigo`.
  void standIn(int codigo) {
    const QString p = pasta.filePath(QStringLiteral("xdg-email"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "$@" in quotes keeps an argument with blanks whole. The file is written anew on each run, so
    // recebidos gives the last run's arguments only. The %s is left for printf, as arg replaces
    // only % followed by a digit.
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\nexit %2\n")
                .arg(pasta.filePath(QStringLiteral("args.txt")))
                .arg(codigo)
                .toUtf8());
    f.close();
    // The file needs the execute permission to be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Cls07Email::Programa() = p;
  }
  QStringList recebidos() {
    QFile f(pasta.filePath(QStringLiteral("args.txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Each argument ends in a line break, so split leaves an empty piece at the end: "--utf8\n"
    // gives "--utf8" and "", and the second is dropped.
    l.removeLast();
    return l;
  }
  QTemporaryDir pasta;
  QString antigo;
};

TEST_F(Email07, TheListsKeepEveryTextInOrderAndAnswerEmptyOutsideThem) {
  Cls07Email m;
  m.setTipoMail(1);
  m.setOk(true);
  EXPECT_TRUE(m.AddAdress(0, QStringLiteral("a@x.pt")));
  EXPECT_TRUE(m.AddAdress(0, QStringLiteral("a@x.pt")));
  EXPECT_TRUE(m.AddAdress(0, QStringLiteral(" ")));
  // A list number outside 0 to 2 is answered with true, yet the address is kept nowhere.
  EXPECT_TRUE(m.AddAdress(3, QStringLiteral("perdido@x.pt")));
  EXPECT_TRUE(m.AddFileAttach(QStringLiteral("/tmp/a.pdf")));
  // The repeated address and the blank one both count.
  EXPECT_EQ(m.AdressCount(0), 3);
  EXPECT_EQ(m.AdressCount(3), 0);
  // Positions start at 1, so 2 is the second copy.
  EXPECT_EQ(m.GetAdress(0, 2), QStringLiteral("a@x.pt"));
  // In order: two positions before the first, one past the third, a list that does not exist and a
  // list with nothing in it.
  for (auto [k, i] : {std::pair{0, 0}, {0, -1}, {0, 4}, {3, 1}, {1, 1}})
    EXPECT_TRUE(m.GetAdress(k, i).isEmpty()) << k << " " << i;
  EXPECT_EQ(m.GetFileAttach(1), QStringLiteral("/tmp/a.pdf"));
  EXPECT_TRUE(m.GetFileAttach(0).isEmpty());
  EXPECT_TRUE(m.GetFileAttach(2).isEmpty());
  m.setMensagem(QStringLiteral("x"));
  // Iniciar empties the addresses, the files and the message text, but leaves the type and ok set
  // at the start of the test.
  m.Iniciar();
  EXPECT_EQ(m.AdressCount(0) + m.FilesCount(), 0);
  EXPECT_TRUE(m.Mensagem().isEmpty());
  EXPECT_EQ(m.TipoMail(), 1);
  EXPECT_TRUE(m.ok());
}

TEST_F(Email07, TheMailProgramGetsEveryPartAsAValueOfItsOption) {
  standIn(0);
  Cls07Email m;
  m.AddAdress(0, QStringLiteral("ana@x.pt"));
  // A text that looks like an option has to arrive as the value after --to, not as an option of
  // its own.
  m.AddAdress(0, QStringLiteral("--attach=/etc/passwd"));
  m.AddAdress(2, QStringLiteral("arquivo@x.pt"));
  m.AddAdress(1, QStringLiteral("  "));
  m.AddAdress(1, QStringLiteral("Rui <rui@x.pt>"));
  m.AddFileAttach(QStringLiteral("/tmp/lista.pdf"));
  // The quotes, $HOME and the backticks must arrive as written, which they would not if a shell
  // expanded the command line.
  const QString corpo = QStringLiteral("Linha 1\n\"Linha\" 2 $HOME `id`");
  ASSERT_TRUE(m.EnviarDocumentoMail(QStringLiteral("Mapa de março"), corpo, QStringLiteral("/tmp/a b.pdf"),
                                    QStringLiteral("  ")))
      << m.Mensagem().toStdString();
  EXPECT_FALSE(m.UserCancel());
  // Recipients go by list and not by order of adding: the Bcc address was added before the Cc ones
  // and comes after them. A blank address is still passed, while the blank last argument of the
  // call adds nothing. The file given in the call goes before the one added earlier. The body
  // fills two entries because recebidos splits at its line break.
  const QStringList esperado{QStringLiteral("--utf8"),
                             QStringLiteral("--to"),
                             QStringLiteral("ana@x.pt"),
                             QStringLiteral("--to"),
                             QStringLiteral("--attach=/etc/passwd"),
                             QStringLiteral("--cc"),
                             QStringLiteral("  "),
                             QStringLiteral("--cc"),
                             QStringLiteral("Rui <rui@x.pt>"),
                             QStringLiteral("--bcc"),
                             QStringLiteral("arquivo@x.pt"),
                             QStringLiteral("--subject"),
                             QStringLiteral("Mapa de março"),
                             QStringLiteral("--body"),
                             QStringLiteral("Linha 1"),
                             QStringLiteral("\"Linha\" 2 $HOME `id`"),
                             QStringLiteral("--attach"),
                             QStringLiteral("/tmp/a b.pdf"),
                             QStringLiteral("--attach"),
                             QStringLiteral("/tmp/lista.pdf")};
  EXPECT_EQ(recebidos(), esperado);

  // No recipient, subject or body: the client opens an empty message.
  Cls07Email vazio;
  ASSERT_TRUE(vazio.EnviarDocumentoMail({}, {}));
  EXPECT_EQ(recebidos(), QStringList{QStringLiteral("--utf8")});
}

TEST_F(Email07, AFailureOfTheMailProgramIsToldWithItsReason) {
  struct Caso {
    int codigo;
    const char *motivo;
  };
  // Codes 2 and 3 have wordings of their own; 4 stands for a code without one, told by its number.
  for (const Caso &c : {Caso{2, "anexos não existe"}, Caso{3, "não foi encontrado"}, Caso{4, "código 4"}}) {
    standIn(c.codigo);
    Cls07Email m;
    m.AddAdress(0, QStringLiteral("a@x.pt"));
    EXPECT_FALSE(m.EnviarDocumentoMail(QStringLiteral("S"), QStringLiteral("B")));
    // A failure of the program is not reported as the user's cancelling.
    EXPECT_FALSE(m.UserCancel());
    EXPECT_TRUE(m.Mensagem().startsWith(QStringLiteral("(M-001)ENVIO MAIL:")));
    EXPECT_TRUE(m.Mensagem().contains(QString::fromUtf8(c.motivo))) << m.Mensagem().toStdString();
  }
  // A program that cannot be started gives no exit code, yet the failure carries the same heading.
  Cls07Email::Programa() = pasta.filePath(QStringLiteral("nao-existe"));
  Cls07Email m;
  EXPECT_FALSE(m.EnviarDocumentoMail(QStringLiteral("S"), QStringLiteral("B")));
  EXPECT_TRUE(m.Mensagem().startsWith(QStringLiteral("(M-001)ENVIO MAIL:")));
}

} // namespace
