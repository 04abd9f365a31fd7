// E-mailing a processed month's slips on both engines to an SMTP stand-in on
// 127.0.0.1: each employee with an address gets one message from the template
// with his slip as a PDF (read back with pdftotext), the blind copy stays
// blind, open slips are not sent, and an employee without an address, one
// whose address is not an address and one the server refuses are reported by
// name, never as a success.
#include "payslips/EnvioRecibos.h"
#include "ImpressaoFixture.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "mail/Cls08GetMail.h"
#include "mail/PastaEnvio.h"
#include "payslips/DireitoRecibos.h"
#include "payslips/ImpressaoRecibos.h"
#include "payslips/ImpressaoRecibosJanelas.h"
#include "payslips/frmEnviaRecMail.h"
#include "platform/sys/PrinterList.h"
#include "platform/sys/SmtpSender.h"
#include "platform/sys/tests/SmtpStandIn.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// The stand-in's account, as the office's settings would give it.
SmtpAccount contaTeste(quint16 porta) {
  SmtpAccount a;
  a.host = QStringLiteral("127.0.0.1");
  a.port = porta;
  a.user = QStringLiteral("conta@exemplo.pt");
  a.password = QStringLiteral("s3gredo");
  a.timeoutSeconds = 10;
  return a;
}

class EnvioRecibosTest : public ImpressaoTest {
protected:
  // The year's configured slip model is the standard one, which the e-mail window proposes.
  void SetUp() override {
    ImpressaoTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ctx.Configuracao.setModeloRecibo(QStringLiteral("RECBASE"));
  }
  // The decoded part that follows `marca` in a received message.
  static QByteArray parte(const QByteArray &data, const QByteArray &marca) {
    const qsizetype at = data.indexOf(marca);
    if (at < 0)
      return {};
    const qsizetype inicio = data.indexOf("\r\n\r\n", at) + 4;
    const qsizetype fim = data.indexOf("\r\n--", inicio);
    return QByteArray::fromBase64(data.mid(inicio, fim - inicio).replace("\r\n", ""));
  }
  // Each slip's employee gets an address of his own: func<slip number>@exemplo.pt.
  void enderecos(const QList<Esperado> &todos) {
    for (const Esperado &x : todos)
      exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = ? WHERE IdPessoa = (SELECT IdPessoa FROM Recibos "
                          "WHERE IdRecibo = ?)"),
           {QStringLiteral("func%1@exemplo.pt").arg(x.numero), x.id});
  }
  // A server that stalls once it has a message, keeping the line alive.
  static SmtpStandInOptions parado() {
    SmtpStandInOptions o;
    o.trickleSeconds = 30;
    return o;
  }
  // The first three slips of March, with the standard message.
  static EnvioRecibos::Pedido tresPrimeiros(const QList<Esperado> &todos) {
    EnvioRecibos::Pedido p;
    p.Periodo = 3;
    p.RecInf = todos.at(0).numero;
    p.RecSup = todos.at(2).numero;
    p.Assunto = EnvioRecibos::AssuntoPadrao();
    p.Mensagem = EnvioRecibos::MensagemPadrao();
    return p;
  }
  static SmtpAccount conta(quint16 porta) { return contaTeste(porta); }
};

