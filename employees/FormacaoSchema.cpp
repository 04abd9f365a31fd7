#include "FormacaoSchema.h"

#include "platform/db/SchemaCatalogue.h"
#include "platform/db/SchemaStep.h"

namespace FormacaoSchema {

namespace {

const QString zero = QStringLiteral("0");

// One row per training action. CodAccao is the card's look-up code (no index
// makes it unique); dates are "yyyy-MM-dd" texts; TipoAccao 0 internal, 1
// external; HigSegAccao 1 for an action on hygiene and safety at work;
// CustoAccao in the base currency.
// The stamps in the order the update step first made both tables with.
const QStringList carimbos = {QStringLiteral("Registo"), QStringLiteral("ControloData"),
                              QStringLiteral("ControloUser")};

TableDef formacao() {
  TableDef t;
  t.name = QStringLiteral("Formacao");
  t.identity(QStringLiteral("IdAccao"))
      .col(QStringLiteral("CodAccao"), ColumnType::Text, 15)
      .col(QStringLiteral("DescAccao"), ColumnType::Text, 60)
      .col(QStringLiteral("ObsAccao"), ColumnType::Text, 1500)
      .col(QStringLiteral("DtIniAccao"), ColumnType::Text, 10)
      .col(QStringLiteral("DtFimAccao"), ColumnType::Text, 10)
      .money(QStringLiteral("DuracaoAccao"))
      .col(QStringLiteral("TipoAccao"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("HigSegAccao"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("CustoAccao"))
      .control(carimbos)
      .col(QStringLiteral("EntNomeAccao"), ColumnType::Text, 50)
      .col(QStringLiteral("EntNifAccao"), ColumnType::Text, 20);
  return t;
}

// One row per participant of an action (employee and action); a new one has
// 0 hours and is approved (AprovPartAccao 1).
TableDef formacaoPessoa() {
  TableDef t;
  t.name = QStringLiteral("FormacaoPessoa");
  t.identity(QStringLiteral("IdPartAccao"))
      .col(QStringLiteral("IdAccao"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("ObsPartAccao"), ColumnType::Text, 250)
      .money(QStringLiteral("NHPartAccao"))
      .col(QStringLiteral("AprovPartAccao"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("NotaPartAccao"))
      .control(carimbos)
      // An action's participants are read and deleted together.
      .index(QStringLiteral("IX_FormacaoPessoa_Accao"), {QStringLiteral("IdAccao"), QStringLiteral("IdPessoa")});
  return t;
}

// Year databases made before: both tables; a Formacao made without the
// training entity gets its two columns (empty texts in the actions already
// there) and notes of 1 500 characters.
SchemaStep passoFormacao() {
  SchemaStep s(23, QStringLiteral("acções de formação e os seus participantes"));
  s.addTable(QStringLiteral("Formacao"))
      .addTable(QStringLiteral("FormacaoPessoa"))
      .addColumn(QStringLiteral("Formacao"), QStringLiteral("EntNomeAccao"))
      .addColumn(QStringLiteral("Formacao"), QStringLiteral("EntNifAccao"))
      .data(QStringLiteral("UPDATE Formacao SET EntNomeAccao = '' WHERE EntNomeAccao IS NULL"))
      .data(QStringLiteral("UPDATE Formacao SET EntNifAccao = '' WHERE EntNifAccao IS NULL"))
      .widenColumn(QStringLiteral("Formacao"), QStringLiteral("ObsAccao"));
  return s;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  for (const TableDef &t : {formacao(), formacaoPessoa()})
    cat.declare(t);
  cat.addStep(passoFormacao());
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
}

} // namespace FormacaoSchema
