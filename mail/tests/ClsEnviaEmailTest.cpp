// The program's one sender against an SMTP stand-in on 127.0.0.1, on both
// engines: a document-tied send is recorded in DocumentoSign only once the
// server accepted it; a send tied to no document answers what the server
// did; STARTTLS is taken whenever offered, and a password goes on a plain
// line only to this machine or where the account allows it.
#include "mail/ClsEnviaEmail.h"
#include "mail/ListasEmail.h"
#include "mail/MailSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/SmtpSender.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/TestDb.h"

#include <QFile>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

namespace {

SmtpAccount conta(quint16 porta, const QString &host = QStringLiteral("127.0.0.1")) {
  SmtpAccount a;
  a.host = host;
  a.port = porta;
  a.user = QStringLiteral("conta@exemplo.pt");
  a.password = QStringLiteral("s3gredo");
  a.timeoutSeconds = 10;
  return a;
}

// An address of this machine that is not a loopback one: the sender takes it
// for a server elsewhere. Empty when the machine has none.
QString enderecoDeRede() {
  for (const QHostAddress &a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
      return a.toString();
  return {};
}

class EnviaEmail : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    MailSchema::registerSchema();
    const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("DocumentoSign"));
    ASSERT_NE(t, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *t, &erro)) << erro.toStdString();
    ASSERT_TRUE(pasta.isValid());
    msg = pasta.filePath(QStringLiteral("Email_Msg1.txt"));
    QFile f(msg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("Segue o documento.\r\nCumprimentos").toUtf8());
  }
  int linhas() { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentoSign")).toInt(); }
  QTemporaryDir pasta;
  QString msg;
};

TEST_P(EnviaEmail, ADocumentTiedSendIsRecordedOnlyWhenTheServerAcceptedIt) {
  SmtpStandInOptions o;
  o.rejectRecipients << QStringLiteral("<recusado@exemplo.pt>");
  SmtpStandIn servidor(o);
  ClsEnviaEmail e(conn.get());
  e.setConta(conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));

  // Refused by the server: false with its reason, nothing recorded.
  EXPECT_FALSE(e.EnviarMensagem(QStringLiteral("recusado@exemplo.pt"), {}, {}, QStringLiteral("Doc"), msg, {}, 2, 15));
  EXPECT_FALSE(e.Mensagem().isEmpty());
  EXPECT_EQ(linhas(), 0);

  // Accepted: one row, counted once, then again on the next send.
  const QString longo = QStringLiteral("o'neill.") + QString(60, QLatin1Char('x')) + QStringLiteral("@exemplo.pt");
  ASSERT_TRUE(e.EnviarMensagem(QStringLiteral("primeiro@exemplo.pt"), {}, {}, QStringLiteral("Doc"), msg, {}, 2, 15))
      << e.Mensagem().toStdString();
  QSqlQuery q;
  auto le = [&] {
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT DocEmail, DtHrEmail, ToEmail, DocSign, OpSign FROM "
                                              "DocumentoSign WHERE IdDoc = 15 AND Tipo = 2")));
    return q.next();
  };
  ASSERT_TRUE(le());
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_EQ(q.value(1).toString().size(), 19);
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("primeiro@exemplo.pt"));
  EXPECT_EQ(q.value(3).toInt(), 0);
  ASSERT_TRUE(e.EnviarMensagem(longo, {}, {}, QStringLiteral("Doc"), msg, {}, 2, 15)) << e.Mensagem().toStdString();
  ASSERT_TRUE(le());
  EXPECT_EQ(q.value(0).toInt(), 2);
  // A later send keeps only the day of the last send.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(q.value(1).toString()).hasMatch())
      << q.value(1).toString().toStdString();
  EXPECT_EQ(q.value(2).toString(), longo.left(60).replace(QLatin1Char('\''), QStringLiteral("´")));
  q.finish();

  // Kind 0 counts as a document; kind -1 or id 0 does not.
  ASSERT_TRUE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("Doc"), msg, {}, 0, 1));
  ASSERT_TRUE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("Doc"), msg, {}, -1, 9));
  ASSERT_TRUE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("Doc"), msg, {}, 3, 0));
  EXPECT_EQ(linhas(), 2);
  QSet<int> enviados;
  QString erro;
  ASSERT_TRUE(ClsEnviaEmail::Enviados(*conn, 2, enviados, erro)) << erro.toStdString();
  EXPECT_EQ(enviados, QSet<int>{15});

  // What the server got: the body of the message file and both attachments.
  const auto sessoes = servidor.sessions();
  ASSERT_EQ(sessoes.size(), 6u);
  EXPECT_TRUE(sessoes.at(1).data.contains("Subject: Doc"));
  EXPECT_TRUE(sessoes.at(1).data.contains(QStringLiteral("Segue o documento.").toUtf8().toBase64().left(16)));
}

