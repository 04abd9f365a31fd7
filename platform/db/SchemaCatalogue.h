#pragma once
// Every table is declared once, as data, by the module that owns it. A new
// database is created from the declarations of its kind in one transaction on
// either engine and stamped with the catalogue's version; a database made by an
// earlier version is brought up to date by the numbered steps the modules
// declare beside their tables (SchemaStep).
#include "DbDialect.h"
#include "SchemaStep.h"
#include "platform/sys/Relogio.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <source_location>

class DbConnection;

enum class DatabaseKind { Main = 1, CompanyYear = 2, Documents = 3 };

struct ColumnDef {
  QString name;
  ColumnType type = ColumnType::Text;
  int size = 0;  // width of texts, precision of decimals
  int scale = 0; // decimals
  bool notNull = false;
  QString defaultSql; // an SQL literal: "0", "''", "'N'"
  // The default on SQLite where it differs from the server's (empty: the same).
  QString embeddedDefaultSql;
  // A condition every value of the column must meet, kept by the engine with
  // the column: "CodConta <> ''" (a NULL passes). Empty: none.
  QString checkSql;
  // The type word on SQLite where it differs from the catalogue's (empty: the
  // same): "INT" for an integer key that its writer gives, which SQLite would
  // number itself under "INTEGER".
  QString embeddedTypeSql;
};

struct IndexDef {
  QString name;
  QStringList columns;
  bool unique = false;
  // Kept in the order the lists show rows (texts without regard to case, no
  // value first), so that a list sorted so reads its first screen from it
  // instead of sorting the whole result first.
  bool listOrder = false;
  // Percent of each index page that inserts fill (0: the engine's own), so
  // that keys added later between the ones there find room. Only PostgreSQL
  // keeps it; SQLite has no such setting.
  int fillFactor = 0;
};

struct TableDef {
  QString name;
  QList<ColumnDef> columns;
  QStringList primaryKey; // an Identity column is the key by itself
  QList<IndexDef> indexes;
  // Percent of each page that inserts fill (0: the engine's own), so that a
  // row updated after it was written keeps its place and its index entries.
  // Only PostgreSQL keeps it; SQLite has no such setting.
  int fillFactor = 0;
  // The same for the pages of the primary key's index (PostgreSQL only).
  int keyFillFactor = 0;
  // The table's standard rows: data statements written for both engines, run
  // wherever the catalogue creates the table (a new database, a step's
  // addTable, ensureTable), so no database has the table without them.
  QStringList seeds;

  TableDef &col(const QString &n, ColumnType t, int size = 0, const QString &def = QString(), bool notNull = false);
  // The last column declared refuses the empty text (it still takes no value).
  TableDef &notEmpty();
  TableDef &money(const QString &n) { return col(n, ColumnType::Money, 0, QStringLiteral("0")); }
  TableDef &identity(const QString &n) { return col(n, ColumnType::Identity, 0, QString(), true); }
  // The stamps every data row carries: Registo (the day it was made),
  // ControloUser and ControloData (who changed it last, and on which day),
  // each a text of 10, the days written "yyyy-MM-dd".
  TableDef &control();
  // The same stamps in another order (a table whose layout puts them so).
  TableDef &control(const QStringList &order);
  TableDef &key(const QStringList &cols) {
    primaryKey = cols;
    return *this;
  }
  TableDef &index(const QString &n, const QStringList &cols, bool unique = false, int fillFactor = 0);
  TableDef &listIndex(const QString &n, const QStringList &cols);
  TableDef &seed(const QString &sql) {
    seeds << sql;
    return *this;
  }
  TableDef &fill(int percent) {
    fillFactor = percent;
    return *this;
  }
  TableDef &keyFill(int percent) {
    keyFillFactor = percent;
    return *this;
  }
  const ColumnDef *column(const QString &n) const;
};

class SchemaCatalogue {
public:
  // The catalogue of one kind of database. Modules register into it at start.
  static SchemaCatalogue &of(DatabaseKind kind);

  // Each module registers its tables and steps once, at start: the program's
  // start-up calls every module's registration, the test support runs those
  // of the modules a test program links (each module hands its registration
  // in with addModule). A registration runs once however often it is asked
  // for; windows never register.
  using Registo = void (*)();
  // Runs the module's registration unless it ran already (a module's
  // registration function calls it with what it registers).
  static void registerModule(const QString &module, Registo registo);
  // A module's registration function offered to registerModules; `order` is
  // the module's place in the folders' order, so the modules run as the
  // program runs them.
  static void addModule(const QString &module, int order, Registo registo);
  // Runs every module offered with addModule, in their order.
  static void registerModules();
  // The modules registered so far, in the order they ran.
  static QStringList registeredModules();