TEST_P(EnvioRecibosTest, EachEmployeeGetsHisSlipAndEveryFailureIsNamed) {
  const QList<Esperado> todos = esperados();
  ASSERT_GE(todos.size(), 8);
  // Slips 1 to 8: 3 has no address, 4 one that is no address, 6 is refused
  // by the server, 8 was reopened (open slips are not sent).
  for (const Esperado &x : todos)
    exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = ? WHERE IdPessoa = (SELECT IdPessoa FROM Recibos "
                        "WHERE IdRecibo = ?)"),
         {QStringLiteral("  func%1@exemplo.pt ").arg(x.numero), x.id});
  auto pessoa = [&](int i) {
    return conn->scalar(QStringLiteral("SELECT IdPessoa FROM Recibos WHERE IdRecibo = ?"), {todos.at(i).id});
  };
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = NULL WHERE IdPessoa = ?"), {pessoa(2)});
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = 'nao e email' WHERE IdPessoa = ?"), {pessoa(3)});
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0 WHERE IdRecibo = ?"), {todos.at(7).id});

  SmtpStandInOptions o;
  o.rejectRecipients << QStringLiteral("<func%1@exemplo.pt>").arg(todos.at(5).numero);
  SmtpStandIn servidor(o);

  EnvioRecibos envio(*conn, contexto);
  EnvioRecibos::Pedido p;
  p.Periodo = 3;
  p.RecInf = todos.first().numero;
  p.RecSup = todos.at(7).numero;
  p.Assunto = EnvioRecibos::AssuntoPadrao();
  p.Mensagem = EnvioRecibos::MensagemPadrao();
  p.Bcc = QStringLiteral("arquivo@exemplo.pt");
  p.Modelo = QStringLiteral("RECIBO");
  ScriptedDialogs avisos;
  avisos.acknowledge();
  const EnvioRecibos::Resultado r =
      envio.Envia(p, conta(servidor.port()), QStringLiteral("Salários <conta@exemplo.pt>"));
  // The refused message is told at once with a stop notice, and the run goes on.
  ASSERT_EQ(avisos.messages().size(), 1);
  EXPECT_EQ(avisos.messages().first().kind, 4);
  EXPECT_EQ(avisos.messages().first().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));

  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.mensagem.contains(QStringLiteral("concluído com sucesso"))) << r.mensagem.toStdString();
  EXPECT_EQ(r.enviados, 4);
  ASSERT_EQ(r.falhas.size(), 1) << r.mensagem.toStdString();
  EXPECT_TRUE(r.falhas.first().startsWith(todos.at(5).nome)) << r.falhas.first().toStdString();
  ASSERT_EQ(r.semEndereco.size(), 2);
  EXPECT_TRUE(r.semEndereco.at(0).startsWith(todos.at(2).nome));
  EXPECT_TRUE(r.semEndereco.at(1).startsWith(todos.at(3).nome));
  for (const QString &n : {todos.at(2).nome, todos.at(3).nome, todos.at(5).nome})
    EXPECT_TRUE(r.mensagem.contains(n)) << n.toStdString();

  // What the server received: the four accepted messages and the refused attempt.
  const auto sessoes = servidor.sessions();
  QList<const SmtpStandIn::Session *> aceites;
  for (const auto &s : sessoes)
    if (!s.data.isEmpty())
      aceites << &s;
  ASSERT_EQ(aceites.size(), 4);
  const int enviados[] = {0, 1, 4, 6};
  for (int k = 0; k < 4; ++k) {
    const Esperado &x = todos.at(enviados[k]);
    SCOPED_TRACE(x.numero);
    const SmtpStandIn::Session &s = *aceites.at(k);
    EXPECT_EQ(s.recipients, QStringList({QStringLiteral("<func%1@exemplo.pt>").arg(x.numero),
                                         QStringLiteral("<arquivo@exemplo.pt>")}));
    EXPECT_FALSE(s.data.contains("arquivo@exemplo.pt")) << "the blind copy stays blind";
    const QString corpo = QString::fromUtf8(parte(s.data, "Content-Type: text/plain"));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Recibo nº %1 do Sr. %2 (Nº ").arg(x.numero).arg(x.nome)))
        << corpo.toStdString();
    EXPECT_TRUE(s.data.contains(EnvioRecibos::NomePdf(x.numero).toLatin1()));
    // The PDF holds the slip: its original only, with its net amount.
    const QString pdf = pasta.filePath(QStringLiteral("recebido.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(parte(s.data, "Content-Disposition: attachment"));
    f.close();
    const QStringList paginasPdf = paginas(pdf);
    ASSERT_EQ(paginasPdf.size(), 1);
    EXPECT_TRUE(paginasPdf.first().contains(x.nome));
    EXPECT_TRUE(paginasPdf.first().contains(QStringLiteral("ORIGINAL")));
    EXPECT_TRUE(paginasPdf.first().contains(euros(x.liquidoFixo)));
  }
}

TEST_P(EnvioRecibosTest, TheTemplateIsKeptAndAServerThatIsNotThereFailsEverySlip) {
  Cls08GetMail m(conn.get());
  EXPECT_FALSE(m.CarregarDefinicoes(QString::fromLatin1(EnvioRecibos::CodigoModelo)));
  EXPECT_FALSE(m.Erro());
  m.setSubject(QStringLiteral("Recibo de ![P:6]"));
  m.setMensagem(QStringLiteral("Olá ![P:2], segue o recibo ![P:4] (![P:5] ![P:6]); NIF ![P:3]; ![p:1]"));
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("ANA"), Relogio::sistema())) << m.MsgErro().toStdString();
  m.setSubject(QStringLiteral("Recibo"));
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("ANA"), Relogio::sistema()));
  Cls08GetMail lido(conn.get());
  ASSERT_TRUE(lido.CarregarDefinicoes(QString::fromLatin1(EnvioRecibos::CodigoModelo)));
  EXPECT_EQ(lido.Subject(), QStringLiteral("Recibo"));
  EXPECT_EQ(JanelaRecibosTest::conta(QStringLiteral("SELECT COUNT(*) FROM CfgMail")), 1);

  EnvioRecibos::Recibo r;
  r.Numero = QStringLiteral("7");
  r.Nome = QStringLiteral("Ana Sá");
  r.NumRecibo = 12;
  r.NumPeriodo = 3;
  r.DescPeriodo = QStringLiteral("MARÇO");
  EXPECT_EQ(EnvioRecibos::Preenche(lido.Mensagem(), r),
            QStringLiteral("Olá Ana Sá, segue o recibo 12 (3 MARÇO); NIF ; ![p:1]"));
  EXPECT_EQ(EnvioRecibos::NomePdf(123), QStringLiteral("REC000123.pdf"));
  EXPECT_EQ(EnvioRecibos::NomePdf(1234567), QStringLiteral("REC1234567.pdf"));

  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = 'todos@exemplo.pt'"));
  const QList<Esperado> todos = esperados();
  EnvioRecibos envio(*conn, contexto);
  EnvioRecibos::Pedido p;
  p.Periodo = 3;
  p.RecSup = todos.at(1).numero;
  p.Mensagem = lido.Mensagem();
  EnvioRecibos::Resultado x;
  {
    // Each message the server does not take gets its stop notice.
    ScriptedDialogs avisos;
    avisos.acknowledge().acknowledge();
    x = envio.Envia(p, conta(SmtpStandIn::closedPort()), QStringLiteral("conta@exemplo.pt"));
    EXPECT_EQ(avisos.pending(), 0);
    EXPECT_EQ(avisos.messages().size(), 2);
  }
  EXPECT_FALSE(x.ok);
  EXPECT_EQ(x.enviados, 0);
  ASSERT_EQ(x.falhas.size(), 2);
  EXPECT_TRUE(x.falhas.at(1).startsWith(todos.at(1).nome));
  EXPECT_FALSE(x.mensagem.contains(QStringLiteral("sucesso")));

  // A model that does not exist: the error dialog names it, and the run stops at once, naming the slip.
  p.Modelo = QStringLiteral("NAOHA");
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("[NAOHA]MODELO DE IMPRESSÃO NÃO REGISTADO"));
  const EnvioRecibos::Resultado y = envio.Envia(p, conta(SmtpStandIn::closedPort()), QString());
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text, QStringLiteral("[NAOHA]MODELO DE IMPRESSÃO NÃO REGISTADO"));
  ASSERT_EQ(y.falhas.size(), 1);
  EXPECT_TRUE(y.falhas.first().contains(QStringLiteral("O modelo [NAOHA] não existe")));
  EXPECT_TRUE(y.mensagem.contains(QStringLiteral("interrompido")));
}

