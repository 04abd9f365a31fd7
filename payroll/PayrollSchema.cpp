/*
 * Builds the table definitions of the payroll core and registers them for the company-year
 * database, together with the schemas they work with. Each table function fills a fresh TableDef
 * and returns it, sharing no state with the others; the definitions reach the catalogue in
 * registerSchema() alone. That function lets the schemas with a registration of their own go
 * first, then declares the tables built here, then passes the same catalogue to the remaining
 * payroll schemas, and adds the numbered steps last.
 */
#include "PayrollSchema.h"

#include "DiasSchema.h"
#include "IntegracaoSchema.h"
#include "LinhasEntradaSchema.h"
#include "ProcessamentoSchema.h"
#include "RecibosSchema.h"
#include "TabelasIRSSchema.h"
#include "TiposRendimento.h"
#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "tables/BancosSchema.h"
#include "tables/ContratosSchema.h"
#include "tables/SegSocialSchema.h"
#include "tables/TablesSchema.h"

namespace PayrollSchema {

namespace {

// Declares one finished table. The declara functions of RecibosSchema and its siblings are
// different: they take the catalogue alone and bring their own tables.
void declara(SchemaCatalogue &cat, const TableDef &t) {
  cat.declare(t);
}

// The counters NumUltRecibo, NumUltPeriodo and NumMapa default to 0, while the dates of the last
// period have no default, so a reader must cope with a row that has no last period yet. IdConf is
// an ordinary key column, not an identity.
TableDef configBase() {
  TableDef t;
  t.name = QStringLiteral("ConfigBase");
  t.col(QStringLiteral("IdConf"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("FormatoBasePercentagem"), ColumnType::Text, 50)
      .col(QStringLiteral("FormatoBaseUnidade"), ColumnType::Text, 50)
      .col(QStringLiteral("FormatoBasePrecoUnitario"), ColumnType::Text, 50)
      .col(QStringLiteral("FormatoBaseQuantidade"), ColumnType::Text, 50)
      .col(QStringLiteral("NumUltRecibo"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("NumUltPeriodo"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataIniUltPeriodo"), ColumnType::Text, 10)
      .col(QStringLiteral("DataFimUltPeriodo"), ColumnType::Text, 10)
      .money(QStringLiteral("NumEmpSS"))
      .col(QStringLiteral("NIBEmpresa"), ColumnType::Text, 50)
      .money(QStringLiteral("RemBaseMinima"))
      .money(QStringLiteral("SobreTxIRS"))
      .col(QStringLiteral("NumMapa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .key({QStringLiteral("IdConf")});
  return t;
}

// NumPeriodo is the key itself, with no identity beside it. A row inserted without its two flags
// gets 1 in both, so a new period starts active and open unless the insert says otherwise. The
// bounds are text of 10, and SQL compares them character by character, not as dates.
TableDef periodo() {
  TableDef t;
  t.name = QStringLiteral("Periodo");
  t.col(QStringLiteral("NumPeriodo"), ColumnType::SmallInt, 0, QString(), true)
      .col(QStringLiteral("DescPeriodo"), ColumnType::Text, 50)
      .col(QStringLiteral("DtIniPeriodo"), ColumnType::Text, 10)
      .col(QStringLiteral("DtFimPeriodo"), ColumnType::Text, 10)
      .col(QStringLiteral("ActivoPeriodo"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .col(QStringLiteral("AbertoPeriodo"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .key({QStringLiteral("NumPeriodo")});
  return t;
}

// The row has an identity of its own, so the date is not the key; the index on sData serves the
// lookups by day. TipoData falls back to 0 when an insert leaves it out, whereas DiaSemData has no
// default.
TableDef calendarioEmpresa() {
  TableDef t;
  t.name = QStringLiteral("CalendarioEmpresa");
  t.identity(QStringLiteral("IdData"))
      .col(QStringLiteral("sData"), ColumnType::Text, 10)
      .col(QStringLiteral("DiaSemData"), ColumnType::SmallInt)
      .col(QStringLiteral("TipoData"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("DescData"), ColumnType::Text, 50)
      .col(QStringLiteral("SiglaData"), ColumnType::Text, 1)
      .control()
      .index(QStringLiteral("IX_CalendarioEmpresa_Data"), {QStringLiteral("sData")});
  return t;
}

TableDef codRemuneracoes() {
  TableDef t;
  t.name = QStringLiteral("CodRemuneracoes");
  // Defaults are SQL text, not values: a number is written as its digits, and a text default must
  // bring its own quotes, as DescReciboRem and NotasRem do below.
  const QString zero = QStringLiteral("0");
  t.identity(QStringLiteral("IdCodRem"))
      .col(QStringLiteral("CodRem"), ColumnType::Text, 14, QString(), true)
      .col(QStringLiteral("DescCodRem"), ColumnType::Text, 50)
      .col(QStringLiteral("DescReciboRem"), ColumnType::Text, 50, QStringLiteral("''"))
      .col(QStringLiteral("TipoCodRem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("NotasRem"), ColumnType::Text, 1000, QStringLiteral("''"))
      .col(QStringLiteral("VALBASE"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("ValorRem"))
      .col(QStringLiteral("VALUNIT"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("DivisorRem"))
      .col(QStringLiteral("VALREF"), ColumnType::SmallInt, 0, zero);
  // Percentages, factors and ranges: NUMERIC with the given decimals.
  auto decimal = [&t](const QString &name, int scale) {
    // Fills the column by hand to choose its scale. With a size of 19, a scale of 4 leaves 15
    // digits before the point, and the scale of 3 used for FactorCTB leaves 16.
    ColumnDef c;
    c.name = name;
    c.type = ColumnType::Decimal;
    c.size = 19;
    c.scale = scale;
    c.defaultSql = QStringLiteral("0");
    // Appends to the captured t, so the column lands after those already there. The lambda returns
    // nothing to chain on, which is why the col() chain stops before each decimal and starts again
    // from t after it.
    t.columns << c;
  };
  decimal(QStringLiteral("Coeficiente"), 4);
  t.col(QStringLiteral("FLAG3"), ColumnType::SmallInt, 0, zero);
  t.col(QStringLiteral("SemF"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("SemFInj"), ColumnType::SmallInt, 0, zero);
  t.col(QStringLiteral("Assid"), ColumnType::SmallInt, 0, zero);
  // Lower and upper bounds are separate columns, both 0 by default; a code that sets neither
  // therefore holds the range 0 to 0, beside a flag that is 0 as well.
  decimal(QStringLiteral("AssidMin"), 4);
  decimal(QStringLiteral("AssidMax"), 4);
  t.col(QStringLiteral("NumDiasF"), ColumnType::SmallInt, 0, zero);
  decimal(QStringLiteral("NumDiasFMin"), 4);
  decimal(QStringLiteral("NumDiasFMax"), 4);
  t.col(QStringLiteral("NumHorasF"), ColumnType::SmallInt, 0, zero);
  decimal(QStringLiteral("NumHorasFMin"), 4);
  decimal(QStringLiteral("NumHorasFMax"), 4);
  t.col(QStringLiteral("FLAG1"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("AjustaSFaltas"), ColumnType::SmallInt, 0, zero);
  decimal(QStringLiteral("FactorCTB"), 3);
  // AnoRRem is Integer, unlike the SmallInt flags around it, and step 144 in registerSchema()
  // refers to it by name; a rename here has to be matched there.
  t.col(QStringLiteral("MovCodRem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ProcMovCodRem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("SemLimite"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("SIRS"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("LimIsentoIRSRem"))
      .col(QStringLiteral("IsentoGlobalIRSRem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("IdTR1Rem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdTR2Rem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("AnoRRem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("SSEGS"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("LimIsentoSSRem"))
      .col(QStringLiteral("IsentoGlobalSSRem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("SjProgRem"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("SjProgTxRem"))
      .col(QStringLiteral("IdTipoLinhaSS"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdClasseRem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("CALQS"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("RemParaSeguro"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("SIVA"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("CREF"), ColumnType::SmallInt, 0, zero);
  // The names come from a plain array, so they are converted at run time with fromLatin1;
  // QStringLiteral accepts only a literal. A name added to the list becomes one more SmallInt
  // column with default 0.
  for (const char *f :
       {"RVB", "SR",      "AJCP",          "AJCE",      "R7",         "IND",        "SF", "SN",     "DIU",
        "SB",  "RCC",     "RIHT",          "COMI",      "RFA",        "RDVR",       "HE", "RVBNSS", "RFPGCC",
        "ST",  "Interno", "DeclaracaoIRS", "ImpDiaRem", "ImpHoraRem", "ImpVUnitRem"})
    t.col(QString::fromLatin1(f), ColumnType::SmallInt, 0, zero);
  // These six are text of 20 with no default, so a code saved without them holds no value there,
  // unlike the flags above, which hold 0.
  for (const char *c :
       {"GeralCtb1CodRem", "GeralCtb2CodRem", "AnaCtb1CodRem", "AnaCtb2CodRem", "OrcCtb1CodRem", "OrcCtb2CodRem"})
    t.col(QString::fromLatin1(c), ColumnType::Text, 20);
  // IdCodRem identifies the row, while CodRem is the code that users of the table look up, hence
  // an index of its own.
  t.control().index(QStringLiteral("IX_CodRemuneracoes_Cod"), {QStringLiteral("CodRem")}, true);
  return t;
}

} // namespace

void registerSchema() {
  TablesSchema::registerSchema();
  // The absence types, prize classes, contract types and Segurança Social
  // regimes the pay run reads.
  BancosSchema::registerSchema();
  ContratosSchema::registerSchema();
  SegSocialSchema::registerSchema();
  EmployeesSchema::registerSchema();
  TabelasIRSSchema::registerSchema();
  TiposRendimento::registerSchema();
  // Must stay a reference: declarations made on a copy would never reach the shared catalogue.
  // Everything added through it belongs to the company-year databases.
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  declara(cat, configBase());
  declara(cat, periodo());
  declara(cat, calendarioEmpresa());
  declara(cat, codRemuneracoes());
  RecibosSchema::declara(cat);
  ProcessamentoSchema::declara(cat);
  LinhasEntradaSchema::declara(cat);
  DiasSchema::declara(cat);
  IntegracaoSchema::declara(cat);
  // The catalogue builds this step itself, at a point where all the tables above are declared; a
  // table declared below this line would not yet be known to it.
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // The pay codes' income year as an integer, in the years that made it a small one.
  cat.addStep(SchemaStep(144, QStringLiteral("ano do rendimento dos códigos de remuneração em inteiro"))
                  .redefineColumn(QStringLiteral("CodRemuneracoes"), QStringLiteral("AnoRRem")));
}

} // namespace PayrollSchema
