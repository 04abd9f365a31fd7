#pragma once
// The day and the time a row is stamped with when its table keeps the
// database server's clock: every workstation then stamps the same day. The
// program's own clock (Relogio::sistema()) asks the server, on the connection
// given (its open transaction, if any); any other clock a caller hands over
// (a test's fixed one) is taken as it shows.
#include <QDateTime>

class DbConnection;
class Relogio;

// The server's moment in its local time, or the clock's when the clock is not
// the program's own or the server does not answer.
QDateTime MomentoServidor(DbConnection &cn, const Relogio &relogio);
// The same, as the stamps' texts: "yyyy-MM-dd" and "HH:mm".
inline QString DiaServidorTexto(const QDateTime &m) {
  return m.date().toString(Qt::ISODate);
}
inline QString HoraServidorTexto(const QDateTime &m) {
  return m.time().toString(QStringLiteral("HH:mm"));
}