// The road a clerk takes: EEMAIL1 on a slip's card opens the window with that
// slip's limits; the template edited and saved; "Enviar email(s)" sends it
// with the workstation's blind copy and tells the result.
TEST_P(EnvioRecibosTest, TheWindowSendsTheCardsSlipWithTheSavedTemplate) {
  const QList<Esperado> todos = esperados();
  enderecos(todos);
  SmtpStandIn servidor;
  CV2004RotinasBase::definirContaEmail([&servidor] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(servidor.port());
    c.EmailNome = QStringLiteral("conta@exemplo.pt");
    c.EmailLogin = QStringLiteral("conta@exemplo.pt");
    c.EmailSenha = QStringLiteral("s3gredo");
    c.EmailBCC = QStringLiteral("arquivo@exemplo.pt");
    return c;
  });
  const Esperado &x = todos.at(3);
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Envio de mensagens concluído com sucesso."));
  bool correu = false;
  quandoAbrir([&](QWidget *m) {
    auto *w = qobject_cast<frmEnviaRecMail *>(m);
    ASSERT_NE(w, nullptr);
    correu = true;
    EXPECT_EQ(w->TituloJanela(), QStringLiteral("Enviar Recibos do Período 3 - MARÇO"));
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"))->text(), QString::number(x.numero));
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_1"))->text(), QString::number(x.numero));
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("txtBCC"))->text(), QStringLiteral("arquivo@exemplo.pt"));
    for (const char *tecla : {"EMAIL", "SAIR", "HELP"})
      EXPECT_NE(w->findChild<QAction *>(QString::fromLatin1(tecla)), nullptr) << tecla;
    auto *frBCC = w->findChild<QWidget *>(QStringLiteral("frBCC"));
    ASSERT_NE(frBCC, nullptr);
    EXPECT_TRUE(frBCC->isVisible());
    w->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    EXPECT_FALSE(frBCC->isVisible()) << "no blind copy on the message tab";
    auto *assunto = w->findChild<QLineEdit *>(QStringLiteral("EcrSubject"));
    assunto->selectAll();
    QTest::keyClicks(assunto, QStringLiteral("O seu recibo"));
    auto *guardar = w->findChild<QPushButton *>(QStringLiteral("Botao_2"));
    ASSERT_TRUE(guardar->isVisible() && guardar->isEnabled());
    {
      // The template is saved on the session clock's day.
      const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
      const Relogio *antes = Sessao::atual().relogio;
      Sessao::atual().relogio = &relogio;
      QTest::mouseClick(guardar, Qt::LeftButton);
      Sessao::atual().relogio = antes;
    }
    EXPECT_FALSE(guardar->isEnabled());
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloData FROM CfgMail")).toDate(), QDate(2031, 2, 28));
    w->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    auto *lista = w->findChild<QTableWidget *>(QStringLiteral("GridEX1"));
    EXPECT_EQ(lista->rowCount(), 1);
    // Each column's width (twips over 15), tip and alignments.
    const struct {
      int largura;
      const char *dica;
      Qt::Alignment cabecalho, celula;
    } colunas[] = {{850, "Nº do Recibo a enviar", Qt::AlignHCenter, Qt::AlignRight},
                   {2500, "Nome do Funcionário", Qt::AlignLeft, Qt::AlignLeft},
                   {2500, "Email do Funcionário", Qt::AlignLeft, Qt::AlignLeft},
                   {950, "Nº Interno do Funcionário", Qt::AlignHCenter, Qt::AlignRight}};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(lista->columnWidth(k), colunas[k].largura / 15);
      EXPECT_EQ(lista->horizontalHeaderItem(k)->toolTip(), QString::fromUtf8(colunas[k].dica));
      EXPECT_EQ(Qt::Alignment(lista->horizontalHeaderItem(k)->textAlignment()) & Qt::AlignHorizontal_Mask,
                colunas[k].cabecalho);
      if (lista->rowCount() > 0) {
        EXPECT_EQ(Qt::Alignment(lista->item(0, k)->textAlignment()) & Qt::AlignHorizontal_Mask, colunas[k].celula);
      }
    }
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_1")), Qt::LeftButton);
  });
  ImpressaoRecibos::abreEmail(*conn, 3, QStringLiteral("MARÇO"), x.numero);
  CV2004RotinasBase::definirContaEmail(nullptr);
  ASSERT_TRUE(correu);
  EXPECT_EQ(dialogos.pending(), 0);
  const auto sessoes = servidor.sessions();
  ASSERT_EQ(sessoes.size(), 1u);
  EXPECT_EQ(sessoes.front().recipients,
            QStringList({QStringLiteral("<func%1@exemplo.pt>").arg(x.numero), QStringLiteral("<arquivo@exemplo.pt>")}));
  EXPECT_TRUE(sessoes.front().data.contains("O seu recibo"));
  Cls08GetMail lido(conn.get());
  ASSERT_TRUE(lido.CarregarDefinicoes(QString::fromLatin1(EnvioRecibos::CodigoModelo)));
  EXPECT_EQ(lido.Subject(), QStringLiteral("O seu recibo"));
}

