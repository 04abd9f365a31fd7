#pragma once
// The databases of the installation that a database-name field may name: the
// schemas of the installation's PostgreSQL database, or the database files of
// the SQLite data folder. Only names that are valid identifiers are listed, so
// whatever the user picks can go into a connection string as it is.
#include <QString>
#include <QStringList>

class DbConnection;

namespace BasesServidor {

// The names in the order of names. False with a Portuguese text in erro when
// the catalogue (or the data folder) cannot be read.
bool Lista(DbConnection &ligacao, QStringList &nomes, QString *erro = nullptr);

} // namespace BasesServidor
