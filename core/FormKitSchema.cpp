#include "FormKitSchema.h"

TableDef tabelaLayout() {
  TableDef t;
  t.name = QStringLiteral("Layout");
  t.identity(QStringLiteral("IdLayout"))
      .col(QStringLiteral("IdForm"), ColumnType::Integer)
      .col(QStringLiteral("UsoLayout"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("CodUsr"), ColumnType::Text, 20)
      .col(QStringLiteral("DescLayout"), ColumnType::Text, 100)
      // The layout text as the bytes of its UTF-16LE encoding.
      .col(QStringLiteral("TxtLayout"), ColumnType::Blob)
      .col(QStringLiteral("PrivLayout"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("OffLayout"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("FiltroLayout"), ColumnType::Blob)
      .index(QStringLiteral("IdxLayoutForm"), {QStringLiteral("IdForm"), QStringLiteral("UsoLayout")});
  return t;
}

void registerFormKitSchema() {
  SchemaCatalogue::of(DatabaseKind::Main).add(tabelaLayout());
  SchemaCatalogue::of(DatabaseKind::CompanyYear).add(tabelaLayout());
}
