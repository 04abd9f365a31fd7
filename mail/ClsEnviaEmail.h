#pragma once
// The one sender of the program's automatic mail: a message goes to the SMTP
// server of the sending account (the settings' account unless the caller
// gives one) inside the program, the password sealed in the settings and
// handed to the server only. A send tied to a document (kind 0 or more, id 1
// or more) is recorded in DocumentoSign once the server has accepted it, so
// that a run stopped half-way knows on its restart what went out.
#include "platform/sys/SmtpAccount.h"
#include "platform/sys/SmtpMessage.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class DbConnection;

class ClsEnviaEmail {
public:
  explicit ClsEnviaEmail(DbConnection *cn = nullptr) : cn_(cn) {}

  void setAdoCn(DbConnection *cn) { cn_ = cn; }
  DbConnection *AdoCn() const { return cn_; }
  // The reason of the last failed send; a later success leaves it as it is.
  QString Mensagem() const { return mensagem_; }
  void setMensagem(const QString &m) { mensagem_ = m; }
  // A text control some callers hand over with the sender (the bulk window's
  // hidden message box); kept for them, read by no send.
  void setObjTrf(QObject *o) { objTrf_ = o; }
  QObject *ObjTrf() const { return objTrf_; }

  // The account and sender address to use; unset, the settings' account
  // (CV2004RotinasBase::ContaEmailActual), read at each send.
  void setConta(const SmtpAccount &conta, const QString &remetente);
  // Asked while a message goes out: true stops it (the send then fails).
  void setCancelamento(std::function<bool()> cancela) { cancela_ = std::move(cancela); }
  // How the last failed send ended.
  bool TempoEsgotado() const { return tempoEsgotado_; }
  bool Cancelado() const { return cancelado_; }

  // One attachment; the rest as EnviarMensagemSMTP.
  bool EnviarMensagem(const QString &EmailDestino, const QString &EmailCC, const QString &EmailBCC,
                      const QString &Assunto, const QString &sFileMsg, const QString &FileAttach, int iTab, int DocID,
                      bool bOffLine = false);
  // Sends the message whose body is the text file sFileMsg, with up to two
  // attachments (an empty path: none). True only when the server accepted it
  // and, for a document-tied send, its record was written. The off-line flag
  // has no effect: the message goes out at once or fails.
  bool EnviarMensagemSMTP(const QString &EmailDestino, const QString &EmailCC, const QString &EmailBCC,
                          const QString &Assunto, const QString &sFileMsg, const QString &FileAttach1,
                          const QString &FileAttach2, int iTab, int DocID, bool bWorkOffline = false);
  // The same with the message in hand; its sender, when empty, is the account's.
  bool Envia(SmtpMessage m, int iTab = -1, int DocID = 0);

  static bool LigadoADocumento(int iTab, int DocID) { return iTab >= 0 && DocID >= 1; }
  // The ids of documents of that kind whose record shows a send the server
  // accepted; false with erro.
  static bool Enviados(DbConnection &cn, int iTab, QSet<int> &ids, QString &erro);

private:
  bool falha(const QString &m);
  bool RegistarEmail(int iTab, int DocID, const QString &destino);

  DbConnection *cn_;
  QPointer<QObject> objTrf_;
  QString mensagem_;
  std::optional<SmtpAccount> conta_;
  QString remetente_;
  std::function<bool()> cancela_;
  bool tempoEsgotado_ = false, cancelado_ = false;
};
