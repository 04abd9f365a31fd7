#include "DiasSchema.h"

#include "platform/db/SchemaCatalogue.h"
#include "tables/PlanoFeriasSchema.h"

namespace DiasSchema {

void declara(SchemaCatalogue &cat) {
  // The plan table as the tables declare it, before the columns added here.
  PlanoFeriasSchema::registerSchema();
  const QString zero = QStringLiteral("0");
  TableDef faltas;
  faltas.name = QStringLiteral("Faltas");
  faltas.col(QStringLiteral("IdDiaMov"), ColumnType::Integer, 0, zero);
  TableDef plano;
  plano.name = QStringLiteral("PlanoFerias");
  plano.col(QStringLiteral("StPlFerias"), ColumnType::SmallInt, 0, zero);
  SchemaStep passo(18, QStringLiteral("ano e processamento das férias, estado do plano de férias"));
  for (const TableDef &t : {faltas, plano}) {
    cat.declare(t);
    for (const ColumnDef &c : t.columns)
      passo.addColumn(t.name, c.name);
  }
  // The holidays' columns, declared with their table by the employees.
  for (const char *c : {"AnoReferente", "AnoProcessamento", "MesProcessamentoAuto", "TipoProcessamento", "IdDiaMov",
                        "HrIniFeria", "HoraDiaPessoa"})
    passo.addColumn(QStringLiteral("Ferias"), QLatin1String(c));
  cat.addStep(passo);
}

} // namespace DiasSchema
