#pragma once
// What the connection's source files share: DbConnection.cpp, DbConnectionGuarda.cpp
// (the guard over users' SQL) and DbConnectionServidor.cpp (the road to the PostgreSQL server).
#include "DbConnection.h"

#include <QElapsedTimer>
#include <QString>

class QSqlDatabase;
struct pg_conn;
struct pg_result;
struct sqlite3;

struct DbConnection::Guarda {
  bool ligada = false;
  int proprias = 0; // the road's own statements running
  qint64 limiteMs = 0;
  QElapsedTimer relogio;
  QString recusado; // what the guard refused in the statement running
  QString primeira; // the first refusal since the guard was switched on, as told
  bool excedeu = false;

  bool vigia() const { return ligada && proprias == 0; }
};

// The road's own statements (its transaction, savepoints and attachments)
// go past the guard.
class DbProprio {
public:
  explicit DbProprio(DbConnection &c) : g_(c.guarda_.get()) {
    if (g_)
      ++g_->proprias;
  }
  ~DbProprio() {
    if (g_)
      --g_->proprias;
  }
  DbProprio(const DbProprio &) = delete;
  // DbReabertura::reabre: the connection's handle exchanged for a new one.
  static bool reabre(DbConnection &c, const DbTimeouts &t, QString *error);
  DbProprio &operator=(const DbProprio &) = delete;

private:
  DbConnection::Guarda *g_;
};

namespace DbConnectionInterno {

// The client library's connection under the driver's; null when the driver
// does not hand one over.
pg_conn *ligacaoPg(QSqlDatabase &db);
// The same for SQLite.
sqlite3 *ligacaoSqliteDe(QSqlDatabase &db);

// The server's answer to what was sent, looked for without sleeping for a
// moment before the library's own wait; a text run and its last result read
// so (null when it could not be sent); the last result of what was sent.
void esperaResposta(pg_conn *pg);
pg_result *executa(pg_conn *pg, const char *sql);
pg_result *ultimoResultado(pg_conn *pg);

// What the guard tells of a statement stopped at its time limit.
QString textoTempo(qint64 limiteMs);

// Pragmas that only read (a table's or index's name as the argument of the ones that take one).
bool pragmaDeLeitura(const char *nome, bool comArgumento);

} // namespace DbConnectionInterno
