#pragma once
// One outgoing mail message. Address lists take one or more addresses
// separated by ";" or ",", each either "name@host" or "Name <name@host>".
#include <QString>
#include <QStringList>

struct SmtpMessage {
  QString from;
  QString to;
  QString cc;
  QString bcc; // receives the message but appears in no header
  QString subject;
  QString body; // UTF-8 on the wire
  bool html = false;
  QStringList attachments; // file paths; each becomes one MIME part
};