// The filter tab as the print filter window has it: each toolbar key's
// picture, the printer box on the system's default printer and on a picked
// model's own, a box's whole text selected while it has the focus; Enter in
// the message body moves on as in every field, typing no line break. A run with
// no mail server configured is not refused up front: each slip is handed to
// the sender, whose failure the clerk is told, and the end is no success.
TEST_P(EnvioRecibosTest, TheFilterTabKeepsThePrintWindowsPrinterPicturesAndFocus) {
  PrinterList::setFixed({QStringLiteral("Laser Sala"), QStringLiteral("Jacto")}, QStringLiteral("Jacto"));
  exec(QStringLiteral("UPDATE Modelos SET ImpressoraModelo = 'LASER SALA' WHERE CodModelo = 'RECCURTO'"));
  QPixmap vermelho(16, 16);
  vermelho.fill(Qt::red);
  const QStringList chaves{QStringLiteral("EMAIL"), QStringLiteral("SAIR"), QStringLiteral("HELP")};
  for (const QString &k : chaves)
    CV2004RotinasBase::ListaImgGlobal().insert(k, QIcon(vermelho));
  CV2004RotinasBase::definirContaEmail([] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailNome = QStringLiteral("conta@exemplo.pt");
    return c;
  });
  const auto repoe = qScopeGuard([&] {
    for (const QString &k : chaves)
      CV2004RotinasBase::ListaImgGlobal().remove(k);
    CV2004RotinasBase::definirContaEmail(nullptr);
    PrinterList::reset();
  });
  const QList<Esperado> todos = esperados();
  enderecos(todos);
  const Esperado &x = todos.at(3);
  ScriptedDialogs dialogos;
  dialogos.acknowledge().acknowledge();
  bool correu = false;
  quandoAbrir([&](QWidget *m) {
    auto *w = qobject_cast<frmEnviaRecMail *>(m);
    ASSERT_NE(w, nullptr);
    correu = true;
    // The window closes whatever fails here.
    const auto fecha = qScopeGuard([w] { w->reject(); });
    for (const QString &k : chaves) {
      auto *a = w->findChild<QAction *>(k);
      ASSERT_NE(a, nullptr) << k.toStdString();
      EXPECT_FALSE(a->icon().isNull()) << k.toStdString();
    }
    auto *impressoras = w->findChild<QComboBox *>(QStringLiteral("ListPrinters"));
    ASSERT_NE(impressoras, nullptr);
    EXPECT_EQ(impressoras->count(), 2);
    EXPECT_EQ(impressoras->currentText(), QStringLiteral("Jacto"));
    auto *modelos = w->findChild<QComboBox *>(QStringLiteral("EcrComboMod"));
    const int curto = modelos->findData(QStringLiteral("RECCURTO"));
    ASSERT_GE(curto, 0);
    modelos->setCurrentIndex(curto);
    emit modelos->activated(curto);
    EXPECT_EQ(impressoras->currentText(), QStringLiteral("Laser Sala"));
    auto *nome = w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_4"));
    ASSERT_FALSE(nome->text().isEmpty());
    // A box only takes the focus, and its text the selection, in the active window.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    nome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(nome->selectedText(), nome->text());
    w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_5"))->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(nome->hasSelectedText());
    auto *pastas = w->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    pastas->setCurrentIndex(1);
    auto *corpo = w->findChild<QPlainTextEdit *>(QStringLiteral("EcrMsg"));
    ASSERT_NE(corpo, nullptr);
    const QString texto = corpo->toPlainText();
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
      SCOPED_TRACE(int(m));
      corpo->setFocus();
      corpo->moveCursor(QTextCursor::End);
      QTest::keyClick(corpo, Qt::Key_Return, m);
      QApplication::processEvents();
      EXPECT_FALSE(corpo->hasFocus()) << "Enter moves on from the body";
      EXPECT_EQ(corpo->toPlainText(), texto);
    }
    pastas->setCurrentIndex(0);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_1")), Qt::LeftButton);
  });
  ImpressaoRecibos::abreEmail(*conn, 3, QStringLiteral("MARÇO"), x.numero);
  ASSERT_TRUE(correu);
  EXPECT_EQ(dialogos.pending(), 0);
  const auto avisos = dialogos.messages();
  ASSERT_EQ(avisos.size(), 2);
  EXPECT_TRUE(avisos.at(0).text.contains(QStringLiteral("O servidor de email (SMTP) não está configurado.")))
      << avisos.at(0).text.toStdString();
  EXPECT_FALSE(avisos.at(1).text.contains(QStringLiteral("sucesso"))) << avisos.at(1).text.toStdString();
  EXPECT_EQ(avisos.at(1).kind, 4) << "a run that failed ends on a stop";
}

