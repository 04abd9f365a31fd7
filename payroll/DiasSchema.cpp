#include "DiasSchema.h"

#include "platform/db/SchemaCatalogue.h"
#include "tables/PlanoFeriasSchema.h"

namespace DiasSchema {

void declara(SchemaCatalogue &cat) {
  // The tables are declared with all their columns by their own modules; the
  // step brings older databases to them.
  PlanoFeriasSchema::registerSchema();
  SchemaStep passo(18, QStringLiteral("ano e processamento das férias, estado do plano de férias"));
  passo.addColumn(QStringLiteral("Faltas"), QStringLiteral("IdDiaMov"));
  for (const char *c : {"AnoReferente", "AnoProcessamento", "MesProcessamentoAuto", "TipoProcessamento", "IdDiaMov",
                        "HrIniFeria", "HoraDiaPessoa"})
    passo.addColumn(QStringLiteral("Ferias"), QLatin1String(c));
  passo.addColumn(QStringLiteral("PlanoFerias"), QStringLiteral("StPlFerias"));
  cat.addStep(passo);
}

} // namespace DiasSchema
