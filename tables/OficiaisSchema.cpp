#include "OficiaisSchema.h"

#include "EstruturaSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace OficiaisSchema {

namespace {

const QString zero = QStringLiteral("0");

// What the CAE codes (the structure's table) hold besides code and designation:
// 1 in ActCAE while the code is in force; the official list's long text and the
// year of the list that last refreshed the row.
QList<ColumnDef> colunasCae() {
  TableDef t;
  t.col(QStringLiteral("ActCAE"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("OBSCAE"), ColumnType::Text, 250)
      .col(QStringLiteral("AnoActCAE"), ColumnType::SmallInt, 0, zero)
      // The stamps in the order the 2003 update step first made the table with.
      .control({QStringLiteral("ControloData"), QStringLiteral("ControloUser"), QStringLiteral("Registo")});
  return t.columns;
}

TableDef natJuridica() {
  TableDef t;
  t.name = QStringLiteral("NatJuridica");
  t.identity(QStringLiteral("IdNatJ"))
      .col(QStringLiteral("CodNatJ"), ColumnType::Text, 2)
      .col(QStringLiteral("DescNatJ"), ColumnType::Text, 50)
      // The year of the official list that last refreshed the row.
      .col(QStringLiteral("AnoActNatJ"), ColumnType::SmallInt, 0, zero)
      // The stamps in the order the 2002 update step first made the table with.
      .control({QStringLiteral("Registo"), QStringLiteral("ControloData"), QStringLiteral("ControloUser")})
      .index(QStringLiteral("IX_NatJuridica_Cod"), {QStringLiteral("CodNatJ")}, true);
  return t;
}

} // namespace

void registerSchema() {
  EstruturaSchema::registerSchema();
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.extend(QStringLiteral("TabCAE"), colunasCae());
  cat.declare(natJuridica());

  SchemaStep passo(10, QStringLiteral("tabelas oficiais: CAE em vigor e naturezas jurídicas"));
  for (const ColumnDef &c : colunasCae())
    passo.addColumn(QStringLiteral("TabCAE"), c.name);
  passo.addTable(QStringLiteral("NatJuridica"));
  passo.addIndex(QStringLiteral("NatJuridica"), QStringLiteral("IX_NatJuridica_Cod"));
  cat.addStep(passo);

  // The CAE code takes 10 characters and its designation 50, as the window
  // types them. A longer designation stored before keeps its whole text in
  // the long description when that is empty, and is cut to the column.
  SchemaStep larguras(15, QStringLiteral("larguras do código e da designação dos CAE"));
  larguras
      .data(QStringLiteral("UPDATE TabCAE SET OBSCAE = DescCAE WHERE LENGTH(DescCAE) > 50 AND "
                           "(OBSCAE IS NULL OR OBSCAE = '')"))
      .data(QStringLiteral("UPDATE TabCAE SET DescCAE = SUBSTR(DescCAE, 1, 50) WHERE LENGTH(DescCAE) > 50"))
      .widenColumn(QStringLiteral("TabCAE"), QStringLiteral("CodCAE"))
      .widenColumn(QStringLiteral("TabCAE"), QStringLiteral("DescCAE"));
  cat.addStep(larguras);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  SchemaStep ano(114, QStringLiteral("ano da lista das naturezas jurídicas"));
  ano.addColumn(QStringLiteral("NatJuridica"), QStringLiteral("AnoActNatJ"));
  cat.addStep(ano);
}

} // namespace OficiaisSchema