// Employees without a valid address are told in the run's closing notice
// and nowhere else: no question follows it and no list of them opens.
TEST_P(EnvioRecibosTest, TheWindowTellsTheEmployeesWithoutAnAddressInItsNoticeOnly) {
  const QList<Esperado> todos = esperados();
  ASSERT_GT(todos.size(), EnvioRecibos::NomesNoAviso + 1);
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = NULL"));
  SmtpStandIn servidor;
  CV2004RotinasBase::definirContaEmail([&servidor] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(servidor.port());
    c.EmailNome = QStringLiteral("conta@exemplo.pt");
    return c;
  });
  const auto repoe = qScopeGuard([] { CV2004RotinasBase::definirContaEmail(nullptr); });
  ScriptedDialogs dialogos;
  dialogos.acknowledge();
  bool correu = false;
  quandoAbrir([&](QWidget *m) {
    auto *w = qobject_cast<frmEnviaRecMail *>(m);
    ASSERT_NE(w, nullptr);
    correu = true;
    const auto fecha = qScopeGuard([w] { w->reject(); });
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
  });
  ImpressaoRecibos::abreEmail(*conn, 3, QStringLiteral("MARÇO"), 0);
  ASSERT_TRUE(correu);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  // Nothing to send is an information, not a stop.
  EXPECT_TRUE(dialogos.messages().first().text.startsWith(
      QStringLiteral("Não existem recibos para envio por email nos limites indicados.")));
  EXPECT_EQ(dialogos.messages().first().kind, 1);
  EXPECT_TRUE(dialogos.messages().first().text.contains(QString::number(todos.size())))
      << dialogos.messages().first().text.toStdString();
  for (QWidget *t : QApplication::topLevelWidgets())
    EXPECT_NE(t->objectName(), QStringLiteral("frmSemEndereco"));
  EXPECT_TRUE(servidor.sessions().empty());
}

// A slip whose period has no row in Periodo is listed on " Lista de Recibos"
// with the others within the limits, but the run does not send it.
TEST_P(EnvioRecibosTest, ASlipOfAnUnregisteredPeriodIsListedButNotSent) {
  const QList<Esperado> todos = esperados();
  enderecos(todos);
  const Esperado &x = todos.at(3), &y = todos.at(4);
  exec(QStringLiteral("UPDATE Recibos SET NumPeriodo = 40 WHERE IdRecibo = ?"), {y.id});
  ASSERT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Periodo WHERE NumPeriodo = 40")).toInt(), 0);
  SmtpStandIn servidor;
  CV2004RotinasBase::definirContaEmail([&servidor] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(servidor.port());
    c.EmailNome = QStringLiteral("conta@exemplo.pt");
    c.EmailLogin = QStringLiteral("conta@exemplo.pt");
    c.EmailSenha = QStringLiteral("s3gredo");
    return c;
  });
  const auto repoe = qScopeGuard([] { CV2004RotinasBase::definirContaEmail(nullptr); });
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Envio de mensagens concluído com sucesso."));
  bool correu = false;
  quandoAbrir([&](QWidget *m) {
    auto *w = qobject_cast<frmEnviaRecMail *>(m);
    ASSERT_NE(w, nullptr);
    correu = true;
    const auto fecha = qScopeGuard([w] { w->reject(); });
    w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"))->setText(QString::number(x.numero));
    w->findChild<QLineEdit *>(QStringLiteral("EcrTxt_1"))->setText(QString::number(y.numero));
    w->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    auto *lista = w->findChild<QTableWidget *>(QStringLiteral("GridEX1"));
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(0, 0)->text(), QString::number(x.numero));
    EXPECT_EQ(lista->item(1, 0)->text(), QString::number(y.numero));
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
  });
  ImpressaoRecibos::abreEmail(*conn, 0, QStringLiteral("ANO DE 2030"), 0);
  ASSERT_TRUE(correu);
  EXPECT_EQ(dialogos.pending(), 0);
  const auto sessoes = servidor.sessions();
  ASSERT_EQ(sessoes.size(), 1u);
  EXPECT_EQ(sessoes.front().recipients, QStringList{QStringLiteral("<func%1@exemplo.pt>").arg(x.numero)});
}

// A server that stalls after the message, holding the line with a byte now
// and then: each message takes no longer than the time-out, the user is asked
// once, after the first time-out, whether to go on, and the run stops or goes
// on as told, naming what was not sent and what was never tried.
TEST_P(EnvioRecibosTest, AStalledServerIsAskedAboutOnceAndTheRunStopsOrGoesOnAsTold) {
  const QList<Esperado> todos = esperados();
  ASSERT_GE(todos.size(), 3);
  enderecos(todos);
  SmtpStandIn servidor(parado());
  SmtpAccount a = conta(servidor.port());
  a.timeoutSeconds = 1;
  const EnvioRecibos::Pedido p = tresPrimeiros(todos);
  for (const bool continua : {false, true}) {
    SCOPED_TRACE(continua);
    QStringList perguntas;
    QList<int> vistos;
    EnvioRecibos::Acompanhamento ac;
    ac.progresso = [&vistos](int atual, int total, const QString &) {
      EXPECT_EQ(total, 3);
      vistos << atual;
    };
    ac.continuaAposTempo = [&](const QString &motivo) {
      perguntas << motivo;
      return continua;
    };
    EnvioRecibos envio(*conn, contexto);
    const EnvioRecibos::Resultado r = envio.Envia(p, a, QStringLiteral("conta@exemplo.pt"), ac);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.enviados, 0);
    ASSERT_EQ(perguntas.size(), 1) << "asked after the first time-out only";
    EXPECT_TRUE(perguntas.first().contains(QStringLiteral("não respondeu a tempo"))) << perguntas.first().toStdString();
    EXPECT_EQ(r.falhas.size(), continua ? 3 : 1) << r.mensagem.toStdString();
    EXPECT_EQ(r.porEnviar.size(), continua ? 0 : 2);
    EXPECT_EQ(vistos, continua ? QList<int>({1, 2, 3}) : QList<int>({1}));
    EXPECT_TRUE(r.mensagem.startsWith(continua ? QStringLiteral("Envio de mensagens concluído com falhas.")
                                               : QStringLiteral("Envio de mensagens interrompido.")))
        << r.mensagem.toStdString();
    if (!continua) {
      EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Por enviar: 2"))) << r.mensagem.toStdString();
      EXPECT_TRUE(r.mensagem.contains(todos.at(2).nome)) << r.mensagem.toStdString();
    }
  }
}

