// The bulk e-mail window driven as the clerk does, offscreen: in the
// interactive kind it moves over the selected rows only, fills subject and
// message from each row, and hands the current row with its PDF and the
// texts as edited to the mail client (a stand-in for xdg-email that records
// its arguments); the kinds of a ready file are refused with a message.
#include "listings/frm99EnviaEmail.h"
#include "mail/Cls07Email.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

EnvioListagensEmail::Linha linha(int sel, const QString &nome, const QString &mail) {
  EnvioListagensEmail::Linha l;
  l.valores = {{QStringLiteral("Sel"), sel}, {QStringLiteral("Nome"), nome}, {QStringLiteral("EmailDestino"), mail}};
  return l;
}

class EnvioEmailJanela : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    antigo = Cls07Email::Programa();
    const QString p = pasta.filePath(QStringLiteral("xdg-email"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n")
                .arg(pasta.filePath(QStringLiteral("args.txt")))
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Cls07Email::Programa() = p;
    d.AssuntoEnvio = QStringLiteral("Quota de $Nome$");
    d.MsgEnvio = QStringLiteral("Caro $Nome$");
    d.FileEnvio = QStringLiteral("Quota_$$$");
    d.FieldFileEnvio = QStringLiteral("Nome");
    d.FieldSelected = QStringLiteral("Sel");
    d.TipoEnvio = 0;
  }
  void TearDown() override { Cls07Email::Programa() = antigo; }
  QStringList recebidos() {
    QFile f(pasta.filePath(QStringLiteral("args.txt")));
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    l.removeLast();
    return l;
  }
  QTemporaryDir pasta;
  QString antigo;
  EnvioListagensEmail::Definicao d;
  const QList<EnvioListagensEmail::Linha> linhas{linha(1, QStringLiteral("Ana"), QStringLiteral("ana@exemplo.pt")),
                                                 linha(0, QStringLiteral("Rui"), QStringLiteral("rui@exemplo.pt")),
                                                 linha(1, QStringLiteral("Eva"), QStringLiteral("eva@exemplo.pt"))};
  static bool escreve(const QStringList &, const QString &pdf, QString &) {
    QFile f(pdf);
    return f.open(QIODevice::WriteOnly) && f.write("%PDF") == 4;
  }
};

TEST_F(EnvioEmailJanela, TheInteractiveKindMovesOverTheSelectedRowsAndHandsTheCurrentOneToTheClient) {
  ScriptedDialogs dialogos;
  frm99EnviaEmail w(d, linhas, 0, escreve, nullptr);
  w.show();
  auto *assunto = w.findChild<QLineEdit *>(QStringLiteral("EcrSubject"));
  auto *msg = w.findChild<QPlainTextEdit *>(QStringLiteral("EcrMsg"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Envio e-mail através de programa externo"));
  EXPECT_FALSE(w.findChild<QWidget *>(QStringLiteral("frMsg"))->isVisible());
  EXPECT_EQ(assunto->text(), QStringLiteral("Quota de Ana"));
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Botao_3")), Qt::LeftButton);
  EXPECT_EQ(w.LinhaActual(), 2) << "Rui is not selected";
  EXPECT_EQ(assunto->text(), QStringLiteral("Quota de Eva"));
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Botao_3")), Qt::LeftButton);
  EXPECT_EQ(w.LinhaActual(), 2) << "the last row stays";
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Botao_2")), Qt::LeftButton);
  EXPECT_EQ(w.LinhaActual(), 0);
  // Enter in the message moves on, adding no line.
  msg->setFocus();
  QTest::keyClick(msg, Qt::Key_Return);
  EXPECT_EQ(msg->toPlainText(), QStringLiteral("Caro Ana"));
  // What the clerk edited goes as typed.
  assunto->setText(QStringLiteral("Quota de março"));
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
  EXPECT_TRUE(dialogos.shown().isEmpty());
  const QStringList a = recebidos();
  const QStringList esperado{QStringLiteral("--utf8"),
                             QStringLiteral("--to"),
                             QStringLiteral("ana@exemplo.pt"),
                             QStringLiteral("--subject"),
                             QStringLiteral("Quota de março"),
                             QStringLiteral("--body"),
                             QStringLiteral("Caro Ana"),
                             QStringLiteral("--attach"),
                             QDir(w.Pasta()).filePath(QStringLiteral("Quota_Ana.pdf"))};
  EXPECT_EQ(a, esperado);
}

TEST_F(EnvioEmailJanela, AnUnselectedRowCannotBeSentAndTheReadyFileKindsAreRefused) {
  ScriptedDialogs dialogos;
  {
    frm99EnviaEmail w(d, linhas, 1, escreve, nullptr);
    EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("Botao_0"))->isEnabled());
  }
  for (int tipo : {2, 3}) {
    d.TipoEnvio = tipo;
    frm99EnviaEmail w(d, linhas, 0, escreve, nullptr);
    dialogos.acknowledge(EnvioListagensEmail::TextoTipoRecusado());
    w.Enviar();
  }
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(recebidos().isEmpty());
}

} // namespace
