#pragma once
// A trigger that makes the database refuse chosen rows of one table, on both
// engines: for the tests of what a run does when a statement of many rows
// fails for one slip.
#include "platform/db/DbConnection.h"

#include <QString>

namespace RecusaTeste {

// Refuses ("recibo recusado") each row of `tabela` that `quando` holds for
// (a condition over NEW, or OLD for DELETE) on `evento` (INSERT, UPDATE or
// DELETE), until retira(). False with the connection's error.
inline bool cria(DbConnection &cn, const QString &tabela, const QString &evento, const QString &quando) {
  if (cn.dialect().isSQLite())
    return cn.exec(QStringLiteral("CREATE TRIGGER RecusaRecibo BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, "
                                  "'recibo recusado'); END")
                       .arg(evento, tabela, quando));
  return cn.exec(QStringLiteral("CREATE FUNCTION recusa_recibo() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE "
                                "EXCEPTION 'recibo recusado'; END IF; IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; "
                                "RETURN NEW; END $$ LANGUAGE plpgsql")
                     .arg(quando)) &&
         cn.exec(QStringLiteral("CREATE TRIGGER RecusaRecibo BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                "recusa_recibo()")
                     .arg(evento, tabela));
}

inline bool retira(DbConnection &cn, const QString &tabela) {
  if (cn.dialect().isSQLite())
    return cn.exec(QStringLiteral("DROP TRIGGER RecusaRecibo"));
  return cn.exec(QStringLiteral("DROP TRIGGER RecusaRecibo ON %1").arg(tabela)) &&
         cn.exec(QStringLiteral("DROP FUNCTION recusa_recibo()"));
}

} // namespace RecusaTeste