// The window shows which slip goes out and stops at its "Cancelar" while the
// server stalls: the clerk is not held for the time-out of every slip.
TEST_P(EnvioRecibosTest, TheWindowShowsTheRunAndItsCancelStopsAStalledServer) {
  const QList<Esperado> todos = esperados();
  enderecos(todos);
  SmtpStandIn servidor(parado());
  CV2004RotinasBase::definirContaEmail([&servidor] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(servidor.port());
    c.EmailNome = c.EmailLogin = QStringLiteral("conta@exemplo.pt");
    c.EmailSenha = QStringLiteral("s3gredo");
    return c;
  });
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Envio de mensagens cancelado."));
  QString rotulo;
  bool correu = false;
  quandoAbrir([&](QWidget *m) {
    auto *w = qobject_cast<frmEnviaRecMail *>(m);
    ASSERT_NE(w, nullptr);
    correu = true;
    // The clerk watches the progress and presses "Cancelar" once the first
    // message is with the stalled server.
    QTimer olho;
    QObject::connect(&olho, &QTimer::timeout, [&] {
      auto *progresso = w->findChild<QProgressDialog *>(QStringLiteral("ProgressoEnvio"));
      if (!progresso || servidor.sessions().empty() || servidor.sessions().front().data.isEmpty())
        return;
      rotulo = progresso->labelText();
      for (QPushButton *b : progresso->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Cancelar"))
          QTest::mouseClick(b, Qt::LeftButton);
    });
    olho.start(50);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_0")), Qt::LeftButton);
    olho.stop();
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Botao_1")), Qt::LeftButton);
  });
  ImpressaoRecibos::abreEmail(*conn, 3, QStringLiteral("MARÇO"), 0);
  CV2004RotinasBase::definirContaEmail(nullptr);
  ASSERT_TRUE(correu);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(servidor.sessions().size(), 1u) << "no slip after the cancel";
  EXPECT_TRUE(rotulo.startsWith(QStringLiteral("A enviar 1 de %1: %2").arg(todos.size()).arg(todos.first().nome)))
      << rotulo.toStdString();
}

// A cancel stops the run at once, even while the server is silent.
TEST_P(EnvioRecibosTest, ACancelStopsTheRunWhileTheServerStalls) {
  const QList<Esperado> todos = esperados();
  ASSERT_GE(todos.size(), 3);
  enderecos(todos);
  SmtpStandIn servidor(parado());
  const EnvioRecibos::Pedido p = tresPrimeiros(todos);
  EnvioRecibos::Acompanhamento ac;
  // The user presses "Cancelar" once the first message is with the stalled server.
  ac.cancelado = [&servidor] {
    for (const auto &s : servidor.sessions())
      if (!s.data.isEmpty())
        return true;
    return false;
  };
  EnvioRecibos envio(*conn, contexto);
  const EnvioRecibos::Resultado r = envio.Envia(p, conta(servidor.port()), QStringLiteral("conta@exemplo.pt"), ac);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.falhas.size(), 1);
  EXPECT_TRUE(r.falhas.first().endsWith(SmtpSender::cancelledMessage())) << r.falhas.first().toStdString();
  EXPECT_EQ(r.porEnviar.size(), 2);
  EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Envio de mensagens cancelado."))) << r.mensagem.toStdString();
  EXPECT_EQ(servidor.sessions().size(), 1u);
}

