#include "SmtpSender.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>
#include <mutex>
#include <sys/socket.h>

namespace {

struct Entry {
  QString name;    // display name, may be empty
  QString address; // bare address
};

bool hasControl(const QString &s) {
  for (QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return true;
  return false;
}

bool isAsciiPlain(const QString &s) {
  for (QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E)
      return false;
  return true;
}

// Splits an address list on ";" and "," outside double quotes and angle brackets.
QStringList splitList(const QString &list) {
  QStringList parts;
  QString cur;
  bool quoted = false;
  int angle = 0;
  for (QChar c : list) {
    if (c == QLatin1Char('"'))
      quoted = !quoted;
    else if (!quoted && c == QLatin1Char('<'))
      ++angle;
    else if (!quoted && c == QLatin1Char('>') && angle > 0)
      --angle;
    if (!quoted && angle == 0 && (c == QLatin1Char(';') || c == QLatin1Char(','))) {
      parts << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  parts << cur;
  QStringList out;
  for (const QString &p : parts)
    if (!p.trimmed().isEmpty())
      out << p.trimmed();
  return out;
}

bool validAddress(const QString &a) {
  static const QRegularExpression re(QStringLiteral(R"(^[^\s<>()\[\]\\,;:@"]+@[^\s<>()\[\]\\,;:@"]+$)"));
  return re.match(a).hasMatch();
}

bool parseEntry(const QString &text, Entry &e) {
  if (hasControl(text))
    return false;
  const int lt = text.lastIndexOf(QLatin1Char('<'));
  if (lt >= 0) {
    const int gt = text.indexOf(QLatin1Char('>'), lt);
    if (gt < 0 || !text.mid(gt + 1).trimmed().isEmpty())
      return false;
    e.address = text.mid(lt + 1, gt - lt - 1).trimmed();
    e.name = text.left(lt).trimmed();
    if (e.name.size() >= 2 && e.name.startsWith(QLatin1Char('"')) && e.name.endsWith(QLatin1Char('"')))
      e.name = e.name.mid(1, e.name.size() - 2);
  } else {
    e.address = text.trimmed();
    e.name.clear();
  }
  return validAddress(e.address);
}

bool parseEntries(const QString &list, QList<Entry> &out, QString *bad) {
  for (const QString &p : splitList(list)) {
    Entry e;
    if (!parseEntry(p, e)) {
      if (bad)
        *bad = p;
      return false;
    }
    out << e;
  }
  return true;
}

// RFC 2047 encoded words of at most 45 bytes of UTF-8 each, cut between
// characters, folded onto continuation lines.
QByteArray encodedWords(const QString &text) {
  if (isAsciiPlain(text))
    return text.toLatin1();
  QList<QByteArray> words;
  QByteArray chunk;
  for (int i = 0; i < text.size(); ++i) {
    QString ch(text.at(i));
    if (text.at(i).isHighSurrogate() && i + 1 < text.size())
      ch += text.at(++i);
    const QByteArray b = ch.toUtf8();
    if (chunk.size() + b.size() > 45) {
      words << chunk;
      chunk.clear();
    }
    chunk += b;
  }
  if (!chunk.isEmpty())
    words << chunk;
  QByteArray out;
  for (int i = 0; i < words.size(); ++i) {
    if (i)
      out += "\r\n ";
    out += "=?UTF-8?B?" + words[i].toBase64() + "?=";
  }
  return out;
}

QByteArray displayName(const QString &name) {
  if (!isAsciiPlain(name))
    return encodedWords(name);
  static const QRegularExpression special(QStringLiteral(R"([()<>\[\]:;@\\,."])"));
  if (!name.contains(special))
    return name.toLatin1();
  QString q = name;
  q.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  q.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return '"' + q.toLatin1() + '"';
}

QByteArray addressHeader(const QList<Entry> &entries) {
  QByteArray out;
  for (const Entry &e : entries) {
    if (!out.isEmpty())
      out += ",\r\n ";
    if (e.name.isEmpty())
      out += e.address.toLatin1();
    else
      out += displayName(e.name) + " <" + e.address.toLatin1() + '>';
  }
  return out;
}

QByteArray crlf(const QString &text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return t.toUtf8();
}

QByteArray fileNameParams(const QString &name) {
  if (isAsciiPlain(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')))
    return "filename=\"" + name.toLatin1() + '"';
  return "filename*=UTF-8''" + QUrl::toPercentEncoding(name);
}

// What the message is made of: the header lines written here (libcurl writes
// none of these), the text and the attachments, which become the MIME parts.
struct Parts {
  QList<QByteArray> headers;
  QByteArray body, bodyType;
  struct Attachment {
    QByteArray data, type, disposition;
  };
  QList<Attachment> attachments;
};

// Checks the fields and reads the attachments; false with error when an
// address or the subject is unsafe or an attachment cannot be read.
bool prepare(const SmtpMessage &m, Parts &p, QString &error) {
  error.clear();
  QList<Entry> from, to, cc;
  QString bad;
  if (!parseEntries(m.from, from, &bad) || from.size() != 1) {
    error = QStringLiteral("O endereço do remetente não é válido: %1").arg(m.from.trimmed());
    return false;
  }
  if (!parseEntries(m.to, to, &bad) || !parseEntries(m.cc, cc, &bad)) {
    error = QStringLiteral("Endereço de email inválido: %1").arg(bad);
    return false;
  }
  if (hasControl(m.subject)) {
    error = QStringLiteral("O assunto do email não pode ter mudanças de linha.");
    return false;
  }
  const QString domain = from.first().address.section(QLatin1Char('@'), 1);
  p.headers << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
  p.headers << "From: " + addressHeader(from);
  if (!to.isEmpty())
    p.headers << "To: " + addressHeader(to);
  if (!cc.isEmpty())
    p.headers << "Cc: " + addressHeader(cc);
  p.headers << "Subject: " + encodedWords(m.subject);
  p.headers << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
                   domain.toLatin1() + '>';
  p.body = crlf(m.body);
  p.bodyType = QByteArray(m.html ? "text/html" : "text/plain") + "; charset=UTF-8";
  QMimeDatabase mimes;
  for (const QString &path : m.attachments) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      error = QStringLiteral("Não foi possível ler o anexo %1.").arg(path);
      return false;
    }
    const QString name = QFileInfo(path).fileName();
    const QByteArray type = mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
    // The file name travels in the RFC 2231 form, which libcurl's own
    // filename parameter does not write: the disposition header is ours.
    p.attachments.append({f.readAll(), type + "; name=\"" + encodedWords(name).replace("\r\n ", "") + '"',
                          "Content-Disposition: attachment; " + fileNameParams(name)});
  }
  return true;
}

QString curlMessage(CURLcode rc, long response, const SmtpAccount &a) {
  const QString server = QStringLiteral("%1 (porta %2)").arg(a.host).arg(a.effectivePort());
  switch (rc) {
  case CURLE_COULDNT_RESOLVE_HOST:
    return QStringLiteral("O servidor de email %1 não foi encontrado.").arg(a.host);
  case CURLE_COULDNT_CONNECT:
    return QStringLiteral("Não foi possível ligar ao servidor de email %1.").arg(server);
  case CURLE_OPERATION_TIMEDOUT:
    return QStringLiteral("O servidor de email %1 não respondeu a tempo.").arg(server);
  case CURLE_LOGIN_DENIED:
    return QStringLiteral("O servidor de email recusou o utilizador ou a palavra-passe.");
  case CURLE_USE_SSL_FAILED:
    return QStringLiteral("O servidor de email %1 não aceita ligação segura (STARTTLS).").arg(server);
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CACERT_BADFILE:
    return QStringLiteral("Falha na ligação segura ao servidor de email %1: certificado inválido ou protocolo não "
                          "suportado.")
        .arg(server);
  case CURLE_SEND_ERROR:
  case CURLE_RECV_ERROR:
  case CURLE_WEIRD_SERVER_REPLY:
  case CURLE_GOT_NOTHING:
    if (response >= 400)
      return QStringLiteral("O servidor de email recusou a mensagem (resposta %1).").arg(response);
    return QStringLiteral("A ligação ao servidor de email %1 foi interrompida.").arg(server);
  default:
    break;
  }
  if (response >= 400)
    return QStringLiteral("O servidor de email recusou a mensagem (resposta %1).").arg(response);
  return QStringLiteral("Falha no envio do email (%1).").arg(QString::fromLatin1(curl_easy_strerror(rc)));
}

int progress(void *sender, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto *cancel = static_cast<const std::function<bool()> *>(sender);
  return (*cancel)() ? 1 : 0;
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

bool SmtpSender::parseAddresses(const QString &list, QStringList &addresses, QString *bad) {
  QList<Entry> entries;
  if (!parseEntries(list, entries, bad))
    return false;
  addresses.clear();
  for (const Entry &e : entries)
    addresses << e.address;
  return true;
}

QString SmtpSender::plainPasswordRefused(const QString &host) {
  return QStringLiteral("O servidor de email %1 não oferece ligação segura (STARTTLS): a palavra-passe não é enviada "
                        "sem ela. Para a enviar assim, marque \"Permitir palavra-passe sem ligação segura\" nas "
                        "definições de email.")
      .arg(host);
}

QString SmtpSender::unavailableReason() {
  const curl_version_info_data *v = curl_version_info(CURLVERSION_NOW);
  for (const char *const *p = v ? v->protocols : nullptr; p && *p; ++p)
    if (qstrcmp(*p, "smtp") == 0)
      return {};
  return QStringLiteral("a biblioteca libcurl deste posto não envia email (SMTP)");
}

bool SmtpSender::isThisMachine(const QString &host) {
  QString h = host.trimmed();
  if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
    h = h.mid(1, h.size() - 2);
  if (h.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
    return true;
  const QHostAddress a(h);
  return !a.isNull() && a.isLoopback();
}

SmtpSender::StartTls SmtpSender::startTlsFor(const SmtpAccount &a) {
  if (a.user.isEmpty() || a.plainPasswordAllowed || isThisMachine(a.host))
    return StartTls::Try;
  return StartTls::Require;
}

QString SmtpSender::cancelledMessage() {
  return QStringLiteral("Envio cancelado pelo utilizador.");
}

namespace {

// What is checked before a line is opened: the server's name (it goes into a
// URL: nothing in it may add a user, a path or a query) and the addresses;
// the recipients of the envelope.
bool verifica(const SmtpAccount &conta, const SmtpMessage &message, QStringList &rcpt, QString &erro) {
  static const QRegularExpression hostChars(QStringLiteral(R"(^[A-Za-z0-9._:\[\]-]+$)"));
  if (conta.host.trimmed().isEmpty()) {
    erro = QStringLiteral("O servidor de email (SMTP) não está configurado.");
    return false;
  }
  if (!hostChars.match(conta.host.trimmed()).hasMatch()) {
    erro = QStringLiteral("O nome do servidor de email não é válido: %1").arg(conta.host.trimmed());
    return false;
  }
  QStringList part;
  QString bad;
  for (const QString *list : {&message.to, &message.cc, &message.bcc}) {
    if (!SmtpSender::parseAddresses(*list, part, &bad)) {
      erro = QStringLiteral("Endereço de email inválido: %1").arg(bad);
      return false;
    }
    rcpt += part;
  }
  if (rcpt.isEmpty()) {
    erro = QStringLiteral("O email não tem destinatário.");
    return false;
  }
  return true;
}

// The MIME structure is libcurl's: it writes the multipart body, the part
// headers and the base64 of each part; the message headers go in as they are.
curl_mime *corpo(CURL *curl, const Parts &parts, curl_slist *&headers) {
  for (const QByteArray &h : std::as_const(parts.headers))
    headers = curl_slist_append(headers, h.constData());
  curl_mime *mime = curl_mime_init(curl);
  curl_mimepart *text = curl_mime_addpart(mime);
  curl_mime_data(text, parts.body.constData(), size_t(parts.body.size()));
  curl_mime_type(text, parts.bodyType.constData());
  curl_mime_encoder(text, "base64");
  for (const Parts::Attachment &a : std::as_const(parts.attachments)) {
    curl_mimepart *part = curl_mime_addpart(mime);
    curl_mime_data(part, a.data.constData(), size_t(a.data.size()));
    curl_mime_type(part, a.type.constData());
    curl_mime_encoder(part, "base64");
    curl_mime_headers(part, curl_slist_append(nullptr, a.disposition.constData()), 1);
  }
  return mime;
}

} // namespace

bool SmtpSender::send(const SmtpMessage &message) {
  error_.clear();
  timedOut_ = cancelled_ = false;
  QStringList rcpt;
  if (!verifica(account_, message, rcpt, error_))
    return false;
  Parts parts;
  if (!prepare(message, parts, error_))
    return false;
  QStringList fromAddr;
  parseAddresses(message.from, fromAddr);

  globalInit();
  CURL *curl = curl_easy_init();
  if (!curl) {
    error_ = QStringLiteral("Falha no envio do email: não foi possível preparar a ligação.");
    return false;
  }
  const bool ssl = account_.security == SmtpAccount::Security::SslOnConnect;
  QString host = account_.host.trimmed();
  if (host.count(QLatin1Char(':')) > 1 && !host.startsWith(QLatin1Char('[')))
    host = QLatin1Char('[') + host + QLatin1Char(']'); // IPv6 literal
  const QByteArray url = QStringLiteral("%1://%2:%3")
                             .arg(ssl ? QStringLiteral("smtps") : QStringLiteral("smtp"), host)
                             .arg(account_.effectivePort())
                             .toUtf8();
  const QByteArray mailFrom = '<' + fromAddr.value(0).toUtf8() + '>';
  const QByteArray user = account_.user.toUtf8();
  const QByteArray pass = account_.password.toUtf8();
  curl_slist *recipients = nullptr;
  for (const QString &r : rcpt)
    recipients = curl_slist_append(recipients, ('<' + r.toUtf8() + '>').constData());

  curl_slist *headers = nullptr;
  curl_mime *mime = corpo(curl, parts, headers);

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
  // One bound for the whole exchange: a server that answers a byte now and
  // then, or stalls after the body, holds the sender no longer than that.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(account_.timeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(qMax(1, account_.timeoutSeconds)));
  // The goodbye (QUIT) after a message is bound by the same time-out.
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(qMax(1, account_.timeoutSeconds)));
  if (cancel_) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel_);
  }
  // Plain SMTP still takes STARTTLS whenever the server offers it; without
  // it, a password only goes to this machine or where the account allows it.
  const bool requireTls =
      account_.security == SmtpAccount::Security::StartTls ||
      (account_.security == SmtpAccount::Security::None && startTlsFor(account_) == StartTls::Require);
  if (account_.security != SmtpAccount::Security::SslOnConnect)
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  if (!user.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
  }

  const CURLcode rc = curl_easy_perform(curl);
  long response = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
  // A server that stalled (or an exchange cancelled) gets no goodbye: libcurl
  // would wait for its answer to QUIT when the handle is let go, past the
  // time-out. The line is cut instead.
  curl_socket_t linha = CURL_SOCKET_BAD;
  if (rc != CURLE_OK && curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &linha) == CURLE_OK && linha != CURL_SOCKET_BAD)
    ::shutdown(linha, SHUT_RDWR);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  curl_mime_free(mime);
  curl_slist_free_all(headers);
  if (rc != CURLE_OK) {
    timedOut_ = rc == CURLE_OPERATION_TIMEDOUT;
    cancelled_ = rc == CURLE_ABORTED_BY_CALLBACK;
    if (cancelled_)
      error_ = cancelledMessage();
    else if (rc == CURLE_USE_SSL_FAILED && account_.security == SmtpAccount::Security::None)
      error_ = plainPasswordRefused(account_.host.trimmed());
    else
      error_ = curlMessage(rc, response, account_);
    return false;
  }
  return true;
}
