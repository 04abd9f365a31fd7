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

TableDef cfgMail() {
  TableDef t;
  t.name = QStringLiteral("CfgMail");
  t.identity(QStringLiteral("IdMail"))
      .col(QStringLiteral("CodMail"), ColumnType::Text, 20)
      .col(QStringLiteral("HTMLMail"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .col(QStringLiteral("SubjectMail"), ColumnType::Text, 100)
      .col(QStringLiteral("TipoMail"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("MsgMail"), ColumnType::Text, 2500)
      .col(QStringLiteral("FileMail"), ColumnType::Blob)
      .control({QStringLiteral("Registo"), QStringLiteral("ControloData"), QStringLiteral("ControloUser")})
      .keyFill(50)
      .index(QStringLiteral("ChavePrimCfgMail"), {QStringLiteral("CodMail")}, true, 50);
  return t;
}

// The record of the messages sent for a document: one row per document
// (kind and id), DocEmail counting the sends the server accepted.
TableDef documentoSign() {
  TableDef t;
  t.name = QStringLiteral("DocumentoSign");
  t.identity(QStringLiteral("IdSign"))
      .col(QStringLiteral("IdDoc"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("Tipo"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("DocSign"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("DtHrSign"), ColumnType::Text, 19)
      .col(QStringLiteral("AuthSign"), ColumnType::Text, 50)
      .col(QStringLiteral("OpSign"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("DocEmail"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DtHrEmail"), ColumnType::Text, 19)
      .col(QStringLiteral("ToEmail"), ColumnType::Text, 60)
      .index(QStringLiteral("IX_DocumentoSign_Doc"), {QStringLiteral("IdDoc"), QStringLiteral("Tipo")}, true);
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.declare(listaMail());
  cat.declare(cfgMail());
  cat.declare(documentoSign());
  cat.addStep(SchemaStep(10, QStringLiteral("definições das mensagens de email")).addTable(QStringLiteral("CfgMail")));
  // The address lists too, where a year lacks them (the list window widens a narrower command).
  // One template per code (the table made where a year lacks it). A year whose table took a code twice keeps every
  // template: the later rows of a repeated code are renamed "code#id" (within
  // the 20 characters) before the code is made unique.
  cat.addStep(SchemaStep(82, QStringLiteral("código único das definições das mensagens de email"))
                  .addTable(QStringLiteral("CfgMail"))
                  .data(QStringLiteral("UPDATE CfgMail SET CodMail = SUBSTR(CodMail, 1, 12) || '#' || "
                                       "CAST(IdMail AS VARCHAR(7)) WHERE EXISTS (SELECT 1 FROM CfgMail AS o WHERE "
                                       "o.CodMail = CfgMail.CodMail AND o.IdMail < CfgMail.IdMail)"))
                  .addIndex(QStringLiteral("CfgMail"), QStringLiteral("ChavePrimCfgMail")));
  cat.addStep(SchemaStep(75, QStringLiteral("registo dos emails enviados por documento e listas de endereços"))
                  .addTable(QStringLiteral("DocumentoSign"))
                  .addTable(QStringLiteral("ListaMail")));
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // A definition saved without its kind of body is taken as HTML; the attachment's column.
  cat.addStep(SchemaStep(83, QStringLiteral("definições das mensagens de email em HTML e com anexo"))
                  .redefineColumn(QStringLiteral("CfgMail"), QStringLiteral("HTMLMail"))
                  .addColumn(QStringLiteral("CfgMail"), QStringLiteral("FileMail")));
}

} // namespace MailSchema
