// The bulk e-mail window driven as the clerk does, offscreen: in the
// interactive kind it moves over the selected rows only, fills subject and
// message from each row, and hands the current row with its PDF and the
// texts as edited to the mail client (a stand-in for xdg-email that records
// its arguments), or in the ready-file kind the row's file when it is there.
#include "DesenhoExemplo.h"
#include "core/RotinasFicheiros.h"
#include "listings/frm99EnviaEmail.h"
#include "listings/frmEnviaEmail.h"
#include "mail/Cls07Email.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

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
  void TearDown() override {
    Cls07Email::Programa() = antigo;
    CV2004RotinasBase::definirContaEmail(nullptr);
  }
  // The settings' account: the stand-in's.
  static void contaDe(const SmtpStandIn &servidor) { desenho_exemplo::contaEmail(servidor.port()); }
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

// Without a folder for the run's files the window says so as it opens and
// offers nothing to send, in either kind.
TEST_F(EnvioEmailJanela, AWindowWithoutItsRunsFolderSaysSoAndSendsNothing) {
  const QByteArray antes = qgetenv("TMPDIR");
  const auto repoe = qScopeGuard([antes] { qputenv("TMPDIR", antes); });
  // The temporary folder named is a file: no folder can be made in it.
  QFile ocupado(pasta.filePath(QStringLiteral("ocupado")));
  ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
  ocupado.close();
  qputenv("TMPDIR", ocupado.fileName().toUtf8());
  for (int tipo : {0, 1}) {
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("ECRÃ DE ENVIO DE EMAIL'S"));
    d.TipoEnvio = tipo;
    frm99EnviaEmail w(d, linhas, 0, escreve, nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << tipo;
    ASSERT_EQ(dialogos.errors().size(), 1) << tipo;
    EXPECT_FALSE(dialogos.errors().at(0).errorDescription.isEmpty());
    EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("Botao_0"))->isEnabled()) << tipo;
    EXPECT_FALSE(w.findChild<QAction *>(QStringLiteral("EMAIL"))->isEnabled()) << tipo;
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Botao_3")), Qt::LeftButton);
    EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("Botao_0"))->isEnabled()) << "moving on keeps it off";
  }
  EXPECT_TRUE(recebidos().isEmpty());
}

TEST_F(EnvioEmailJanela, AnUnselectedRowCannotBeSentAndTheReadyFileKindSendsTheRowsFileWhenItIsThere) {
  ScriptedDialogs dialogos;
  {
    frm99EnviaEmail w(d, linhas, 1, escreve, nullptr);
    EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("Botao_0"))->isEnabled());
  }
  d.TipoEnvio = 2;
  int produzidas = 0;
  frm99EnviaEmail w(
      d, linhas, 0, [&produzidas](const QStringList &, const QString &, QString &) { return ++produzidas > 0; },
      nullptr);
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Envio e-mail através de programa externo"));
  EXPECT_TRUE(w.findChild<QPushButton *>(QStringLiteral("Botao_3"))->isVisible());
  auto *enviar = w.findChild<QPushButton *>(QStringLiteral("Botao_0"));
  // No file ready for the row: the clerk is told which, nothing goes.
  dialogos.acknowledge(EnvioListagensEmail::TextoSemFicheiro(QStringLiteral("Quota_Ana.pdf")));
  QTest::mouseClick(enviar, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(recebidos().isEmpty());
  // Its file there: it goes to the mail client as it is.
  const QString pronto = QDir(w.Pasta()).filePath(QStringLiteral("Quota_Ana.pdf"));
  {
    QFile f(pronto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF pronto");
  }
  QTest::mouseClick(enviar, Qt::LeftButton);
  EXPECT_TRUE(dialogos.shown().size() == 1) << "no further message";
  EXPECT_TRUE(recebidos().contains(pronto)) << recebidos().join(u' ').toStdString();
  EXPECT_EQ(produzidas, 0);
  QFile f(pronto);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("%PDF pronto")) << "a ready file is sent, not written over";
}

