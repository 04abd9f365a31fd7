#pragma once
// The library's own connection under a SQLite connection, for the writers and
// readers that step statements through libsqlite3 themselves; null on
// PostgreSQL and when the driver does not hand one over.
struct sqlite3;
class DbConnection;

sqlite3 *ligacaoSqlite(DbConnection &cn);