  explicit SchemaCatalogue(DatabaseKind kind = DatabaseKind::Main) : kind_(kind) {}
  DatabaseKind kind() const { return kind_; }
  // Schema version the catalogue describes: the highest declared step, 1 without any.
  int version() const;

  // Declares a table; declaring a name again replaces it.
  void add(const TableDef &t, const std::source_location &onde = std::source_location::current());
  // Declares a table, or, when another module declared it first, adds the
  // columns and indexes it lacks: no module's columns are lost to the order
  // in which modules register.
  void declare(const TableDef &t, const std::source_location &onde = std::source_location::current());
  // The source files whose add or declare described the table, in the order
  // they first did (one file when the table is declared once, by its owner).
  QStringList declaredIn(const QString &table) const;
  // Forgets a declared table (tests that declare a table of their own).
  void remove(const QString &name);
  // Adds columns (and indexes over them) to a declared table, a later
  // module's extension; the table's owner must have registered first.
  void extend(const QString &table, const QList<ColumnDef> &cols, const QList<IndexDef> &indexes = {});
  const TableDef *table(const QString &name) const;
  QStringList tableNames() const;

  // DDL of one table for one engine.
  static QStringList createStatements(const TableDef &t, const DbDialect &d);
  static QString columnSql(const ColumnDef &c, const DbDialect &d, bool inlinePrimaryKey);
  // The statement that adds the column, as declared, to a table that has rows.
  static QString addColumnStatement(const QString &table, const ColumnDef &c, const DbDialect &d);

  // Creates every declared table with its indexes and the schema record, in one
  // transaction. False with the message in *error; nothing is left behind then.
  // The schema record's dates are the clock's moment.
  bool createDatabase(DbConnection &c, QString *error, const Relogio &relogio) const;
  // Declares a numbered step. Declaring the same step again (same version and
  // description) replaces it; several modules may each add a step of one version.
  void addStep(const SchemaStep &s);
  // Brings the connected database from its recorded version to version() in one
  // transaction. False with a message naming the database (and the step that
  // failed) in *error: a failed step leaves the database as it was, and a
  // database newer than the program, or without a version record, is refused.
  bool upgrade(DbConnection &c, QString *error, const Relogio &relogio) const;
  // The refusal upgrade gives a database a later program has changed (its
  // recorded version above version()); empty for any other database.
  QString newerThanProgram(DbConnection &c) const;
  // Creates a table that is missing, or adds the columns an existing one lacks
  // (the audit table, made at its first record; tests that build a few tables).
  static bool ensureTable(DbConnection &c, const TableDef &t, QString *error = nullptr);

  // Schema record: kind, version and creation date of a database.
  static TableDef schemaInfoTable();
  static int storedVersion(DbConnection &c);
  static bool setStoredVersion(DbConnection &c, int version, const Relogio &relogio);
  // Creation date of the connected database, or of another one of the
  // installation; invalid when the database keeps no schema record.
  static QVariant storedCreationDate(DbConnection &c, const QString &database = QString());

  // Runs one step's operations on the connection, inside the caller's
  // transaction; each is skipped when the database already has what it adds.
  // False with the engine's error in `error`, and, when asked, the statement
  // that failed and the kind of its operation. `afterStatement`, when given,
  // is called after each statement that ran (a window's progress).
  struct FailedStatement {
    QString sql;
    SchemaOperation::Kind kind = SchemaOperation::Kind::Data;
  };
  bool applyStep(DbConnection &c, const SchemaStep &s, QString &error, FailedStatement *failed = nullptr,
                 const std::function<void()> &afterStatement = {}) const;

  // A step that gives the stamps (Registo, ControloUser, ControloData) of the
  // tables the calling file declared, and of `outras`, the form control()
  // declares: a module's step for the databases made before its stamps were texts of 10.
  SchemaStep stampsStep(int version, const QString &description, const QStringList &outras = {},
                        const std::source_location &onde = std::source_location::current()) const;
  // The statements that give an existing column its declared type, width and
  // default (a step's redefineColumn); none when the table lacks the column.
  static bool redefineStatements(DbConnection &c, const TableDef &t, const ColumnDef &col, QStringList &sql,
                                 QString &error);

private:
  DatabaseKind kind_;
  QList<TableDef> tables_;
  QList<SchemaStep> steps_;
  QMap<QString, QStringList> declaredIn_; // by the table's name in lower case
};
