#include "MailSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace MailSchema {

namespace {

TableDef listaMail() {
  TableDef t;
  t.name = QStringLiteral("ListaMail");
  t.identity(QStringLiteral("IdLista"))
      .col(QStringLiteral("CodLista"), ColumnType::Text, 10)
      .col(QStringLiteral("DescLista"), ColumnType::Text, 50)
      .col(QStringLiteral("ObsLista"), ColumnType::Text, 250)
      // Full width from the start: the list window widens narrower ones.
      .col(QStringLiteral("SQLLista"), ColumnType::Text, 4000)
      .col(QStringLiteral("ActivaLista"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .index(QStringLiteral("ChkPrim_ListaMail"), {QStringLiteral("DescLista")});
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue::of(DatabaseKind::CompanyYear).declare(listaMail());
}

} // namespace MailSchema
