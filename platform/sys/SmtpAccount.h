#pragma once
// The sending account of outgoing mail: server, security and login.
#include <QString>

struct SmtpAccount {
  enum class Security {
    None,        // plain SMTP
    StartTls,    // SMTP upgraded with STARTTLS; refuses to go on without it
    SslOnConnect // SMTPS: TLS from the first byte
  };

  QString host;
  int port = 0; // 0: 25, 587 or 465 by the security
  Security security = Security::None;
  QString user;            // empty: no authentication
  QString password;        // never written to a log or a command line
  int timeoutSeconds = 60; // to connect, and for the whole exchange of one message

  int effectivePort() const {
    if (port > 0)
      return port;
    return security == Security::SslOnConnect ? 465 : security == Security::StartTls ? 587 : 25;
  }
};
