#pragma once
// One numbered change of a database kind's schema, declared by the module that
// owns the tables beside their declarations. A step names what it adds by the
// catalogue's own declarations (a table, a column, an index), so no module
// writes engine-specific DDL; the catalogue's update brings a database from its
// recorded version to the program's, step by step, in one transaction.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DbConnection;

struct SchemaOperation {
  enum class Kind {
    AddTable,
    AddColumn,
    AddIndex,
    DropColumn,
    RenameColumn,
    WidenColumn,
    RedefineColumn,
    FillFactor,
    Data,
    Code
  };
  Kind kind = Kind::Data;
  QString table;
  QString name; // the column or the index
  QString from; // a renamed column's former name
  QString sql;  // a data statement for both engines (an added column's: run only when it is added)
  // A table made without these of its declared columns (and the indexes and
  // key over them) or of its declared indexes, which later steps add.
  QStringList without;
  // A change the engines' SQL cannot say (values turned into another form):
  // run on the step's connection, inside its transaction; false with the
  // reason stops the step. It does its own checking of what is there already.
  std::function<bool(DbConnection &, QString &)> code;
};

class SchemaStep {
public:
  // `version` is the schema version the database has once the step ran (2 and
  // up: version 1 is the first catalogue); `description` names it to the user.
  SchemaStep(int version, const QString &description) : version_(version), description_(description) {}

  // The table as the catalogue declares it, with its indexes.
  SchemaStep &addTable(const QString &table);
  // The table as declared but for the columns or indexes named, which later
  // steps add (a table made this way is found made by those steps only
  // without them).
  SchemaStep &addTableWithout(const QString &table, const QStringList &columns);
  // A column as the catalogue declares it in its table. On SQLite a default
  // that is an expression cannot be added: the column comes without it, and a
  // redefineColumn of it in the same step gives it.
  SchemaStep &addColumn(const QString &table, const QString &column);
  SchemaStep &addIndex(const QString &table, const QString &index);
  SchemaStep &dropColumn(const QString &table, const QString &column);
  // A column given the name the catalogue now declares, its values kept.
  SchemaStep &renameColumn(const QString &table, const QString &from, const QString &column);
  // A text column made as wide as the catalogue now declares it (a wider text
  // never loses a value; SQLite keeps no width, so there it changes nothing).
  SchemaStep &widenColumn(const QString &table, const QString &column);
  // A column given the type, width and default the catalogue now declares,
  // its values kept (a date becomes its "yyyy-MM-dd" text; a text too long for
  // a narrower width fails the step). SQLite keeps its rows in a table made
  // anew, with its other columns and indexes as they were.
  SchemaStep &redefineColumn(const QString &table, const QString &column);
  // The pages of the table, of its key's index and of each of its declared
  // indexes filled as the catalogue now declares them (TableDef::fill, keyFill,
  // an index's fillFactor), a setting of 0 going back to the engine's own (the
  // pages already written stay as they are); nothing where the engine has no
  // such setting.
  SchemaStep &fillFactor(const QString &table);
  // A statement over the data (fills a new column); bound values are not taken.
  SchemaStep &data(const QString &sql);
  // A change made by the program's own code (SchemaOperation::code).
  SchemaStep &code(const std::function<bool(DbConnection &, QString &)> &fn);
  // An operation of another step, as it stands.
  SchemaStep &add(const SchemaOperation &op);

  int version() const { return version_; }
  const QString &description() const { return description_; }
  const QList<SchemaOperation> &operations() const { return operations_; }

private:
  SchemaStep &push(SchemaOperation::Kind k, const QString &table, const QString &name, const QString &sql = {},
                   const QString &from = {});

  int version_;
  QString description_;
  QList<SchemaOperation> operations_;
};
