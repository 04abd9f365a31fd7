#pragma once
// The sending account of outgoing mail: server, security and login.
#include <QString>

struct SmtpAccount {
  enum class Security {
    None,        // SMTP, upgraded with STARTTLS whenever the server offers it
    StartTls,    // SMTP upgraded with STARTTLS; refuses to go on without it
    SslOnConnect // SMTPS: TLS from the first byte
  };

  QString host;
  int port = 0; // 0: 25, 587 or 465 by the security
  Security security = Security::None;
  QString user;            // empty: no authentication
  QString password;        // never written to a log or a command line
  int timeoutSeconds = 60; // to connect, and for the whole exchange of one message
  // With Security::None, a server that offers no STARTTLS gets the password
  // on a plain line only when it runs on this machine (a loopback address or
  // "localhost") or when this is set; otherwise the send is refused.
  bool plainPasswordAllowed = false;

  int effectivePort() const {
    if (port > 0)
      return port;
    return security == Security::SslOnConnect ? 465 : security == Security::StartTls ? 587 : 25;
  }
};