// The two windows of the design differ on a listing reported produced whose
// file is missing: the viewer's own stops the run there; the older viewer's
// sends the row, which the sender refuses by the file's name, and goes on.
TEST_F(EnvioEmailJanela, AListingFileMissingStopsTheRunInOneWindowAndIsRefusedByTheSenderInTheOther) {
  SmtpStandIn servidor;
  contaDe(servidor);
  d.TipoEnvio = 1;
  QList<EnvioListagensEmail::Linha> todas = linhas;
  todas[1] = linha(1, QStringLiteral("Rui"), QStringLiteral("rui@exemplo.pt"));
  // Rui's listing is reported produced but leaves no file.
  const auto produtor = [](const QStringList &, const QString &pdf, QString &e) {
    return pdf.endsWith(QLatin1String("Quota_Rui.pdf")) || escreve({}, pdf, e);
  };
  struct Caso {
    bool antiga;
    size_t enviadas;
    QStringList linhasLog; // what each log line holds
  };
  for (const Caso &c :
       {Caso{false, 1, {QStringLiteral("ana@exemplo.pt: Quota de Ana"), QStringLiteral("/Quota_Rui.pdf : anexo")}},
        Caso{true,
             2,
             {QStringLiteral("ana@exemplo.pt: Quota de Ana"), QStringLiteral("rui@exemplo.pt : O anexo "),
              QStringLiteral("eva@exemplo.pt: Quota de Eva")}}}) {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(EnvioListagensEmail::TextoFim());
    const size_t antes = servidor.sessions().size();
    std::unique_ptr<frm99EnviaEmail> w = c.antiga ? std::make_unique<frmEnviaEmail>(d, todas, 0, produtor, nullptr)
                                                  : std::make_unique<frm99EnviaEmail>(d, todas, 0, produtor, nullptr);
    EXPECT_EQ(w->objectName(), c.antiga ? QStringLiteral("frmEnviaEmail") : QStringLiteral("frm99EnviaEmail"));
    w->show();
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0);
    size_t com = 0;
    for (size_t i = antes; i < servidor.sessions().size(); ++i)
      com += servidor.sessions().at(i).data.isEmpty() ? 0 : 1;
    EXPECT_EQ(com, c.enviadas) << c.antiga;
    const QStringList log =
        w->findChild<QPlainTextEdit *>(QStringLiteral("EcrInfo"))->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(log.size(), c.linhasLog.size()) << log.join(u'|').toStdString();
    for (int i = 0; i < log.size(); ++i)
      EXPECT_TRUE(log.at(i).contains(c.linhasLog.at(i))) << log.at(i).toStdString();
    if (c.antiga) {
      EXPECT_TRUE(log.at(1).contains(QStringLiteral("Quota_Rui.pdf não existe"))) << log.at(1).toStdString();
    }
  }
  CV2004RotinasBase::definirContaEmail(nullptr);
}

// The toolbar's keys, where the window opens and how it lays itself out.
TEST_F(EnvioEmailJanela, TheToolbarSendsTheCurrentRowAndTheWindowKeepsItsPlaceAndItsWorkingArea) {
  // Its own size centred in the main window's client area, halves cut to whole
  // twips; maximised when it does not fit.
  const QSize proprio = frm99EnviaEmail::TamanhoProprio(0);
  EXPECT_EQ(proprio.height(), 5060);
  EXPECT_EQ(frm99EnviaEmail::TamanhoProprio(1).height(), 7200);
  struct Caso {
    QSize cliente;
    std::optional<QRect> esperado;
  };
  for (const Caso &c : {Caso{{12001, 9001}, QRect((12001 - 7515) / 2, (9001 - 5060) / 2, 7515, 5060)},
                        Caso{{7516, 5061}, QRect(0, 0, 7515, 5060)}, Caso{{7515, 9000}, std::nullopt},
                        Caso{{12000, 5060}, std::nullopt}}) {
    EXPECT_EQ(frm99EnviaEmail::Posicao(proprio, c.cliente), c.esperado)
        << c.cliente.width() << "x" << c.cliente.height();
  }
  ScriptedDialogs dialogos;
  d.TipoEnvio = 1; // the toolbar's EMAIL goes through the client whatever the kind
  frm99EnviaEmail w(d, linhas, 2, escreve, nullptr);
  w.show();
  auto *barra = w.findChild<QToolBar *>(QStringLiteral("TBar"));
  ASSERT_TRUE(barra);
  QStringList chaves, dicas;
  for (QAction *a : barra->actions()) {
    chaves << a->objectName();
    dicas << a->toolTip();
  }
  EXPECT_EQ(chaves, (QStringList{QStringLiteral("EMAIL"), QStringLiteral("HELP"), QStringLiteral("SAIR")}));
  EXPECT_EQ(dicas, (QStringList{QStringLiteral("Enviar email(s)"), QStringLiteral("Ajuda"), QStringLiteral("Sair")}));
  // The working area keeps its size, centred across at 570 twips; the background spans the rest.
  auto *form = w.findChild<QFrame *>(QStringLiteral("FrForm"));
  auto *fundo = w.findChild<QLabel *>(QStringLiteral("lblFundo"));
  ASSERT_TRUE(form && fundo);
  for (const QSize tamanho : {QSize(700, 520), QSize(900, 640)}) {
    w.resize(tamanho);
    QTest::qWait(10);
    EXPECT_EQ(form->size(), QSize(7155 / 15, 3960 / 15));
    EXPECT_EQ(form->x(), (w.width() * 15 - 7155) / 2 / 15) << tamanho.width();
    EXPECT_EQ(form->y(), 570 / 15);
    EXPECT_EQ(w.findChild<QWidget *>(QStringLiteral("frMsg"))->x(), form->x());
    EXPECT_EQ(fundo->x(), 4);
    EXPECT_EQ(fundo->width(), (w.width() * 15 - 120) / 15);
  }
  barra->findChild<QAction *>(QStringLiteral("EMAIL"))->trigger();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_TRUE(recebidos().contains(QStringLiteral("eva@exemplo.pt"))) << recebidos().join(u' ').toStdString();
  barra->findChild<QAction *>(QStringLiteral("SAIR"))->trigger();
  EXPECT_FALSE(w.isVisible());
}

