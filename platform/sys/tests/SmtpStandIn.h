#pragma once
// A small SMTP server on 127.0.0.1 for the mail tests: it speaks EHLO, AUTH
// PLAIN and LOGIN, MAIL FROM, RCPT TO, DATA, RSET, NOOP and QUIT, records what
// it received, and runs in its own thread so that a blocking sender can talk
// to it from the test's thread.
#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct SmtpStandInOptions {
  QByteArray mechanisms = "PLAIN LOGIN"; // empty: no AUTH offered
  QByteArray user = "conta@exemplo.pt";
  QByteArray password = "s3gredo";
  bool requireAuth = true;
  QStringList rejectRecipients; // answered 550
  // A stalled server: after the message's final dot the answer comes as one
  // continuation line every 200 ms for this long (the line never goes quiet).
  int trickleSeconds = 0;
  // A slow server: once the client is logged in, every answer (to MAIL FROM,
  // RCPT TO, DATA, the message and QUIT) comes this long after the line it
  // answers; each in good time, the whole message late.
  int replyDelayMs = 0;
  // Offers STARTTLS, then answers the command 454 (no TLS here): a client
  // that must have TLS stops; one that only tries goes on in the clear.
  bool offerStartTls = false;
  // Where it listens (any address: to be reached by a non-loopback one too).
  QHostAddress listenOn = QHostAddress(QHostAddress::LocalHost);
};

class SmtpStandIn {
public:
  using Options = SmtpStandInOptions;
  struct Session {
    QByteArray ehlo;
    QByteArray authMechanism;
    QByteArray authUser, authPassword;
    bool authenticated = false;
    QByteArray mailFrom;
    QStringList recipients;
    QByteArray data;           // after dot-unstuffing, CR LF kept
    bool dataAnswered = false; // the server answered the message (a stalled one: after its stall)
    bool quit = false;
    QList<QByteArray> commands; // every line the client sent
  };

  SmtpStandIn() : SmtpStandIn(Options()) {}
  explicit SmtpStandIn(Options o) : opt_(std::move(o)) {
    std::promise<quint16> ready;
    auto portFuture = ready.get_future();
    thread_ = std::thread([this, &ready] { serve(ready); });
    port_ = portFuture.get();
  }
  ~SmtpStandIn() {
    stop_ = true;
    thread_.join();
  }
  SmtpStandIn(const SmtpStandIn &) = delete;
  SmtpStandIn &operator=(const SmtpStandIn &) = delete;

  quint16 port() const { return port_; }
  std::vector<Session> sessions() const {
    std::lock_guard<std::mutex> g(mutex_);
    return sessions_;
  }

  // A port on which nothing listens (connections are refused).
  static quint16 closedPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
  }