// Another workstation records a send of the same document while this one
// sends it: both sends are counted in the document's one row, and this
// send's record is written, not refused.
TEST_P(EnviaEmail, TwoWorkstationsSendingOneDocumentAtOnceKeepOneRowCountingBoth) {
  SmtpStandIn servidor;
  auto outro = DbConnection::open(testdb::connectionString(engine(), dbName));
  ASSERT_TRUE(outro);
  ASSERT_TRUE(outro->begin());
  ASSERT_TRUE(outro->exec(QStringLiteral("INSERT INTO DocumentoSign (IdDoc, Tipo, DocSign, DtHrSign, AuthSign, "
                                         "OpSign, DocEmail, DtHrEmail, ToEmail) VALUES (15, 2, 0, '', '', 0, 1, "
                                         "'2026-03-01 10:00:00', 'outro@exemplo.pt')")))
      << outro->lastError().toStdString();
  bool enviado = false;
  QString mensagem;
  std::thread posto([&] {
    auto cn = DbConnection::open(testdb::connectionString(engine(), dbName));
    if (!cn)
      return;
    ClsEnviaEmail e(cn.get());
    e.setConta(conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
    enviado = e.EnviarMensagem(QStringLiteral("este@exemplo.pt"), {}, {}, QStringLiteral("Doc"), msg, {}, 2, 15);
    mensagem = e.Mensagem();
  });
  // The other workstation's record commits while this one's send is recorded.
  for (int i = 0; i < 1000 && servidor.sessions().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(outro->commit()) << outro->lastError().toStdString();
  posto.join();
  EXPECT_TRUE(enviado) << mensagem.toStdString();
  EXPECT_EQ(linhas(), 1);
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT DocEmail, ToEmail, DtHrEmail FROM DocumentoSign")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("este@exemplo.pt"));
  EXPECT_EQ(q.value(2).toString().size(), 10) << "the day of the last send";
}

// A record table kept without the document's unique key still counts each
// send in the document's row.
TEST_P(EnviaEmail, ARecordTableWithoutTheDocumentsKeyStillCountsEachSendInOneRow) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE DocumentoSign")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE DocumentoSign (IdDoc INTEGER, Tipo SMALLINT, DocSign SMALLINT, "
                                        "DtHrSign VARCHAR(19), AuthSign VARCHAR(50), OpSign SMALLINT, DocEmail "
                                        "INTEGER, DtHrEmail VARCHAR(19), ToEmail VARCHAR(60))")));
  SmtpStandIn servidor;
  ClsEnviaEmail e(conn.get());
  e.setConta(conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  for (const char *para : {"a@exemplo.pt", "b@exemplo.pt"})
    ASSERT_TRUE(e.EnviarMensagem(QString::fromLatin1(para), {}, {}, QStringLiteral("Doc"), msg, {}, 2, 15))
        << e.Mensagem().toStdString();
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DocEmail FROM DocumentoSign")).toInt(), 2);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ToEmail FROM DocumentoSign")).toString(),
            QStringLiteral("b@exemplo.pt"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DtHrEmail FROM DocumentoSign")).toString().size(), 10);
}

TEST_P(EnviaEmail, ASendTiedToNoDocumentAnswersWhatTheServerDid) {
  SmtpStandInOptions o;
  o.rejectRecipients << QStringLiteral("<recusado@exemplo.pt>");
  SmtpStandIn servidor(o);
  ClsEnviaEmail e(conn.get());
  e.setConta(conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
  EXPECT_FALSE(e.EnviarMensagem(QStringLiteral("recusado@exemplo.pt"), {}, {}, QStringLiteral("L"), msg, {}, -1, 0));
  EXPECT_FALSE(e.Mensagem().isEmpty());
  // A copy of blanks adds no one; a blind copy gets the message and shows in no header.
  ASSERT_TRUE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), QStringLiteral("   "), QStringLiteral(" b@exemplo.pt "),
                               QStringLiteral("L"), msg, {}, -1, 0))
      << e.Mensagem().toStdString();
  ASSERT_EQ(servidor.sessions().size(), 2u);
  EXPECT_EQ(servidor.sessions().at(1).recipients,
            (QStringList{QStringLiteral("<a@exemplo.pt>"), QStringLiteral("<b@exemplo.pt>")}));
  EXPECT_FALSE(servidor.sessions().at(1).data.contains("\r\nCc:"));
  for (const char *marca : {"Bcc:", " b@exemplo.pt", "<b@exemplo.pt>"}) // the message id may end in "b"
    EXPECT_FALSE(servidor.sessions().at(1).data.contains(marca)) << marca;
  // A missing attachment or message file: nothing goes to the server.
  EXPECT_FALSE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("L"), msg,
                                pasta.filePath(QStringLiteral("nao.pdf")), -1, 0));
  EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("nao.pdf"))) << e.Mensagem().toStdString();
  EXPECT_FALSE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("L"),
                                pasta.filePath(QStringLiteral("nao.txt")), {}, -1, 0));
  EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("nao.txt")));
  // Nothing listens: the reason, not a success.
  ClsEnviaEmail semServidor(conn.get());
  semServidor.setConta(conta(SmtpStandIn::closedPort()), QStringLiteral("conta@exemplo.pt"));
  EXPECT_FALSE(semServidor.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("L"), msg, {}, -1, 0));
  EXPECT_TRUE(semServidor.Mensagem().contains(QStringLiteral("Não foi possível ligar")));
  EXPECT_EQ(servidor.sessions().size(), 2u);
  EXPECT_EQ(linhas(), 0);
}

