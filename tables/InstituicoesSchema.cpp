#include "InstituicoesSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace InstituicoesSchema {

namespace {

// The columns a trade union and an insurance policy share, each named after
// its table (CodSindicato, DescSeguradora ...). Telephones, contact, e-mail and
// web page take any length.
TableDef instituicao(const QString &tabela) {
  const auto n = [&](const char *prefixo) { return QString::fromLatin1(prefixo) + tabela; };
  TableDef t;
  t.name = tabela;
  t.identity(n("Id"))
      .col(n("Cod"), ColumnType::Text, 10)
      .col(n("Desc"), ColumnType::Text, 50)
      .col(n("Mora"), ColumnType::Text, 50)
      .col(n("Loca"), ColumnType::Text, 50)
      .col(n("CPost"), ColumnType::Text, 50);
  for (const char *c : {"Tele1", "Tele2", "Fax", "Contacto", "EMail", "WWW"})
    t.col(n(c), ColumnType::Memo);
  t.col(n("Obs"), ColumnType::Text, 250);
  return t;
}

TableDef sindicato() {
  TableDef t = instituicao(QStringLiteral("Sindicato"));
  // The union's names in the accounting integrations: kept, never edited here.
  t.col(QStringLiteral("CTB1Sindicato"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2Sindicato"), ColumnType::Text, 20)
      .control()
      .index(QStringLiteral("IX_Sindicato_Cod"), {QStringLiteral("CodSindicato")}, true);
  return t;
}

// One row per policy: the insurer's code (4 characters in the insurers' file)
// and the policy number (20 there) are typed on the card within those widths.
TableDef seguradora() {
  TableDef t = instituicao(QStringLiteral("Seguradora"));
  t.col(QStringLiteral("CNSeguradora"), ColumnType::Text, 50)
      .col(QStringLiteral("APSeguradora"), ColumnType::Text, 50)
      .control()
      .index(QStringLiteral("IX_Seguradora_Cod"), {QStringLiteral("CodSeguradora")}, true);
  return t;
}

// Employers' associations: the official code, designation and full name, the
// company's member number, its admission date ("yyyy-MM-dd") and the district;
// AnoActAsso is the year of the official list that last refreshed the row.
TableDef associacao() {
  TableDef t;
  t.name = QStringLiteral("Associacao");
  t.identity(QStringLiteral("IdAsso"))
      .col(QStringLiteral("CodAsso"), ColumnType::Text, 3)
      .col(QStringLiteral("DescAsso"), ColumnType::Text, 50)
      .col(QStringLiteral("NomeCompletoAsso"), ColumnType::Text, 250)
      .col(QStringLiteral("NSocioAsso"), ColumnType::Text, 20)
      .col(QStringLiteral("DtAdmAsso"), ColumnType::Text, 10)
      .col(QStringLiteral("DistritoAsso"), ColumnType::Text, 50)
      // The stamps in the order the update step first made the table with.
      .control({QStringLiteral("Registo"), QStringLiteral("ControloData"), QStringLiteral("ControloUser")})
      .col(QStringLiteral("AnoActAsso"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .index(QStringLiteral("IX_Associacao_Cod"), {QStringLiteral("CodAsso")}, true);
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.declare(sindicato());
  cat.declare(seguradora());
  cat.declare(associacao());
  cat.addStep(SchemaStep(10, QStringLiteral("sindicatos, apólices de seguro e associações patronais"))
                  .addTable(QStringLiteral("Sindicato"))
                  .addTable(QStringLiteral("Seguradora"))
                  .addTable(QStringLiteral("Associacao")));
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
}

} // namespace InstituicoesSchema
