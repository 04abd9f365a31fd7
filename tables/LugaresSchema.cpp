#include "LugaresSchema.h"

#include "EstruturaSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace LugaresSchema {

namespace {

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
  // The parishes (the structure's table) with the stamps their window writes.
  cat.extend(QStringLiteral("Freguesia"), TableDef().control().columns);

  SchemaStep passo(10, QStringLiteral("repartições de finanças, arquivos de identificação e estados civis"));
  for (const TableDef &t : tabelas) {
    passo.addTable(t.name);
    for (const IndexDef &i : t.indexes)
      passo.addIndex(t.name, i.name);
  }
  for (const char *c : {"Registo", "ControloUser", "ControloData"})
    passo.addColumn(QStringLiteral("Freguesia"), QString::fromLatin1(c));
  cat.addStep(passo);
  cat.addStep(
      cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10"), {QStringLiteral("Freguesia")}));
}

} // namespace LugaresSchema
