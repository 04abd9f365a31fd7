#include "ReclassificacaoSchema.h"

#include "employees/PlanoTrabalhoSchema.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "tables/BancosSchema.h"
#include "tables/ContratosSchema.h"
#include "tables/EstruturaSchema.h"

namespace ReclassificacaoSchema {

namespace {

const QString zero = QStringLiteral("0");

// The columns of a reclassified line beyond those the pay run reads (the
// payroll's table), with the index of the slips they belong to.
TableDef reclassificado() {
  TableDef t;
  t.col(QStringLiteral("IdReciboReclass"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("DataRecibo"), ColumnType::Text, 10)
      .col(QStringLiteral("DataIniPer"), ColumnType::Text, 10)
      .col(QStringLiteral("DataFimPer"), ColumnType::Text, 10)
      .col(QStringLiteral("QtRef"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("Coeficiente"))
      .money(QStringLiteral("TaxaSSEmpresa"))
      .money(QStringLiteral("ValSSEmpresa"))
      .money(QStringLiteral("TaxaSSFunc"))
      .money(QStringLiteral("ValSSFunc"))
      .col(QStringLiteral("NegRem"), ColumnType::SmallInt, 0, zero)
      .index(QStringLiteral("IX_Reclassificado_Cabecalho"), {QStringLiteral("IdReciboReclass")});
  return t;
}

} // namespace

TableDef tabelaApoio() {
  TableDef t;
  t.name = QStringLiteral("Z_FAZ_RECLASS");
  t.identity(QStringLiteral("IdTab"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer)
      .col(QStringLiteral("IdCCusto"), ColumnType::Integer)
      .col(QStringLiteral("DataDia"), ColumnType::Text, 10)
      .col(QStringLiteral("Horas"), ColumnType::Money)
      .col(QStringLiteral("Periodo"), ColumnType::Integer)
      .col(QStringLiteral("NDiasRef"), ColumnType::Integer)
      .col(QStringLiteral("IdHorario"), ColumnType::Integer)
      .col(QStringLiteral("Tipo"), ColumnType::SmallInt);
  return t;
}

void registerSchema() {
  PayrollSchema::registerSchema();
  EstruturaSchema::registerSchema();
  ContratosSchema::registerSchema();
  BancosSchema::registerSchema();
  PlanoTrabalhoSchema::registerSchema();
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const QString tabela = QStringLiteral("Reclassificado");
  const TableDef recl = reclassificado();
  cat.extend(tabela, recl.columns, recl.indexes);
  SchemaStep passo(11, QStringLiteral("planos de trabalho diários e produção de recibos reclassificados"));
  passo.addTable(QStringLiteral("Diario")).addTable(QStringLiteral("DiarioMov"));
  for (const ColumnDef &c : recl.columns)
    passo.addColumn(tabela, c.name);
  passo.addIndex(tabela, QStringLiteral("IX_Reclassificado_Cabecalho"));
  // The holidays' start time and hours of the day, declared with their table by the employees.
  passo.addColumn(QStringLiteral("Ferias"), QStringLiteral("HrIniFeria"))
      .addColumn(QStringLiteral("Ferias"), QStringLiteral("HoraDiaPessoa"));
  cat.addStep(passo);
  // An employee's headers of a period found by him: the production looks for them in each employee's transaction.
  const QString cabecalhos = QStringLiteral("RecibosReclass"), pessoa = QStringLiteral("IX_RecibosReclass_Pessoa");
  cat.extend(cabecalhos, {}, {IndexDef{pessoa, {QStringLiteral("IdPessoa"), QStringLiteral("NumPeriodo")}}});
  SchemaStep porPessoa(81, QStringLiteral("recibos reclassificados de cada funcionário"));
  porPessoa.addIndex(cabecalhos, pessoa);
  cat.addStep(porPessoa);
}

} // namespace ReclassificacaoSchema
