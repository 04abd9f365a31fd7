#pragma once
// What an installation connection string says, read into fields.
//
//   Provider=SQLite;Data Source=<folder or file>[;DATABASE=<name>]
//   Provider=PostgreSQL;Data Source=<host[:port][/cluster database]>;DATABASE=<name>;UID=<user>;PWD=<password>
//     [;UtilizadorListagens=<user>;SenhaListagens=<password>]
//
// "Initial Catalog" stands for DATABASE, "User ID" for UID, "Password" for PWD and
// "SERVER" for Data Source; UtilizadorListagens and SenhaListagens are the login the listings'
// road runs users' SQL under (README, "Utilizador das listagens"); where both spellings are present the short one wins,
// since the year and document strings are made by replacing DATABASE=.
// The database name is a file (<folder>/<name>.db) on SQLite and a schema on
// PostgreSQL, inside one PostgreSQL database of the installation (default "quorvent").
#include <QString>

enum class DbEngine { None = 0, SQLite = 1, PostgreSQL = 2 };

struct DbConnectionInfo {
  DbEngine engine = DbEngine::None;
  QString host;     // PostgreSQL
  int port = 5432;  // PostgreSQL
  QString cluster;  // PostgreSQL database that holds the schemas
  QString folder;   // SQLite: folder of the database files
  QString file;     // SQLite: explicit file (Data Source or DBQ naming a file)
  QString database; // logical database: file base name or schema
  QString user;
  QString password;
  QString options;     // PostgreSQL: sslmode and the like, passed through
  QString listingUser; // PostgreSQL: the login of the listings' road
  QString listingPassword;

  // Parses a connection string; on failure returns false with a Portuguese text.
  static bool parse(const QString &connectionString, DbConnectionInfo &out, QString *error = nullptr);
  // Writes the string back in its canonical form (the password included only when asked).
  QString toString(bool withPassword = true) const;
  // The SQLite file that holds `name` (the logical database when empty).
  QString sqliteFileFor(const QString &name = QString()) const;
  // Database and schema names are identifiers: a letter or "_" then letters, digits, "_".
  static bool isValidDatabaseName(const QString &name);
};
