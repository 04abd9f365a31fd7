#include "PlanoFeriasSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace PlanoFeriasSchema {

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  TableDef t;
  t.name = QStringLiteral("PlanoFerias");
  t.identity(QStringLiteral("IdPlFerias"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataPlFerias"), ColumnType::Text, 10)
      // The day's state in the plan (year step 18 adds it to older databases).
      .col(QStringLiteral("StPlFerias"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      // The columns in the order the update step first made the table with.
      .control({QStringLiteral("ControloData"), QStringLiteral("ControloUser"), QStringLiteral("Registo")})
      .index(QStringLiteral("ChkMovDataPlanoFerias"), {QStringLiteral("DataPlFerias"), QStringLiteral("IdPessoa")});
  cat.declare(t);
  SchemaStep passo(10, QStringLiteral("plano de férias"));
  passo.addTable(QStringLiteral("PlanoFerias"));
  cat.addStep(passo);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  SchemaStep porDia(114, QStringLiteral("plano de férias por dia"));
  porDia.addIndex(QStringLiteral("PlanoFerias"), QStringLiteral("ChkMovDataPlanoFerias"));
  cat.addStep(porDia);
}

} // namespace PlanoFeriasSchema
