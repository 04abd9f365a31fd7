/*
 * Asks DbConnectionInterno for the SQLite handle behind the connection's driver.
 */
#include "LigacaoSqlite.h"

#include "DbConnection.h"
#include "DbConnectionInterno.h"

sqlite3 *ligacaoSqlite(DbConnection &cn) {
  return DbConnectionInterno::ligacaoSqliteDe(cn.handle());
}