private:
  void serve(std::promise<quint16> &ready) {
    QTcpServer server;
    server.listen(opt_.listenOn, 0);
    ready.set_value(server.serverPort());
    while (!stop_) {
      if (!server.waitForNewConnection(50))
        continue;
      std::unique_ptr<QTcpSocket> s(server.nextPendingConnection());
      if (s)
        talk(*s);
    }
  }

  template <typename F> void update(size_t i, F f) {
    std::lock_guard<std::mutex> g(mutex_);
    f(sessions_[i]);
  }

  bool readLine(QTcpSocket &s, QByteArray &line) {
    while (!s.canReadLine()) {
      if (stop_ || s.state() != QAbstractSocket::ConnectedState)
        return false;
      s.waitForReadyRead(50);
    }
    line = s.readLine();
    if (line.endsWith("\r\n"))
      line.chop(2);
    else if (line.endsWith('\n'))
      line.chop(1);
    return true;
  }

  void reply(QTcpSocket &s, const QByteArray &text) {
    if (slow_ && opt_.replyDelayMs > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(opt_.replyDelayMs));
    s.write(text);
    s.flush();
    s.waitForBytesWritten(1000);
  }

  // False when the client went away meanwhile.
  bool trickle(QTcpSocket &s) {
    for (int i = 0; i < opt_.trickleSeconds * 5; ++i) {
      if (stop_ || s.state() != QAbstractSocket::ConnectedState)
        return false;
      reply(s, "250-still working\r\n");
      s.waitForReadyRead(200);
      s.readAll();
    }
    return s.state() == QAbstractSocket::ConnectedState;
  }

  void talk(QTcpSocket &s) {
    size_t id;
    {
      std::lock_guard<std::mutex> g(mutex_);
      sessions_.emplace_back();
      id = sessions_.size() - 1;
    }
    slow_ = false;
    reply(s, "220 standin ESMTP\r\n");
    QByteArray line;
    bool authed = false;
    while (readLine(s, line)) {
      update(id, [&](Session &x) { x.commands << line; });
      const QByteArray up = line.toUpper();
      if (up.startsWith("EHLO") || up.startsWith("HELO")) {
        update(id, [&](Session &x) { x.ehlo = line.mid(5); });
        QByteArray r = "250-standin\r\n";
        if (opt_.offerStartTls)
          r += "250-STARTTLS\r\n";
        if (!opt_.mechanisms.isEmpty())
          r += "250-AUTH " + opt_.mechanisms + "\r\n";
        r += "250 8BITMIME\r\n";
        reply(s, r);
      } else if (up == "STARTTLS") {
        reply(s, "454 4.7.0 TLS not available\r\n");
      } else if (up.startsWith("AUTH PLAIN")) {
        QByteArray ir = line.mid(10).trimmed();
        if (ir.isEmpty()) {
          reply(s, "334 \r\n");
          if (!readLine(s, ir))
            return;
        }
        const QList<QByteArray> parts = QByteArray::fromBase64(ir).split('\0');
        const QByteArray u = parts.value(1), p = parts.value(2);
        authed = u == opt_.user && p == opt_.password;
        update(id, [&](Session &x) {
          x.authMechanism = "PLAIN";
          x.authUser = u;
          x.authPassword = p;
          x.authenticated = authed;
        });
        reply(s, authed ? "235 2.7.0 Authentication successful\r\n" : "535 5.7.8 Authentication failed\r\n");
      } else if (up.startsWith("AUTH LOGIN")) {
        QByteArray u = line.mid(10).trimmed(), p;
        if (u.isEmpty()) {
          reply(s, "334 VXNlcm5hbWU6\r\n");
          if (!readLine(s, u))
            return;
        }
        reply(s, "334 UGFzc3dvcmQ6\r\n");
        if (!readLine(s, p))
          return;
        u = QByteArray::fromBase64(u);
        p = QByteArray::fromBase64(p);
        authed = u == opt_.user && p == opt_.password;
        update(id, [&](Session &x) {
          x.authMechanism = "LOGIN";
          x.authUser = u;
          x.authPassword = p;
          x.authenticated = authed;
        });
        reply(s, authed ? "235 2.7.0 Authentication successful\r\n" : "535 5.7.8 Authentication failed\r\n");
      } else if (up.startsWith("MAIL FROM:")) {
        slow_ = true;
        if (opt_.requireAuth && !authed) {
          reply(s, "530 5.7.0 Authentication required\r\n");
          continue;
        }
        update(id, [&](Session &x) { x.mailFrom = line.mid(10).trimmed(); });
        reply(s, "250 OK\r\n");
      } else if (up.startsWith("RCPT TO:")) {
        const QString to = QString::fromUtf8(line.mid(8).trimmed());
        if (opt_.rejectRecipients.contains(to)) {
          reply(s, "550 5.1.1 No such user\r\n");
          continue;
        }
        update(id, [&](Session &x) { x.recipients << to; });
        reply(s, "250 OK\r\n");
      } else if (up == "DATA") {
        reply(s, "354 End data with <CR><LF>.<CR><LF>\r\n");
        QByteArray data, l;
        while (readLine(s, l)) {
          if (l == ".")
            break;
          if (l.startsWith(".."))
            l = l.mid(1);
          data += l + "\r\n";
        }
        update(id, [&](Session &x) { x.data = data; });
        if (!trickle(s))
          return;
        reply(s, "250 OK queued\r\n");
        update(id, [&](Session &x) { x.dataAnswered = true; });
      } else if (up == "QUIT") {
        update(id, [&](Session &x) { x.quit = true; });
        reply(s, "221 Bye\r\n");
        s.disconnectFromHost();
        return;
      } else if (up == "RSET" || up == "NOOP") {
        reply(s, "250 OK\r\n");
      } else {
        reply(s, "500 Unknown command\r\n");
      }
    }
  }

  Options opt_;
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  bool slow_ = false; // the server's own thread: past the log-in of a slow server
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Session> sessions_;
};
