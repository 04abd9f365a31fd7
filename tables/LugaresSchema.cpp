#include "LugaresSchema.h"

#include "EstruturaSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace LugaresSchema {

namespace {

// The parishes' stamps in the order of their table.
constexpr const char *kCarimbosFreguesia[] = {"Registo", "ControloData", "ControloUser"};

// A table of codes and designations with the stamps of every data row.
TableDef codigos(const char *tabela, const char *id, const char *codigo, const char *nome) {
  TableDef t;
  t.name = QString::fromLatin1(tabela);
  t.identity(QString::fromLatin1(id))
      .col(QString::fromLatin1(codigo), ColumnType::Text, 10)
      .col(QString::fromLatin1(nome), ColumnType::Text, 50)
      .control()
      .index(QStringLiteral("IX_%1_Cod").arg(t.name), {QString::fromLatin1(codigo)}, true);
  return t;
}

} // namespace

void registerSchema() {
  // The parishes' own columns first, so the stamps come after them.
  EstruturaSchema::registerSchema();
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const QList<TableDef> tabelas{codigos("BairroFiscal", "IdBairroFiscal", "CodBairroFiscal", "DescBairroFiscal"),
                                codigos("ZonasPais", "IdZonaPais", "CodZonaPais", "DescZonaPais"),
                                codigos("EstadoCivil", "IdEstadoCivil", "CodEstadoCivil", "DescEstadoCivil")};
  for (const TableDef &t : tabelas)
    cat.declare(t);
  // The parishes (the structure's table) with the stamps their window writes: the day it was made, then the
  // day and the user of its last change.
  const QList<ColumnDef> controlo = TableDef().control().columns;
  QList<ColumnDef> carimbos;
  for (const char *nome : kCarimbosFreguesia)
    for (const ColumnDef &c : controlo)
      if (c.name == QLatin1String(nome))
        carimbos << c;
  cat.extend(QStringLiteral("Freguesia"), carimbos);

  SchemaStep passo(10, QStringLiteral("repartições de finanças, arquivos de identificação e estados civis"));
  for (const TableDef &t : tabelas) {
    passo.addTable(t.name);
    for (const IndexDef &i : t.indexes)
      passo.addIndex(t.name, i.name);
  }
  for (const char *c : kCarimbosFreguesia)
    passo.addColumn(QStringLiteral("Freguesia"), QString::fromLatin1(c));
  cat.addStep(passo);
  cat.addStep(
      cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10"), {QStringLiteral("Freguesia")}));
  // A year whose parishes got their user before the day of their last change: the user moved after it, each
  // row keeping its value (a column is only ever added at the end of its table).
  const QString freguesia = QStringLiteral("Freguesia");
  cat.addStep(SchemaStep(120, QStringLiteral("freguesias: utilizador da última alteração depois da sua data"))
                  .data(QStringLiteral("ALTER TABLE Freguesia RENAME COLUMN ControloUser TO ControloUserAnterior"))
                  .addColumn(freguesia, QStringLiteral("ControloUser"))
                  .data(QStringLiteral("UPDATE Freguesia SET ControloUser = ControloUserAnterior"))
                  .dropColumn(freguesia, QStringLiteral("ControloUserAnterior")));
}

} // namespace LugaresSchema
