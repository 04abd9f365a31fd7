#include "platform/sys/SmtpSender.h"
#include "SmtpStandIn.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

SmtpAccount account(quint16 port, const QString &password = "s3gredo") {
  SmtpAccount a;
  a.host = "127.0.0.1";
  a.port = port;
  a.user = "conta@exemplo.pt";
  a.password = password;
  a.timeoutSeconds = 10;
  return a;
}

SmtpStandInOptions offering(const QByteArray &mechanisms) {
  SmtpStandInOptions o;
  o.mechanisms = mechanisms;
  return o;
}

SmtpMessage message() {
  SmtpMessage m;
  m.from = "Salários <conta@exemplo.pt>";
  m.to = "ana@exemplo.pt; Rui Sá <rui@exemplo.pt>";
  m.subject = "Recibo de Março";
  m.body = "Segue o recibo.\n.\nCumprimentos";
  return m;
}

// The header block of a received message, folded lines joined.
QString header(const QByteArray &data, const QByteArray &name) {
  const int end = data.indexOf("\r\n\r\n");
  QByteArray head = data.left(end);
  head.replace("\r\n ", " ");
  for (const QByteArray &l : head.split('\n'))
    if (l.toLower().startsWith(name.toLower() + ":"))
      return QString::fromUtf8(l.mid(name.size() + 1).trimmed());
  return QString();
}

QString decodeWords(const QString &h) {
  QString out;
  static const QRegularExpression re(R"(=\?UTF-8\?B\?([^?]*)\?=)");
  auto it = re.globalMatch(h);
  while (it.hasNext())
    out += QString::fromUtf8(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
  return out.isEmpty() ? h : out;
}

TEST(SmtpSenderTest, SendsHeadersBodyAndAttachmentWithAuthPlain) {
  SmtpStandIn server(offering("PLAIN"));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("Recibo março.pdf");
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray pdfBytes = QByteArray("%PDF-1.4\n") + QByteArray(3000, '\xAB');
  f.write(pdfBytes);
  f.close();

  SmtpMessage m = message();
  m.cc = "chefe@exemplo.pt";
  m.bcc = "arquivo@exemplo.pt";
  m.attachments = {pdf};
  SmtpSender s(account(server.port()));
  ASSERT_TRUE(s.send(m)) << s.error().toStdString();

  const auto sessions = server.sessions();
  ASSERT_EQ(sessions.size(), 1u);
  const auto &x = sessions[0];
  EXPECT_EQ(x.authMechanism, "PLAIN");
  EXPECT_TRUE(x.authenticated);
  EXPECT_EQ(x.authPassword, "s3gredo");
  EXPECT_EQ(x.mailFrom, "<conta@exemplo.pt>");
  EXPECT_EQ(x.recipients,
            (QStringList{"<ana@exemplo.pt>", "<rui@exemplo.pt>", "<chefe@exemplo.pt>", "<arquivo@exemplo.pt>"}));
  EXPECT_TRUE(x.quit);

  EXPECT_EQ(decodeWords(header(x.data, "Subject")), "Recibo de Março");
  EXPECT_EQ(header(x.data, "To"), "ana@exemplo.pt, =?UTF-8?B?" +
                                      QString::fromLatin1(QStringLiteral("Rui Sá").toUtf8().toBase64()) +
                                      "?= <rui@exemplo.pt>");
  EXPECT_EQ(header(x.data, "Cc"), "chefe@exemplo.pt");
  EXPECT_TRUE(header(x.data, "Bcc").isEmpty());
  EXPECT_FALSE(x.data.contains("arquivo@exemplo.pt")); // blind copy stays blind
  EXPECT_TRUE(header(x.data, "From").endsWith("<conta@exemplo.pt>"));
  EXPECT_TRUE(header(x.data, "Content-Type").startsWith("multipart/mixed"));

  // Body and attachment, decoded from their parts.
  const QByteArray bodyB64 = QByteArray("Segue o recibo.\r\n.\r\nCumprimentos").toBase64();
  EXPECT_TRUE(x.data.contains("Content-Type: text/plain; charset=UTF-8"));
  EXPECT_TRUE(x.data.contains(bodyB64.left(60)));
  EXPECT_TRUE(x.data.contains("Content-Type: application/pdf"));
  EXPECT_TRUE(x.data.contains("filename*=UTF-8''Recibo%20mar%C3%A7o.pdf"));
  const int start = x.data.indexOf("\r\n\r\n", x.data.indexOf("Content-Disposition: attachment")) + 4;
  const int end = x.data.indexOf("--", start);
  EXPECT_EQ(QByteArray::fromBase64(x.data.mid(start, end - start).replace("\r\n", "")), pdfBytes);

  // The password is nowhere but in the authentication exchange.
  for (const QByteArray &c : x.commands)
    EXPECT_FALSE(c.contains("s3gredo"));
  EXPECT_FALSE(s.error().contains("s3gredo"));
}

TEST(SmtpSenderTest, AuthLoginAndHtmlWithoutAttachment) {
  SmtpStandIn server(offering("LOGIN"));
  SmtpMessage m = message();
  m.html = true;
  m.body = "<p>Olá</p>";
  SmtpSender s(account(server.port()));
  ASSERT_TRUE(s.send(m)) << s.error().toStdString();
  const auto x = server.sessions().at(0);
  EXPECT_EQ(x.authMechanism, "LOGIN");
  EXPECT_EQ(x.authUser, "conta@exemplo.pt");
  EXPECT_TRUE(x.authenticated);
  // One part, the text, inside the multipart body libcurl writes.
  EXPECT_TRUE(header(x.data, "Content-Type").startsWith("multipart/mixed"));
  EXPECT_EQ(x.data.count("Content-Transfer-Encoding: base64"), 1);
  const int start = x.data.indexOf("\r\n\r\n", x.data.indexOf("Content-Type: text/html; charset=UTF-8")) + 4;
  const int end = x.data.indexOf("\r\n--", start);
  ASSERT_GT(start, 4);
  EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(x.data.mid(start, end - start).replace("\r\n", ""))),
            "<p>Olá</p>");
  EXPECT_FALSE(x.data.contains("Content-Disposition")) << "the text is no attachment";
}

