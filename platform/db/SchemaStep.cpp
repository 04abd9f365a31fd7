/*
 * Records a step's changes as a list of operations, in the order of the calls; nothing here
 * touches a database. The methods return the step itself, so a declaration can chain them. Names
 * and SQL are stored as given, unchecked.
 */
#include "SchemaStep.h"

SchemaStep &SchemaStep::push(SchemaOperation::Kind k, const QString &table, const QString &name, const QString &sql,
                             const QString &from) {
  // Filled by position in the order of SchemaOperation's fields, where `from` comes before `sql`,
  // the reverse of push's parameters; both are QString, so a swap would still compile.
  operations_ << SchemaOperation{k, table, name, from, sql, {}, {}};
  return *this;
}

SchemaStep &SchemaStep::addTable(const QString &table) {
  return push(SchemaOperation::Kind::AddTable, table, QString());
}

SchemaStep &SchemaStep::addTableWithout(const QString &table, const QStringList &columns) {
  push(SchemaOperation::Kind::AddTable, table, QString());
  // push has just appended, so last() is this table's operation and the list is not empty.
  operations_.last().without = columns;
  return *this;
}

SchemaStep &SchemaStep::addColumn(const QString &table, const QString &column) {
  return push(SchemaOperation::Kind::AddColumn, table, column);
}

SchemaStep &SchemaStep::addIndex(const QString &table, const QString &index) {
  return push(SchemaOperation::Kind::AddIndex, table, index);
}

SchemaStep &SchemaStep::dropColumn(const QString &table, const QString &column) {
  return push(SchemaOperation::Kind::DropColumn, table, column);
}

SchemaStep &SchemaStep::renameColumn(const QString &table, const QString &from, const QString &column) {
  // renameColumn("T", "A", "B") stores name "B" and from "A"; the empty sql only holds its place.
  return push(SchemaOperation::Kind::RenameColumn, table, column, QString(), from);
}

SchemaStep &SchemaStep::fillFactor(const QString &table) {
  return push(SchemaOperation::Kind::FillFactor, table, QString());
}

SchemaStep &SchemaStep::widenColumn(const QString &table, const QString &column) {
  return push(SchemaOperation::Kind::WidenColumn, table, column);
}

SchemaStep &SchemaStep::redefineColumn(const QString &table, const QString &column) {
  return push(SchemaOperation::Kind::RedefineColumn, table, column);
}

SchemaStep &SchemaStep::data(const QString &sql) {
  return push(SchemaOperation::Kind::Data, QString(), QString(), sql);
}

SchemaStep &SchemaStep::code(const std::function<bool(DbConnection &, QString &)> &fn) {
  push(SchemaOperation::Kind::Code, QString(), QString());
  operations_.last().code = fn;
  return *this;
}

SchemaStep &SchemaStep::add(const SchemaOperation &op) {
  // Copies the operation whole, with the `without` and `code` that push leaves empty.
  operations_ << op;
  return *this;
}