// A kind the window has no way for (-1: the listing's settings give none)
// lays it out as automatic and its send button does nothing; Enter moves the
// focus on and Escape puts it on "Abandonar", the window left open.
TEST_F(EnvioEmailJanela, AKindOfNoWayLaysTheWindowOutAsAutomaticAndItsSendDoesNothing) {
  ScriptedDialogs dialogos;
  d.TipoEnvio = -1;
  frm99EnviaEmail w(d, linhas, 0, escreve, nullptr);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Envio automático de e-mail(s)"));
  EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("frMsg"))->isVisible());
  EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("frTodos"))->isVisible());
  EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("Botao_3"))->isVisible());
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_TRUE(recebidos().isEmpty());
  EXPECT_TRUE(w.findChild<QPlainTextEdit *>(QStringLiteral("EcrInfo"))->toPlainText().isEmpty());

  auto *assunto = w.findChild<QLineEdit *>(QStringLiteral("EcrSubject"));
  assunto->setFocus();
  QTest::keyClick(assunto, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), assunto) << "Enter moves on";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), w.findChild<QPushButton *>(QStringLiteral("Botao_1")));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// An automatic run goes through the selected rows with no window of its own
// over the sending one, each row's subject filled as the run reaches it and
// told in the log; an empty grid has no recipient to send to.
TEST_F(EnvioEmailJanela, AnAutomaticRunShowsNoProgressWindowAndAnEmptyGridHasNoRecipient) {
  SmtpStandIn servidor;
  contaDe(servidor);
  ScriptedDialogs dialogos;
  dialogos.acknowledge(EnvioListagensEmail::TextoFim());
  d.TipoEnvio = 1;
  frm99EnviaEmail w(d, linhas, 0, escreve, nullptr);
  w.show();
  QStringList outrasJanelas;
  QTimer olho;
  QObject::connect(&olho, &QTimer::timeout, [&] {
    for (QWidget *j : QApplication::topLevelWidgets())
      if (j != &w && j->isVisible() && !outrasJanelas.contains(j->metaObject()->className()))
        outrasJanelas << QString::fromLatin1(j->metaObject()->className());
  });
  olho.start(10);
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
  olho.stop();
  EXPECT_TRUE(outrasJanelas.isEmpty()) << outrasJanelas.join(u',').toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(servidor.sessions().size(), 2u);
  const QStringList log =
      w.findChild<QPlainTextEdit *>(QStringLiteral("EcrInfo"))->toPlainText().split(QLatin1Char('\n'));
  EXPECT_EQ(log, (QStringList{QStringLiteral("ana@exemplo.pt: Quota de Ana"),
                              QStringLiteral("eva@exemplo.pt: Quota de Eva")}));
  CV2004RotinasBase::definirContaEmail(nullptr);

  d.TipoEnvio = 0;
  frm99EnviaEmail vazia(d, {}, 0, escreve, nullptr);
  vazia.show();
  dialogos.acknowledge(EnvioListagensEmail::TextoSemDestino());
  QTest::mouseClick(vazia.findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(recebidos().isEmpty());
}

} // namespace
