// E-mailing a processed month's slips on both engines to an SMTP stand-in on
// 127.0.0.1: each employee with an address gets one message from the template
// with his slip as a PDF (read back with pdftotext), the blind copy stays
// blind, open slips are not sent, and an employee without an address, one
// whose address is not an address and one the server refuses are reported by
// name, never as a success.
#include "payslips/EnvioRecibos.h"
#include "ImpressaoFixture.h"
#include "core/RotinasFicheiros.h"
#include "mail/Cls08GetMail.h"
#include "payslips/ImpressaoRecibos.h"
#include "payslips/frmEnviaRecMail.h"
#include "platform/sys/tests/SmtpStandIn.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

class EnvioRecibosTest : public ImpressaoTest {
protected:
  // The decoded part that follows `marca` in a received message.
  static QByteArray parte(const QByteArray &data, const QByteArray &marca) {
    const qsizetype at = data.indexOf(marca);
    if (at < 0)
      return {};
    const qsizetype inicio = data.indexOf("\r\n\r\n", at) + 4;
    const qsizetype fim = data.indexOf("\r\n--", inicio);
    return QByteArray::fromBase64(data.mid(inicio, fim - inicio).replace("\r\n", ""));
  }
  SmtpAccount conta(quint16 porta) {
    SmtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = porta;
    a.user = QStringLiteral("conta@exemplo.pt");
    a.password = QStringLiteral("s3gredo");
    a.timeoutSeconds = 10;
    return a;
  }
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
  const EnvioRecibos::Resultado r =
      envio.Envia(p, conta(servidor.port()), QStringLiteral("Salários <conta@exemplo.pt>"));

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
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("ANA"))) << m.MsgErro().toStdString();
  m.setSubject(QStringLiteral("Recibo"));
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("ANA")));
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
  const EnvioRecibos::Resultado x =
      envio.Envia(p, conta(SmtpStandIn::closedPort()), QStringLiteral("conta@exemplo.pt"));
  EXPECT_FALSE(x.ok);
  EXPECT_EQ(x.enviados, 0);
  ASSERT_EQ(x.falhas.size(), 2);
  EXPECT_TRUE(x.falhas.at(1).startsWith(todos.at(1).nome));
  EXPECT_FALSE(x.mensagem.contains(QStringLiteral("sucesso")));

  // A model that does not exist stops the run at once, naming the slip.
  p.Modelo = QStringLiteral("NAOHA");
  const EnvioRecibos::Resultado y = envio.Envia(p, conta(SmtpStandIn::closedPort()), QString());
  ASSERT_EQ(y.falhas.size(), 1);
  EXPECT_TRUE(y.falhas.first().contains(QStringLiteral("O modelo [NAOHA] não existe")));
  EXPECT_TRUE(y.mensagem.contains(QStringLiteral("interrompido")));
}

// The road a clerk takes: EEMAIL1 on a slip's card opens the window with that
// slip's limits; the template edited and saved; "Enviar email(s)" sends it
// with the workstation's blind copy and tells the result.
TEST_P(EnvioRecibosTest, TheWindowSendsTheCardsSlipWithTheSavedTemplate) {
  const QList<Esperado> todos = esperados();
  for (const Esperado &x : todos)
    exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = ? WHERE IdPessoa = (SELECT IdPessoa FROM Recibos "
                        "WHERE IdRecibo = ?)"),
         {QStringLiteral("func%1@exemplo.pt").arg(x.numero), x.id});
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
    w->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    auto *assunto = w->findChild<QLineEdit *>(QStringLiteral("EcrSubject"));
    assunto->selectAll();
    QTest::keyClicks(assunto, QStringLiteral("O seu recibo"));
    auto *guardar = w->findChild<QPushButton *>(QStringLiteral("Botao_2"));
    ASSERT_TRUE(guardar->isVisible() && guardar->isEnabled());
    QTest::mouseClick(guardar, Qt::LeftButton);
    EXPECT_FALSE(guardar->isEnabled());
    w->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    EXPECT_EQ(w->findChild<QTableWidget *>(QStringLiteral("GridEX1"))->rowCount(), 1);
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

QV_INSTANTIATE_DB_TEST(EnvioRecibosTest);

} // namespace
