#include "ProcessamentoSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace ProcessamentoSchema {

namespace {

// The summary of a processed slip, one row per slip.
TableDef resumoRecibo() {
  TableDef t;
  t.name = QStringLiteral("ResumoRecibo");
  t.col(QStringLiteral("IdRecibo"), ColumnType::Integer, 0, QString(), true);
  for (const char *m : {"TSujSS",          "TNaoSujSS",       "TSujSSEmp", "TNaoSujSSEmp",  "TSujIRS",
                        "TNaoSujIRS",      "TNaoSujNada",     "TAbonos",   "TDescontos",    "TotalNaoOficial",
                        "TxSSPessoa",      "TxSSEmpresa",     "DescSS",    "TotalSSPessoa", "TotalSSEmpresa",
                        "AcertoSS",        "TxIRSPessoa",     "TotalIRS",  "TotalEspIRS",   "SobreTaxaIRS",
                        "TotIRSSobreTaxa", "RemMinGarantida", "TotalIVA",  "TotalSujIVA",   "ValorCCRef"})
    t.money(QString::fromLatin1(m));
  t.key({QStringLiteral("IdRecibo")});
  return t;
}

} // namespace

void declara(SchemaCatalogue &cat) {
  cat.declare(resumoRecibo());
}

} // namespace ProcessamentoSchema