TEST(SmtpSenderTest, FailuresGivePortugueseMessages) {
  {
    SmtpStandIn server(offering("PLAIN"));
    SmtpSender s(account(server.port(), "errada"));
    EXPECT_FALSE(s.send(message()));
    EXPECT_EQ(s.error(), "O servidor de email recusou o utilizador ou a palavra-passe.");
    EXPECT_FALSE(s.error().contains("errada"));
  }
  {
    SmtpSender s(account(SmtpStandIn::closedPort()));
    EXPECT_FALSE(s.send(message()));
    EXPECT_TRUE(s.error().startsWith("Não foi possível ligar ao servidor de email 127.0.0.1"))
        << s.error().toStdString();
  }
  {
    SmtpStandInOptions o;
    o.rejectRecipients = {"<rui@exemplo.pt>"};
    SmtpStandIn server(o);
    SmtpSender s(account(server.port()));
    EXPECT_FALSE(s.send(message()));
    EXPECT_TRUE(s.error().contains("recusou")) << s.error().toStdString();
  }
  {
    // A secure connection was asked for and the server cannot give it: the
    // password must not go out in the clear.
    SmtpStandIn server;
    SmtpAccount a = account(server.port());
    a.security = SmtpAccount::Security::StartTls;
    SmtpSender s(a);
    EXPECT_FALSE(s.send(message()));
    EXPECT_TRUE(s.error().contains("STARTTLS")) << s.error().toStdString();
    for (const auto &x : server.sessions())
      EXPECT_TRUE(x.authMechanism.isEmpty());
  }
}

