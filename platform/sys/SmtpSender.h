#pragma once
// Sends one mail message over SMTP (plain, STARTTLS or SMTPS) with libcurl,
// inside the program: the password goes to the server and nowhere else.
// Blocks the calling thread until the server has the message or refused it.
#include "SmtpAccount.h"
#include "SmtpMessage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class SmtpSender {
public:
  explicit SmtpSender(SmtpAccount account) : account_(std::move(account)) {}

  // False with a Portuguese text in error() when the message was not accepted.
  // The whole exchange, from connecting to the server's last answer, lasts
  // at most the account's time-out.
  bool send(const SmtpMessage &message);
  QString error() const { return error_; }
  // How the last send failed: the time-out ran out, or it was cancelled.
  bool timedOut() const { return timedOut_; }
  bool cancelled() const { return cancelled_; }

  // Asked over and over while a message is being sent (at least once a
  // second, even when the server is silent): true stops the exchange.
  void setCancel(std::function<bool()> cancel) { cancel_ = std::move(cancel); }
  static QString cancelledMessage();
  // The refusal of a password on a plain line to a server elsewhere.
  static QString plainPasswordRefused(const QString &host);

  // How a Security::None exchange treats STARTTLS: Try upgrades when the server
  // offers it and goes on plain otherwise; Require refuses a server without it.
  enum class StartTls { Try, Require };
  static StartTls startTlsFor(const SmtpAccount &a);
  // A loopback address or "localhost".
  static bool isThisMachine(const QString &host);
  // Empty when the mail library on this workstation speaks SMTP; else why not.
  static QString unavailableReason();

  // The addresses of a list ("a@b; Nome <c@d>") as bare addresses; false
  // when one of them is not a usable address (bad holds it).
  static bool parseAddresses(const QString &list, QStringList &addresses, QString *bad = nullptr);

private:
  SmtpAccount account_;
  QString error_;
  bool timedOut_ = false, cancelled_ = false;
  std::function<bool()> cancel_;
};