TEST_P(EnviaEmail, StartTlsIsTakenWhenOfferedAndAPasswordGoesPlainOnlyToThisMachineOrWhenAllowed) {
  // This machine, STARTTLS offered (this stand-in cannot do it): asked for, then plain.
  for (bool oferece : {true, false}) {
    SmtpStandInOptions o;
    o.offerStartTls = oferece;
    SmtpStandIn servidor(o);
    ClsEnviaEmail e(conn.get());
    e.setConta(conta(servidor.port()), QStringLiteral("conta@exemplo.pt"));
    ASSERT_TRUE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("L"), msg, {}, 4, 1))
        << e.Mensagem().toStdString();
    const auto s = servidor.sessions();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s.at(0).commands.contains("STARTTLS"), oferece);
    EXPECT_TRUE(s.at(0).authenticated);
  }
  EXPECT_EQ(linhas(), 1);

  // Which servers get a password on a plain line.
  struct Caso {
    const char *host;
    bool permitido;
    bool comUtilizador;
    SmtpSender::StartTls esperado;
  };
  for (const Caso &c :
       {Caso{"127.0.0.1", false, true, SmtpSender::StartTls::Try},
        Caso{"localhost", false, true, SmtpSender::StartTls::Try}, Caso{"::1", false, true, SmtpSender::StartTls::Try},
        Caso{"smtp.exemplo.pt", false, true, SmtpSender::StartTls::Require},
        Caso{"10.0.0.5", false, true, SmtpSender::StartTls::Require},
        Caso{"smtp.exemplo.pt", true, true, SmtpSender::StartTls::Try},
        Caso{"smtp.exemplo.pt", false, false, SmtpSender::StartTls::Try}}) {
    SmtpAccount a = conta(25, QString::fromLatin1(c.host));
    a.plainPasswordAllowed = c.permitido;
    if (!c.comUtilizador)
      a.user.clear();
    EXPECT_EQ(SmtpSender::startTlsFor(a), c.esperado) << c.host << " " << c.permitido;
  }

  // A server elsewhere without STARTTLS: refused, naming the setting; nothing
  // recorded, and no password sent. Allowed by the account: sent.
  const QString rede = enderecoDeRede();
  if (rede.isEmpty())
    GTEST_SKIP() << "sem endereço de rede que não seja de loopback";
  for (bool oferece : {false, true}) {
    SmtpStandInOptions o;
    o.listenOn = QHostAddress(QHostAddress::AnyIPv4);
    o.offerStartTls = oferece;
    SmtpStandIn servidor(o);
    ClsEnviaEmail e(conn.get());
    e.setConta(conta(servidor.port(), rede), QStringLiteral("conta@exemplo.pt"));
    EXPECT_FALSE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("L"), msg, {}, 5, 1));
    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Permitir palavra-passe sem ligação segura")))
        << e.Mensagem().toStdString();
    for (const auto &s : servidor.sessions())
      EXPECT_TRUE(s.authPassword.isEmpty());
    SmtpAccount permitida = conta(servidor.port(), rede);
    permitida.plainPasswordAllowed = true;
    e.setConta(permitida, QStringLiteral("conta@exemplo.pt"));
    EXPECT_TRUE(e.EnviarMensagem(QStringLiteral("a@exemplo.pt"), {}, {}, QStringLiteral("L"), msg, {}, 5, 2))
        << e.Mensagem().toStdString();
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentoSign WHERE Tipo = 5")).toInt(), 1);
}

// A year made before the record of sends: its step adds the record and
// leaves an address list's command as wide as the year had it.
TEST_P(EnviaEmail, AnOlderYearGetsTheRecordOfSendsAndKeepsItsListCommand) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE DocumentoSign")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE ListaMail (IdLista INTEGER, CodLista VARCHAR(10), DescLista "
                                        "VARCHAR(50), ObsLista VARCHAR(250), SQLLista VARCHAR(255), ActivaLista "
                                        "SMALLINT, Registo VARCHAR(10), ControloUser VARCHAR(10), ControloData "
                                        "VARCHAR(10))")));
  QString erro;
  const TableDef info = SchemaCatalogue::schemaInfoTable();
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, info, &erro)) << erro.toStdString();
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO InfoEsquema (IdInfoEsquema, TipoBase, VersaoEsquema, "
                                        "DataCriacao, DataVersao) VALUES (1, ?, 72, '2025-01-01', '2025-01-01')"),
                         {int(DatabaseKind::CompanyYear)}));
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_TRUE(conn->tableExists(QStringLiteral("DocumentoSign")));
  // The command keeps its width: the address lists' window widens it as it opens.
  EXPECT_EQ(ListasEmail::TamanhoCmdMail(*conn), 255);
}

} // namespace

QV_INSTANTIATE_DB_TEST(EnviaEmail);
