#include "ProcessamentoSchema.h"

#include "platform/db/SchemaCatalogue.h"
#include "platform/db/SchemaStep.h"

namespace ProcessamentoSchema {

namespace {

const QString kZero = QStringLiteral("0");

// The computed lines of a processed slip: one row per valued line, with its
// IRS and Segurança Social parts, so the declarations and the slip print
// read them back without recomputing anything.
TableDef linhasRecibos() {
  TableDef t;
  t.name = QStringLiteral("LinhasRecibos");
  t.identity(QStringLiteral("IdLinhaRecibo"))
      .col(QStringLiteral("IdRecibo"), ColumnType::Integer, 0, kZero, true)
      .col(QStringLiteral("NumLinha"), ColumnType::Integer, 0, kZero)
      .col(QStringLiteral("CodRemLinha"), ColumnType::Text, 14)
      .col(QStringLiteral("CodRemRealLinha"), ColumnType::Text, 14)
      .col(QStringLiteral("DescRemLinha"), ColumnType::Text, 100)
      // 0 a remuneration line, 1 a deduction line.
      .col(QStringLiteral("TipoRemLinha"), ColumnType::SmallInt, 0, kZero)
      // 0 ordinary, 1 IRS, 2 Segurança Social, 3 absence, 4 non-official
      // deduction, 5 holidays.
      .col(QStringLiteral("TipoDescontoLinha"), ColumnType::SmallInt, 0, kZero)
      // The code's Segurança Social kind: 1 both shares, 2 employer's rate
      // halved, 3 no employer share, 4 a third of the employer's rate.
      .col(QStringLiteral("SujSS"), ColumnType::SmallInt, 0, kZero)
      .col(QStringLiteral("SujIVA"), ColumnType::SmallInt, 0, kZero)
      .col(QStringLiteral("Art99"), ColumnType::SmallInt, 0, kZero)
      .col(QStringLiteral("LCRef"), ColumnType::SmallInt, 0, kZero);
  for (const char *m : {"DiasRem", "HorasRem", "ValDiaRem", "ValorRem", "DescFaltasRem", "ValSujIRS", "ValIsentoIRS",
                        "ValSujSS", "ValIsentoSS", "ValSujSSEmp", "ValIsentoSSEmp", "TxSSPessoa", "TxSSEmpresa",
                        "ValSSPessoa", "ValSSEmpresa", "ValIRS", "TRealHorasLinha", "TRealDiasLinha"})
    t.money(QString::fromLatin1(m));
  // 1 on lines written by this program; 2 marked lines whose contributions
  // an older update recomputed.
  t.col(QStringLiteral("OkLinha"), ColumnType::Money, 0, QStringLiteral("1"));
  t.index(QStringLiteral("IX_LinhasRecibos_Recibo"), {QStringLiteral("IdRecibo"), QStringLiteral("NumLinha")});
  return t;
}

// The summary's money columns; the update of an older year database adds
// those it lacks.
const char *const kColunasResumo[] = {
    "TSujSS",      "TNaoSujSS",     "TSujSSEmp",       "TNaoSujSSEmp",    "TSujIRS",     "TNaoSujIRS",
    "TNaoSujNada", "TAbonos",       "TDescontos",      "TotalNaoOficial", "TxSSPessoa",  "TxSSEmpresa",
    "DescSS",      "TotalSSPessoa", "TotalSSEmpresa",  "AcertoSS",        "TxIRSPessoa", "TotalIRS",
    "TotalEspIRS", "SobreTaxaIRS",  "TotIRSSobreTaxa", "RemMinGarantida", "TotalIVA",    "TotalSujIVA",
    "ValorCCRef",  "TIsentoJovem"};

// The summary of a processed slip, one row per slip.
TableDef resumoRecibo() {
  TableDef t;
  t.name = QStringLiteral("ResumoRecibo");
  t.col(QStringLiteral("IdRecibo"), ColumnType::Integer, 0, QString(), true);
  for (const char *m : kColunasResumo)
    t.money(QString::fromLatin1(m));
  t.key({QStringLiteral("IdRecibo")});
  return t;
}

} // namespace

void declara(SchemaCatalogue &cat) {
  cat.declare(linhasRecibos());
  cat.declare(resumoRecibo());
  // Year databases made before slips were processed here.
  SchemaStep passo(6, QStringLiteral("processamento de recibos"));
  passo.addTable(QStringLiteral("LinhasRecibos"));
  for (const char *m : kColunasResumo)
    passo.addColumn(QStringLiteral("ResumoRecibo"), QString::fromLatin1(m));
  cat.addStep(passo);
}

} // namespace ProcessamentoSchema
