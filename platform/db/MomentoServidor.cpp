/*
 * Asks the database for its local time when the clock is the program's own, told by its address,
 * and otherwise uses the clock given.
 */
#include "MomentoServidor.h"

#include "DbConnection.h"
#include "platform/sys/Relogio.h"

QDateTime MomentoServidor(DbConnection &cn, const Relogio &relogio) {
  if (&relogio != &Relogio::sistema())
    return relogio.agora();
  const QString sql = cn.dialect().isPostgres()
                          ? QStringLiteral("SELECT TO_CHAR(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")
                          : QStringLiteral("SELECT datetime('now', 'localtime')");
  const QDateTime servidor =
      QDateTime::fromString(cn.scalar(sql).toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // An empty or failed answer parses as invalid.
  return servidor.isValid() ? servidor : relogio.agora();
}
