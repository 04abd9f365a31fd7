#include "ListingsSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace ListingsSchema {

namespace {

// The record stamps of these tables are plain texts: the dates as
// "yyyy-MM-dd" and, in UserLista, Registo holds the kind of the application
// that wrote the row (empty for ours), so they cannot be date columns.
TableDef &carimbos(TableDef &t) {
  return t.col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .col(QStringLiteral("Registo"), ColumnType::Text, 10);
}

TableDef listagens(bool principal) {
  const QString zero = QStringLiteral("0");
  TableDef t;
  t.name = QStringLiteral("Listagens");
  t.col(QStringLiteral("NumListagem"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("DescListagem"), ColumnType::Text, 100)
      .col(QStringLiteral("MenuListagem"), ColumnType::SmallInt, 0, zero)
      // 50 wide, as the update step rebuilds it: imported captions are cut to 50.
      .col(QStringLiteral("NomeMenuListagem"), ColumnType::Text, 50)
      .col(QStringLiteral("RefListagem"), ColumnType::Text, 25)
      .col(QStringLiteral("SubRefListagem"), ColumnType::Text, 25)
      .col(QStringLiteral("SQLListagem"), ColumnType::Text, 4000)
      .col(QStringLiteral("PermiListagem"), ColumnType::Text, 10)
      .col(QStringLiteral("ConfListagem"), ColumnType::Blob)
      .col(QStringLiteral("TodosListagem"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .col(QStringLiteral("TemListagem"), ColumnType::SmallInt, 0, QStringLiteral("1"));
  // On the embedded database the main database's listings are for the users
  // granted them, and of no kind, until told.
  for (ColumnDef &c : t.columns)
    if (principal && (c.name == QLatin1String("TodosListagem") || c.name == QLatin1String("TemListagem")))
      c.embeddedDefaultSql = zero;
  carimbos(t)
      .col(QStringLiteral("ImpressoraListagem"), ColumnType::Text, 100)
      .col(QStringLiteral("FormListagem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("VersaoListagem"), ColumnType::Text, 10)
      .col(QStringLiteral("DataListagem"), ColumnType::Text, 10)
      .col(QStringLiteral("AlertaListagem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("TipoResListagem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ResultListagem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("OperacaoListagem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("MsgListagem"), ColumnType::Text, 250)
      .col(QStringLiteral("FiltroListagem"), ColumnType::Blob)
      .index(QStringLiteral("ChkPrim_Listagens"), {QStringLiteral("NumListagem")}, true);
  return t;
}

TableDef userLista() {
  TableDef t;
  t.name = QStringLiteral("UserLista");
  t.col(QStringLiteral("CodUser"), ColumnType::Text, 10)
      .col(QStringLiteral("NumListagem"), ColumnType::Integer, 0, QStringLiteral("0"));
  carimbos(t).index(QStringLiteral("ChkPrim_UserLista"), {QStringLiteral("CodUser"), QStringLiteral("NumListagem")},
                    true);
  return t;
}

} // namespace

void registerSchema() {
  for (DatabaseKind kind : {DatabaseKind::Main, DatabaseKind::CompanyYear}) {
    SchemaCatalogue &cat = SchemaCatalogue::of(kind);
    cat.declare(listagens(kind == DatabaseKind::Main));
    cat.declare(userLista());
  }
  // Years made before the listings carried their version and date.
  SchemaCatalogue::of(DatabaseKind::CompanyYear)
      .addStep(SchemaStep(26, QStringLiteral("versão e data das listagens"))
                   .addColumn(QStringLiteral("Listagens"), QStringLiteral("VersaoListagem"))
                   .addColumn(QStringLiteral("Listagens"), QStringLiteral("DataListagem")));
  SchemaCatalogue::of(DatabaseKind::Main)
      .addStep(SchemaStep(83, QStringLiteral("valores por omissão das listagens"))
                   .redefineColumn(QStringLiteral("Listagens"), QStringLiteral("TodosListagem"))
                   .redefineColumn(QStringLiteral("Listagens"), QStringLiteral("TemListagem")));
}

} // namespace ListingsSchema