// A run killed after its fourth message and started again: no send is recorded,
// so the restart sends all ten, the first four a second time.
TEST_P(EnvioRecibosTest, ARunStoppedHalfWaySendsEverySlipAgainOnRestart) {
  const QList<Esperado> todos = esperados();
  ASSERT_GE(todos.size(), 10);
  enderecos(todos);
  SmtpStandIn servidor;
  EnvioRecibos::Pedido p = tresPrimeiros(todos);
  p.RecSup = todos.at(9).numero;
  struct Morte {};
  EnvioRecibos::Acompanhamento mata;
  // The process dies as the fifth slip is about to go: what was sent is all it leaves.
  mata.progresso = [](int atual, int, const QString &) {
    if (atual == 5)
      throw Morte{};
  };
  {
    EnvioRecibos envio(*conn, contexto);
    EXPECT_THROW(envio.Envia(p, conta(servidor.port()), QStringLiteral("conta@exemplo.pt"), mata), Morte);
  }
  ASSERT_EQ(servidor.sessions().size(), 4u);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentoSign")).toInt(), 0);

  EnvioRecibos envio(*conn, contexto);
  const EnvioRecibos::Resultado r = envio.Envia(p, conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.enviados, 10);
  EXPECT_EQ(r.mensagem, QStringLiteral("Envio de mensagens concluído com sucesso.\nMensagens enviadas: 10."));
  QStringList recebidos;
  for (const auto &s : servidor.sessions())
    recebidos << s.recipients;
  ASSERT_EQ(recebidos.size(), 14);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(recebidos.count(QStringLiteral("<func%1@exemplo.pt>").arg(todos.at(i).numero)), i < 4 ? 2 : 1) << i;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentoSign")).toInt(), 0);

  // A third run sends them all once more.
  const EnvioRecibos::Resultado outra = envio.Envia(p, conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  EXPECT_EQ(outra.enviados, 10);
  EXPECT_EQ(servidor.sessions().size(), 24u);
}

// The same run as a program of its own, killed for good (SIGKILL) as its
// fifth slip is about to go, then started again: the killed process leaves no
// record, and the second run sends all ten.
TEST_P(EnvioRecibosTest, AProgramKilledAfterItsFourthMessageSendsAllTenOnItsRestart) {
  const QList<Esperado> todos = esperados();
  ASSERT_GE(todos.size(), 10);
  enderecos(todos);
  SmtpStandIn servidor;
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child runs its one test whichever shard of the suite this process runs.
    for (const QString &nome : env.keys())
      if (nome.startsWith(QLatin1String("GTEST_")))
        env.remove(nome);
    env.insert(QStringLiteral("QV_ENVIO_CONEXAO"), conexao);
    env.insert(QStringLiteral("QV_ENVIO_PORTA"), QString::number(servidor.port()));
    env.insert(QStringLiteral("QV_ENVIO_RECIBOS"),
               QStringLiteral("%1 %2").arg(todos.at(0).numero).arg(todos.at(9).numero));
    env.insert(QStringLiteral("QV_ENVIO_PASTA"), pasta.path());
    QProcess filho;
    filho.setProcessEnvironment(env);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=EnvioRecibosPrograma.DISABLED_Envia")});
    ASSERT_TRUE(filho.waitForStarted(30000));
    QByteArray saida;
    QElapsedTimer t;
    t.start();
    while (!saida.contains("ENVIO QUINTO") && filho.state() != QProcess::NotRunning && t.elapsed() < 180000) {
      filho.waitForReadyRead(200);
      saida += filho.readAllStandardOutput();
    }
    const bool chegou = saida.contains("ENVIO QUINTO");
    ::kill(pid_t(filho.processId()), SIGKILL);
    filho.waitForFinished(30000);
    saida += filho.readAllStandardOutput() + filho.readAllStandardError();
    ASSERT_TRUE(chegou) << saida.toStdString();
    EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit) << "killed, not ended";
  }
  ASSERT_EQ(servidor.sessions().size(), 4u);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentoSign")).toInt(), 0);

  EnvioRecibos::Pedido p = tresPrimeiros(todos);
  p.RecSup = todos.at(9).numero;
  EnvioRecibos envio(*conn, contexto);
  envio.setPastaBase(pasta.path());
  const EnvioRecibos::Resultado r = envio.Envia(p, conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.enviados, 10);
  QStringList recebidos;
  for (const auto &s : servidor.sessions())
    recebidos << s.recipients;
  ASSERT_EQ(recebidos.size(), 14);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(recebidos.count(QStringLiteral("<func%1@exemplo.pt>").arg(todos.at(i).numero)), i < 4 ? 2 : 1) << i;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentoSign")).toInt(), 0);
}

// The closing notice of a company where few have an address: the count and
// the first few names, the whole list kept for the window to print.
TEST_P(EnvioRecibosTest, TheNoticeCountsTheEmployeesWithoutAnAddressAndNamesTheFirstFew) {
  const QList<Esperado> todos = esperados();
  ASSERT_GT(todos.size(), EnvioRecibos::NomesNoAviso + 1);
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = NULL"));
  SmtpStandIn servidor;
  EnvioRecibos::Pedido p;
  p.Periodo = 3;
  EnvioRecibos envio(*conn, contexto);
  const EnvioRecibos::Resultado r = envio.Envia(p, conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  const int n = int(todos.size());
  EXPECT_EQ(r.semEndereco.size(), n);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Sem endereço de email válido: %1\n").arg(n)))
      << r.mensagem.toStdString();
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(r.mensagem.contains(r.semEndereco.at(i) + QLatin1Char('\n')), i < EnvioRecibos::NomesNoAviso) << i;
  EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("... e mais %1.").arg(n - EnvioRecibos::NomesNoAviso)))
      << r.mensagem.toStdString();
  EXPECT_TRUE(servidor.sessions().empty());
}