// A server that keeps the line alive with a byte now and then but never
// finishes: the time-out bounds the whole exchange, and a cancel stops it
// before that.
TEST(SmtpSenderTest, AStalledServerHoldsTheSenderNoLongerThanItsTimeOutOrACancel) {
  SmtpStandInOptions o;
  o.trickleSeconds = 8;
  {
    SmtpStandIn server(o);
    SmtpAccount a = account(server.port());
    a.timeoutSeconds = 1;
    SmtpSender s(a);
    EXPECT_FALSE(s.send(message()));
    EXPECT_TRUE(s.timedOut());
    // Done before the stalled server ever answered: no wait for its goodbye either.
    ASSERT_EQ(server.sessions().size(), 1u);
    EXPECT_FALSE(server.sessions().front().dataAnswered);
    EXPECT_FALSE(s.cancelled());
    EXPECT_TRUE(s.error().startsWith("O servidor de email 127.0.0.1")) << s.error().toStdString();
    EXPECT_TRUE(s.error().contains("não respondeu a tempo")) << s.error().toStdString();
  }
  {
    SmtpStandIn server(o);
    SmtpSender s(account(server.port()));
    int perguntas = 0;
    bool dadosEnviados = false;
    s.setCancel([&] {
      ++perguntas;
      // Cancelled once the server holds the message and stalls.
      for (const auto &x : server.sessions())
        dadosEnviados = dadosEnviados || !x.data.isEmpty();
      return dadosEnviados;
    });
    EXPECT_FALSE(s.send(message()));
    EXPECT_TRUE(s.cancelled());
    EXPECT_FALSE(s.timedOut());
    EXPECT_EQ(s.error(), SmtpSender::cancelledMessage());
    EXPECT_GT(perguntas, 0);
    EXPECT_TRUE(dadosEnviados);
    EXPECT_FALSE(server.sessions().front().dataAnswered);
  }
}

// A server that answers every line in good time but takes long over the whole
// exchange: each answer alone is within the time-out, the message is not, and
// the sender gives up on it there instead of waiting for the last answer.
TEST(SmtpSenderTest, ASlowServerHoldsTheSenderNoLongerThanTheTimeOutForTheWholeMessage) {
  SmtpStandInOptions o;
  o.replyDelayMs = 600;
  SmtpStandIn server(o);
  SmtpAccount a = account(server.port());
  a.timeoutSeconds = 1;
  SmtpSender s(a);
  EXPECT_FALSE(s.send(message())) << "the whole exchange took longer than its time-out";
  EXPECT_TRUE(s.timedOut());
  EXPECT_TRUE(s.error().contains("não respondeu a tempo")) << s.error().toStdString();
  ASSERT_EQ(server.sessions().size(), 1u);
  EXPECT_FALSE(server.sessions().front().dataAnswered) << "given up before the message was through";
}

TEST(SmtpSenderTest, UnsafeOrMissingFieldsStopBeforeConnecting) {
  SmtpStandIn server;
  struct Case {
    QString field, value, expected;
  } cases[] = {
      {"to", "ana@exemplo.pt\r\nBcc: x@y.pt", "Endereço de email inválido"},
      {"to", "sem-arroba", "Endereço de email inválido"},
      {"to", "", "não tem destinatário"},
      {"bcc", "a@b.pt; <mau", "Endereço de email inválido"},
      {"subject", "Olá\r\nBcc: x@y.pt", "mudanças de linha"},
      {"from", "", "remetente"},
      {"attachment", "/nao/existe.pdf", "anexo"},
      {"host", "", "não está configurado"},
      {"host", "evil.pt/x?y", "não é válido"},
  };
  for (const Case &c : cases) {
    SmtpMessage m = message();
    SmtpAccount a = account(server.port());
    if (c.field == "to")
      m.to = c.value;
    else if (c.field == "bcc")
      m.bcc = c.value;
    else if (c.field == "subject")
      m.subject = c.value;
    else if (c.field == "from")
      m.from = c.value;
    else if (c.field == "attachment")
      m.attachments = {c.value};
    else
      a.host = c.value;
    SmtpSender s(a);
    EXPECT_FALSE(s.send(m)) << c.value.toStdString();
    EXPECT_TRUE(s.error().contains(c.expected)) << s.error().toStdString();
  }
  EXPECT_TRUE(server.sessions().empty());
}

TEST(SmtpSenderTest, AddressLists) {
  QStringList a;
  QString bad;
  EXPECT_TRUE(SmtpSender::parseAddresses(" a@b.pt ;\"Silva, Ana\" <ana@x.pt>, , c@d.pt ", a));
  EXPECT_EQ(a, (QStringList{"a@b.pt", "ana@x.pt", "c@d.pt"}));
  EXPECT_FALSE(SmtpSender::parseAddresses("a@b.pt; x y@z.pt", a, &bad));
  EXPECT_EQ(bad, "x y@z.pt");
}

} // namespace
