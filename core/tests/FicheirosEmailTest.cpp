#include "core/RotinasFicheiros.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CV2004RotinasBase;

namespace {

QString header(const QByteArray &data, const QByteArray &name) {
  QByteArray head = data.left(data.indexOf("\r\n\r\n"));
  head.replace("\r\n ", " ");
  for (const QByteArray &l : head.split('\n'))
    if (l.toLower().startsWith(name.toLower() + ":"))
      return QString::fromUtf8(l.mid(name.size() + 1).trimmed());
  return QString();
}

QString decodeWords(const QString &h) {
  static const QRegularExpression re(R"(=\?UTF-8\?B\?([^?]*)\?=)");
  QString out;
  auto it = re.globalMatch(h);
  while (it.hasNext())
    out += QString::fromUtf8(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
  return out.isEmpty() ? h : out;
}

class FicheirosEmailTest : public ::testing::Test {
protected:
  void SetUp() override {
    conta.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(servidor.port());
    conta.EmailNome = "salarios@exemplo.pt";
    conta.EmailLogin = "conta@exemplo.pt";
    conta.EmailSenha = "s3gredo";
    definirContaEmail([this] { return conta; });
    mensagem = dir.filePath("Documento.txt");
  }
  void TearDown() override { definirContaEmail(nullptr); }
  void escreveMensagem(const QByteArray &b) {
    QFile f(mensagem);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }
  QString corpo(const QByteArray &data) {
    const int start = data.indexOf("\r\n\r\n", data.indexOf("Content-Type: text/plain")) + 4;
    int end = data.indexOf("--", start);
    if (end < 0)
      end = data.size();
    return QString::fromUtf8(QByteArray::fromBase64(data.mid(start, end - start).replace("\r\n", "")));
  }

  SmtpStandIn servidor;
  QTemporaryDir dir;
  ContaEmail conta;
  QString mensagem;
};

TEST_F(FicheirosEmailTest, PlainMessageFromTheTextFile) {
  escreveMensagem("Junto o mapa de f\xE9rias.\r\nPre\xE7o: 5 \x80"); // Windows-1252 text
  ASSERT_TRUE(EnviaMailExterno("Mapa \"Férias\" 2024", mensagem, "", "ana@exemplo.pt", "  ", ""));
  const auto s = servidor.sessions();
  ASSERT_EQ(s.size(), 1u);
  const auto &x = s[0];
  EXPECT_TRUE(x.authenticated);
  EXPECT_EQ(x.authUser, "conta@exemplo.pt");
  EXPECT_EQ(x.mailFrom, "<salarios@exemplo.pt>");
  EXPECT_EQ(x.recipients, QStringList{"<ana@exemplo.pt>"});
  EXPECT_EQ(decodeWords(header(x.data, "Subject")), "Mapa \"Férias\" 2024");
  EXPECT_EQ(header(x.data, "To"), "ana@exemplo.pt");
  EXPECT_TRUE(header(x.data, "Cc").isEmpty());
  // The text is the one part of the multipart body.
  EXPECT_TRUE(header(x.data, "Content-Type").startsWith("multipart/mixed"));
  EXPECT_EQ(x.data.count("Content-Type: text/plain; charset=UTF-8"), 1);
  EXPECT_EQ(corpo(x.data), "Junto o mapa de férias.\r\nPreço: 5 €");
}

TEST_F(FicheirosEmailTest, CopiesAndAttachment) {
  escreveMensagem("Olá, segue o recibo."); // UTF-8 text
  const QString pdf = dir.filePath("Recibo.pdf");
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4 conteudo");
  f.close();
  conta.EmailNome = "Salários"; // not an address: the login sends
  ASSERT_TRUE(EnviaMailExterno("Recibo", mensagem, pdf, "ana@exemplo.pt", "rui@exemplo.pt", "arquivo@exemplo.pt"));
  const auto x = servidor.sessions().at(0);
  EXPECT_EQ(x.mailFrom, "<conta@exemplo.pt>");
  EXPECT_EQ(x.recipients, (QStringList{"<ana@exemplo.pt>", "<rui@exemplo.pt>", "<arquivo@exemplo.pt>"}));
  EXPECT_EQ(header(x.data, "Cc"), "rui@exemplo.pt");
  EXPECT_FALSE(x.data.contains("arquivo@exemplo.pt"));
  EXPECT_EQ(corpo(x.data), "Olá, segue o recibo.");
  EXPECT_TRUE(x.data.contains("filename=\"Recibo.pdf\""));
  EXPECT_TRUE(x.data.contains(QByteArray("%PDF-1.4 conteudo").toBase64()));
}

TEST_F(FicheirosEmailTest, FailuresAnswerFalse) {
  escreveMensagem("x");
  ScriptedDialogs dialogs;
  for (int i = 0; i < 6; ++i)
    dialogs.answerError(false, "Mensagem não enviada: ");
  // Wrong password, a server that is not there, no server configured, and a
  // message file that is missing: nothing is sent and the answer is false.
  conta.EmailSenha = "errada";
  EXPECT_FALSE(EnviaMailExterno("a", mensagem, "", "ana@exemplo.pt", "", ""));
  conta.EmailSenha = "s3gredo";
  conta.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(SmtpStandIn::closedPort());
  EXPECT_FALSE(EnviaMailExterno("a", mensagem, "", "ana@exemplo.pt", "", ""));
  conta.EmailSMTP = " ";
  EXPECT_FALSE(EnviaMailExterno("a", mensagem, "", "ana@exemplo.pt", "", ""));
  definirContaEmail(nullptr);
  EXPECT_FALSE(EnviaMailExterno("a", mensagem, "", "ana@exemplo.pt", "", ""));
  definirContaEmail([this] { return conta; });
  conta.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(servidor.port());
  EXPECT_FALSE(EnviaMailExterno("a", dir.filePath("falta.txt"), "", "ana@exemplo.pt", "", ""));
  EXPECT_FALSE(EnviaMailExterno("a", mensagem, dir.filePath("falta.pdf"), "ana@exemplo.pt", "", ""));
  for (const auto &x : servidor.sessions())
    EXPECT_TRUE(x.data.isEmpty());
  const QStringList esperado = {
      "Mensagem não enviada: O servidor de email recusou o utilizador ou a palavra-passe.",
      "Mensagem não enviada: Não foi possível ligar ao servidor de email 127.0.0.1",
      "Mensagem não enviada: o servidor de email (SMTP) da empresa não está configurado.",
      "Mensagem não enviada: o servidor de email (SMTP) da empresa não está configurado.",
      "Mensagem não enviada: O ficheiro " + dir.filePath("falta.txt") + " não existe.",
      "Mensagem não enviada: Não foi possível ler o anexo " + dir.filePath("falta.pdf"),
  };
  ASSERT_EQ(dialogs.errors().size(), esperado.size());
  for (int i = 0; i < esperado.size(); ++i) {
    EXPECT_TRUE(dialogs.errors()[i].text.startsWith(esperado[i])) << dialogs.errors()[i].text.toStdString();
    EXPECT_FALSE(dialogs.errors()[i].text.contains("s3gredo"));
  }
}

} // namespace
