#include "ClassificacoesSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace ClassificacoesSchema {

// NOT EXISTS rather than NOT IN: the census code of a category is empty
// (NULL) until the user fills it, and one NULL among the codes would make
// NOT IN unknown for every row, so the rename would never happen.
const char *const RenomeiaCategoria =
    "UPDATE CategoriaProf SET CodIRCTCategoria = '99400' WHERE CodIRCTCategoria = '99000' "
    "AND NOT EXISTS (SELECT 1 FROM CategoriaProf AS C WHERE C.CodIRCTCategoria = '99400')";
const char *const RenomeiaIRC = "UPDATE IRC SET CodIRC = '94000' WHERE CodIRC = '90000' "
                                "AND NOT EXISTS (SELECT 1 FROM IRC AS I WHERE I.CodIRC = '94000')";

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);

  // Professional categories (staff-census table 20): employees, slips and
  // reclassified slips keep IdCategoria; CodIRCTCategoria is the category's
  // code in the staff-census files.
  TableDef categoria;
  categoria.name = QStringLiteral("CategoriaProf");
  categoria.identity(QStringLiteral("IdCategoria"))
      .col(QStringLiteral("CodCategoria"), ColumnType::Text, 10)
      .col(QStringLiteral("DescCategoria"), ColumnType::Text, 100)
      .col(QStringLiteral("CodIRCTCategoria"), ColumnType::Text, 5)
      .control()
      .index(QStringLiteral("IX_CategoriaProf_Cod"), {QStringLiteral("CodCategoria")}, true);
  cat.declare(categoria);

  // Collective labour regulation instruments (staff-census table 17): the
  // bulletin (B.T.E.) issue and date that published the instrument, the dates
  // of its last salary table and the text the staff census prints for it.
  TableDef irc;
  irc.name = QStringLiteral("IRC");
  irc.identity(QStringLiteral("IdIRC"))
      .col(QStringLiteral("CodIRC"), ColumnType::Text, 10)
      .col(QStringLiteral("DescIRC"), ColumnType::Text, 50)
      .col(QStringLiteral("NumBTE"), ColumnType::Text, 2)
      .col(QStringLiteral("PublicacaoBTE"), ColumnType::Date)
      .col(QStringLiteral("UltimaTabSalarial"), ColumnType::Date)
      .control()
      .col(QStringLiteral("EficaciaTabSalarial"), ColumnType::Date)
      .col(QStringLiteral("DescMapaTrabalho"), ColumnType::Text, 250)
      .index(QStringLiteral("IX_IRC_Cod"), {QStringLiteral("CodIRC")}, true);
  cat.declare(irc);

  // Older years: the tables (or, where an earlier version made them, the
  // columns they lacked and one row per code), then the renames of the
  // official codes, once, as the database passes this step.
  SchemaStep passo(10, QStringLiteral("categorias profissionais e instrumentos de regulamentação colectiva"));
  for (const TableDef *t : {&categoria, &irc}) {
    passo.addTable(t->name);
    for (const ColumnDef &c : t->columns)
      if (c.name != t->columns.first().name)
        passo.addColumn(t->name, c.name);
    passo.addIndex(t->name, t->indexes.first().name);
  }
  passo.data(QString::fromLatin1(RenomeiaCategoria)).data(QString::fromLatin1(RenomeiaIRC));
  cat.addStep(passo);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
}

} // namespace ClassificacoesSchema