// The folder a killed run left behind (its process gone) is removed by the
// next run; a run still going keeps its own; a run that ends leaves none.
TEST_P(EnvioRecibosTest, TheNextRunClearsWhatAKilledRunLeftBehind) {
  QProcess acabado;
  acabado.start(QStringLiteral("true"), QStringList());
  ASSERT_TRUE(acabado.waitForStarted());
  const qint64 morto = acabado.processId();
  ASSERT_TRUE(acabado.waitForFinished());
  QDir base(pasta.path());
  const QString prefixo = PastaEnvio::Prefixo(EnvioRecibos::TipoPasta());
  const QString deixada = prefixo + QString::number(morto) + QStringLiteral("-aB12cD");
  const QString viva = prefixo + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-xY34zW");
  for (const QString &d : {deixada, viva}) {
    ASSERT_TRUE(base.mkpath(d));
    QFile f(base.filePath(d + QStringLiteral("/REC000041.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 meio escrito");
  }
  const Esperado x = esperados().first();
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = 'func@exemplo.pt' WHERE IdPessoa = (SELECT IdPessoa FROM "
                      "Recibos WHERE IdRecibo = ?)"),
       {x.id});
  SmtpStandIn servidor;
  EnvioRecibos::Pedido p;
  p.Periodo = 3;
  p.RecInf = p.RecSup = x.numero;
  p.Mensagem = EnvioRecibos::MensagemPadrao();
  EnvioRecibos envio(*conn, contexto);
  envio.setPastaBase(pasta.path());
  const EnvioRecibos::Resultado r = envio.Envia(p, conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_FALSE(base.exists(deixada)) << "the killed run's folder is gone";
  EXPECT_TRUE(base.exists(viva)) << "a running one's is kept";
  EXPECT_EQ(base.entryList({prefixo + QLatin1Char('*')}, QDir::Dirs), QStringList{viva}) << "the run left none";
}

// Printing, previewing and mailing slips take the pay slips' right, checked
// where the work runs: a user without it gets the message and nothing else.
TEST_P(EnvioRecibosTest, PrintingAndMailingSlipsTakeThePaySlipsRight) {
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = 'func@exemplo.pt'"));
  ContextoRecibos semDireito = contexto;
  semDireito.Utilizador.direitos = [](int n) { return n != DireitoRecibos::Numero; };
  const QString texto = QStringLiteral("Não tem permissão para utilizar esta opção.");
  clsImpRec job(*conn, semDireito);
  job.Pedido().Periodo = 3;
  EXPECT_EQ(job.Relatorio(QString()), nullptr);
  EXPECT_EQ(job.Mensagem(), texto);
  const QString pdf = pasta.filePath(QStringLiteral("recibos.pdf"));
  EXPECT_FALSE(job.GravaPdf(QString(), pdf));
  EXPECT_FALSE(QFile::exists(pdf));
  SmtpStandIn servidor;
  EnvioRecibos::Pedido p;
  p.Periodo = 3;
  EnvioRecibos envio(*conn, semDireito);
  const EnvioRecibos::Resultado r = envio.Envia(p, conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.mensagem, texto);
  EXPECT_TRUE(servidor.sessions().empty());
  // The same job with the right prints.
  clsImpRec comDireito(*conn, contexto);
  comDireito.Pedido().Periodo = 3;
  EXPECT_TRUE(comDireito.GravaPdf(QString(), pdf)) << comDireito.Mensagem().toStdString();
}

// The e-mailing of slips as a program of its own, started by the test above
// on the test's database: it sends the slips of its range to the stand-in
// whose port it is given and, as the fifth is about to go, says ENVIO QUINTO
// and waits for good (the test kills it).
TEST(EnvioRecibosPrograma, DISABLED_Envia) {
  const QString conexao = qEnvironmentVariable("QV_ENVIO_CONEXAO");
  if (conexao.isEmpty())
    GTEST_SKIP() << "só corre lançado pelo teste do envio interrompido";
  const QStringList recibos = qEnvironmentVariable("QV_ENVIO_RECIBOS").split(QLatin1Char(' '));
  ASSERT_EQ(recibos.size(), 2);
  PayrollSchema::registerSchema();
  ModelosRecibo::registerSchema();
  MailSchema::registerSchema();
  ClassificacoesSchema::registerSchema();
  QString erro;
  auto cn = DbConnection::open(conexao, {}, &erro);
  ASSERT_TRUE(cn) << erro.toStdString();
  PayrollContext ctx;
  EmpresaTeste::contexto(ctx, *cn, conexao);
  Sessao sessao;
  sessao.Configuracao = &ctx.Configuracao;
  sessao.LigacaoAno = conexao;
  sessao.CodUtilizador = QStringLiteral("ANA");
  sessao.DataTrabalho = QDate(2026, 3, 20);
  Sessao::definir(&sessao);
  ContextoRecibos contexto;
  contexto.Empresa = QStringLiteral("Oficinas Reunidas do Norte, Lda");
  contexto.ModeloRecibo = QStringLiteral("RECIBO");
  contexto.Utilizador.direitos = [](int n) { return n == DireitoRecibos::Numero; };
  EnvioRecibos::Pedido p;
  p.Periodo = 3;
  p.RecInf = recibos.at(0).toInt();
  p.RecSup = recibos.at(1).toInt();
  p.Assunto = EnvioRecibos::AssuntoPadrao();
  p.Mensagem = EnvioRecibos::MensagemPadrao();
  EnvioRecibos::Acompanhamento espera;
  espera.progresso = [](int atual, int, const QString &) {
    if (atual < 5)
      return;
    std::printf("ENVIO QUINTO\n");
    std::fflush(stdout);
    for (;;)
      QThread::sleep(1);
  };
  EnvioRecibos envio(*cn, contexto);
  envio.setPastaBase(qEnvironmentVariable("QV_ENVIO_PASTA"));
  const quint16 porta = quint16(qEnvironmentVariableIntValue("QV_ENVIO_PORTA"));
  envio.Envia(p, contaTeste(porta), QStringLiteral("conta@exemplo.pt"), espera);
  Sessao::definir(nullptr);
  ADD_FAILURE() << "the run went past its fifth slip";
}

QV_INSTANTIATE_DB_TEST(EnvioRecibosTest);

} // namespace
