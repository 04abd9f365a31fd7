#pragma once
// The databases of the installation that a database-name field may name: the
// schemas of the installation's PostgreSQL database, or the database files of
// the SQLite data folder. Only names that are valid identifiers are listed, so
// whatever the user picks can go into a connection string as it is.
#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>

namespace BasesServidor {

// The names in the order of names. False with a Portuguese text in erro when
// the catalogue (or the data folder) cannot be read.
bool Lista(DbConnection &ligacao, QStringList &nomes, QString *erro = nullptr);

// The PostgreSQL database of an installation: the one, named after the server
// in "Data Source" (by default "quorvent"), that holds its schemas.
enum class EstadoServidor {
  Existe,     // the server answers and the database is there
  NaoExiste,  // the server answers, the database is not there yet
  SemServidor // the server cannot be reached or refuses the user (*erro says why)
};
EstadoServidor EstadoBaseServidor(const DbConnectionInfo &info, const DbTimeouts &tempos, QString *erro = nullptr);
// Makes that database when the user may create databases on the server. When
// not, false with the exact commands the server's administrator must run.
bool CriaBaseServidor(const DbConnectionInfo &info, const DbTimeouts &tempos, QString *erro = nullptr);
// What the administrator runs on the server for an installation's user and
// database (a line each).
QString ComandosAdministrador(const DbConnectionInfo &info);

} // namespace BasesServidor
