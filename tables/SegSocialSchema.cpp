#include "SegSocialSchema.h"

#include "TablesSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace SegSocialSchema {

namespace {

const QString zero = QStringLiteral("0");

// Contribution regimes: the employee's and the employer's rates in percent
// (11 is 11 %), their sum as the card showed it when saved, notes, and the
// letters S and O of the accounting integration's account masks.
TableDef segSocial() {
  TableDef t;
  t.name = QStringLiteral("SegSocial");
  t.identity(QStringLiteral("IdSegSocial"))
      .col(QStringLiteral("CodSegSocial"), ColumnType::Text, 4)
      .col(QStringLiteral("DescSegSocial"), ColumnType::Text, 50)
      .money(QStringLiteral("TxFuncSegSocial"))
      .money(QStringLiteral("TxEmpresaSegSocial"))
      .money(QStringLiteral("TxTotal"))
      .col(QStringLiteral("DescDetalhada"), ColumnType::Text, 150)
      .col(QStringLiteral("CTB1SegSocial"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2SegSocial"), ColumnType::Text, 20)
      .control()
      .index(QStringLiteral("IX_SegSocial_Cod"), {QStringLiteral("CodSegSocial")}, true);
  return t;
}

// Remuneration classes of the monthly declaration: TipoLinhaSS is the number
// (0 to 23) of the declaration class, never its letter (12 and 20 share B).
TableDef linhasMapaSS() {
  TableDef t;
  t.name = QStringLiteral("LinhasMapaSS");
  t.identity(QStringLiteral("IdTipoLinhaSS"))
      .col(QStringLiteral("NumLinhaSS"), ColumnType::Text, 10)
      .col(QStringLiteral("DescLinhaSS"), ColumnType::Text, 50)
      .col(QStringLiteral("TipoLinhaSS"), ColumnType::SmallInt, 0, zero)
      .control()
      .index(QStringLiteral("IX_LinhasMapaSS_Num"), {QStringLiteral("NumLinhaSS")}, true);
  return t;
}

} // namespace

void registerSchema() {
  TablesSchema::registerSchema();
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.declare(segSocial());
  cat.declare(linhasMapaSS());
  // Every year database has had SegSocial and CRSS (with all the centres'
  // columns) since the first catalogue: the step adds what they lack and
  // drops nothing, so no row or value is lost.
  SchemaStep passo(10, QStringLiteral("tabelas da Segurança Social"));
  for (const char *c :
       {"TxTotal", "DescDetalhada", "CTB1SegSocial", "CTB2SegSocial", "Registo", "ControloUser", "ControloData"})
    passo.addColumn(QStringLiteral("SegSocial"), QString::fromLatin1(c));
  passo.data(QStringLiteral("UPDATE SegSocial SET TxTotal = COALESCE(TxFuncSegSocial, 0) + "
                            "COALESCE(TxEmpresaSegSocial, 0)"));
  passo.addIndex(QStringLiteral("SegSocial"), QStringLiteral("IX_SegSocial_Cod"));
  passo.addTable(QStringLiteral("LinhasMapaSS"));
  passo.addIndex(QStringLiteral("CRSS"), QStringLiteral("IX_CRSS_Cod"));
  cat.addStep(passo);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
}

} // namespace SegSocialSchema
