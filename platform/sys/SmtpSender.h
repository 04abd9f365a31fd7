#pragma once
// Sends one mail message over SMTP (plain, STARTTLS or SMTPS) with libcurl,
// inside the program: the password goes to the server and nowhere else.
// Blocks the calling thread until the server has the message or refused it.
#include "SmtpAccount.h"
#include "SmtpMessage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class SmtpSender {
public:
  explicit SmtpSender(SmtpAccount account) : account_(std::move(account)) {}

  // False with a Portuguese text in error() when the message was not accepted.
  bool send(const SmtpMessage &message);
  QString error() const { return error_; }

  // The addresses of a list ("a@b; Nome <c@d>") as bare addresses; false
  // when one of them is not a usable address (bad holds it).
  static bool parseAddresses(const QString &list, QStringList &addresses, QString *bad = nullptr);

private:
  SmtpAccount account_;
  QString error_;
};
