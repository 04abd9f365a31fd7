/*
 * Sends an e-mail over SMTP and, when it belongs to a document, counts the send in that document's
 * DocumentoSign row. EnviarMensagemSMTP builds the message from its arguments and a body file;
 * Envia then picks the account, checks what it can before connecting, sends, and calls
 * RegistarEmail. Failures leave their text in mensagem_ and return false, with two flags telling a
 * timeout or a cancel apart. Enviados reads the recorded sends back.
 */
#include "ClsEnviaEmail.h"

#include "core/RotinasFicheiros.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/SmtpSender.h"

#include <QFile>
#include <QSqlQuery>

namespace {

// The database server's clock as "yyyy-MM-dd hh:mm:ss".
QString agoraDoServidor(const DbConnection &cn) {
  // This is SQL text, not a time: it is spliced into the statements through %1 and evaluated by
  // the server, since a bound value would be stored as the literal expression.
  return cn.dialect().isPostgres() ? QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")
                                   : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
}

} // namespace

void ClsEnviaEmail::setConta(const SmtpAccount &conta, const QString &remetente) {
  conta_ = conta;
  remetente_ = remetente;
}

bool ClsEnviaEmail::falha(const QString &m) {
  mensagem_ = m;
  return false;
}

bool ClsEnviaEmail::EnviarMensagem(const QString &EmailDestino, const QString &EmailCC, const QString &EmailBCC,
                                   const QString &Assunto, const QString &sFileMsg, const QString &FileAttach, int iTab,
                                   int DocID, bool bOffLine) {
  return EnviarMensagemSMTP(EmailDestino, EmailCC, EmailBCC, Assunto, sFileMsg, FileAttach, QString(), iTab, DocID,
                            bOffLine);
}

bool ClsEnviaEmail::EnviarMensagemSMTP(const QString &EmailDestino, const QString &EmailCC, const QString &EmailBCC,
                                       const QString &Assunto, const QString &sFileMsg, const QString &FileAttach1,
                                       const QString &FileAttach2, int iTab, int DocID, bool) {
  // Reset here as well as in Envia, because an unreadable body file returns before Envia runs and
  // would leave the flags of the previous send.
  tempoEsgotado_ = cancelado_ = false;
  SmtpMessage m;
  m.to = EmailDestino;
  m.cc = EmailCC;
  m.bcc = EmailBCC;
  m.subject = Assunto;
  if (!sFileMsg.isEmpty()) {
    QFile f(sFileMsg);
    if (!f.open(QIODevice::ReadOnly))
      return falha(QStringLiteral("Não foi possível ler o ficheiro da mensagem %1.").arg(sFileMsg));
    m.body = CV2004RotinasBase::TextoMensagem(f.readAll());
  }
  for (const QString &anexo : {FileAttach1, FileAttach2})
    if (!anexo.isEmpty())
      m.attachments << anexo;
  return Envia(std::move(m), iTab, DocID);
}

bool ClsEnviaEmail::Envia(SmtpMessage m, int iTab, int DocID) {
  tempoEsgotado_ = cancelado_ = false;
  SmtpAccount conta;
  QString remetente = remetente_;
  // An account given through setConta wins, together with its sender; otherwise both come from the
  // company's current settings, which must name a server.
  if (conta_) {
    conta = *conta_;
  } else {
    const CV2004RotinasBase::ContaEmail c = CV2004RotinasBase::ContaEmailActual();
    if (c.EmailSMTP.trimmed().isEmpty())
      return falha(QStringLiteral("O servidor de email (SMTP) da empresa não está configurado."));
    conta = CV2004RotinasBase::ContaSmtp(c);
    remetente = CV2004RotinasBase::RemetenteEmail(c);
  }
  // A sender already in the message is kept; the account's only fills a blank one.
  if (m.from.trimmed().isEmpty())
    m.from = remetente;
  for (const QString &anexo : std::as_const(m.attachments))
    if (!QFile::exists(anexo))
      return falha(QStringLiteral("O anexo %1 não existe.").arg(anexo));
  // Checked before sending: without a connection the message would go out and its send could not
  // be recorded.
  const bool documento = LigadoADocumento(iTab, DocID);
  if (documento && !cn_)
    return falha(QStringLiteral("Registar email: sem ligação à base de dados."));

  SmtpSender s(conta);
  if (cancela_)
    s.setCancel(cancela_);
  if (!s.send(m)) {
    tempoEsgotado_ = s.timedOut();
    cancelado_ = s.cancelled();
    // A refusal without a reason still says that nothing went.
    return falha(s.error().isEmpty() ? QStringLiteral("Falhou o envio do email...") : s.error());
  }
  // False at this point can also mean that the message went but was not recorded; mensagem_ then
  // begins with "Registar email:".
  return !documento || RegistarEmail(iTab, DocID, m.to);
}

