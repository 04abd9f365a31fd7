#include "CadastroSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace CadastroSchema {

namespace {

// TipoCadastro: 0 category/salary, 1 praise, 2 punishment, 3 paid holidays.
// Dates are "yyyy-MM-dd" texts; ValorCadastro is the base salary of a
// category/salary entry; NDiasCadastro the days of paid holidays.
TableDef cadastro() {
  TableDef t;
  t.name = QStringLiteral("Cadastro");
  t.identity(QStringLiteral("IdCadastro"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("TipoCadastro"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("AnoCadastro"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataCadastro"), ColumnType::Text, 10)
      .col(QStringLiteral("DescCadastro"), ColumnType::Text, 50)
      .money(QStringLiteral("ValorCadastro"))
      .money(QStringLiteral("NDiasCadastro"))
      .col(QStringLiteral("LimDataCadastro"), ColumnType::Text, 255)
      .col(QStringLiteral("ObsCadastro"), ColumnType::Text, 50)
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10);
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const TableDef t = cadastro();
  cat.declare(t);
  cat.addStep(SchemaStep(10, QStringLiteral("cadastro do pessoal")).addTable(t.name));
  // The register keeps no index besides its key, and the user's code in ten
  // characters, as the other tables' stamps.
  cat.addStep(SchemaStep(107, QStringLiteral("cadastro do pessoal: sem índice, utilizador em texto de 10"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_Cadastro_Pessoa"))
                  .redefineColumn(t.name, QStringLiteral("ControloUser")));
}

} // namespace CadastroSchema
