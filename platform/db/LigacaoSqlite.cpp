#include "LigacaoSqlite.h"

#include "DbConnection.h"

#include <QSqlDriver>

sqlite3 *ligacaoSqlite(DbConnection &cn) {
  if (cn.dialect().isPostgres() || !cn.handle().driver())
    return nullptr;
  const QVariant h = cn.handle().driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
    return nullptr;
  return *static_cast<sqlite3 *const *>(h.constData());
}