bool ClsEnviaEmail::RegistarEmail(int iTab, int DocID, const QString &destino) {
  // Cut first, then replaced one character for one, so the text stays within 60.
  QString para = destino.left(60);
  para.replace(QLatin1Char('\''), QStringLiteral("´"));
  const QString agora = agoraDoServidor(*cn_);
  // Reads lastError when called, so it gives the reason of the statement that has just failed.
  auto erro = [this] { return falha(QStringLiteral("Registar email:") + cn_->lastError()); };
  {
    // One statement on the document's unique key: two workstations sending
    // the same document at once count both sends in its one row.
    DbTransaction tx(*cn_);
    if (!tx.isOpen())
      return erro();
    // A first send stores count 1 with date and time, such as "2026-03-05 14:20:00"; a repeat adds
    // 1 and keeps only the date, "2026-03-05", and the latest recipient.
    if (cn_->exec(QStringLiteral("INSERT INTO DocumentoSign (IdDoc, Tipo, DocSign, DtHrSign, AuthSign, OpSign, "
                                 "DocEmail, DtHrEmail, ToEmail) VALUES (?, ?, 0, '', '', 0, 1, %1, ?) "
                                 "ON CONFLICT (IdDoc, Tipo) DO UPDATE SET DocEmail = DocumentoSign.DocEmail + 1, "
                                 "DtHrEmail = substr(excluded.DtHrEmail, 1, 10), ToEmail = excluded.ToEmail")
                      .arg(agora),
                  {DocID, iTab, para}) &&
        tx.commit())
      return true;
  }
  // A table without that key (kept from elsewhere): the row updated, or
  // added when there was none.
  DbTransaction tx(*cn_);
  // Any failure of the statement or commit above leads here, not just a missing key. The new
  // transaction matters on PostgreSQL, which refuses further statements in one where a statement
  // has failed.
  if (!tx.isOpen())
    return erro();
  QSqlQuery q;
  if (!cn_->query(
          q,
          QStringLiteral("UPDATE DocumentoSign SET DocEmail = DocEmail + 1, DtHrEmail = substr(%1, 1, 10), ToEmail = ? "
                         "WHERE IdDoc = ? AND Tipo = ?")
              .arg(agora),
          {para, DocID, iTab}))
    return erro();
  // No row touched means this is the document's first send; the insert shares the update's
  // transaction.
  if (q.numRowsAffected() < 1 &&
      !cn_->exec(QStringLiteral("INSERT INTO DocumentoSign (IdDoc, Tipo, DocSign, DtHrSign, AuthSign, OpSign, "
                                "DocEmail, DtHrEmail, ToEmail) VALUES (?, ?, 0, '', '', 0, 1, %1, ?)")
                     .arg(agora),
                 {DocID, iTab, para}))
    return erro();
  if (!tx.commit())
    return erro();
  return true;
}

// The ids are those of one document kind, iTab being stored as Tipo. The set is emptied first, so
// a failed query leaves it empty with the reason in erro; on success erro is not touched.
bool ClsEnviaEmail::Enviados(DbConnection &cn, int iTab, QSet<int> &ids, QString &erro) {
  ids.clear();
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdDoc FROM DocumentoSign WHERE Tipo = ? AND DocEmail >= 1"), {iTab})) {
    erro = cn.lastError();
    return false;
  }
  while (q.next())
    ids.insert(q.value(0).toInt());
  return true;
}
