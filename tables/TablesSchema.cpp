#include "TablesSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace TablesSchema {

namespace {

void declara(SchemaCatalogue &cat, const TableDef &t) {
  cat.declare(t);
}
} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);

  // Regional Segurança Social centres; the start-up takes a year without
  // NifCRSS for one that must be updated.
  TableDef crss;
  crss.name = QStringLiteral("CRSS");
  crss.identity(QStringLiteral("IdCRSS"))
      .col(QStringLiteral("CodCRSS"), ColumnType::Text, 10)
      .col(QStringLiteral("DescCRSS"), ColumnType::Text, 50)
      .col(QStringLiteral("NifCRSS"), ColumnType::Text, 15)
      .col(QStringLiteral("ObsCRSS"), ColumnType::Text, 500)
      .col(QStringLiteral("NumCRSS"), ColumnType::Text, 15)
      .col(QStringLiteral("CTB1CRSS"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2CRSS"), ColumnType::Text, 20)
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .index(QStringLiteral("IX_CRSS_Cod"), {QStringLiteral("CodCRSS")}, true);
  declara(cat, crss);

  // Employee situations: ProcessaStatus is one digit as text, the processing
  // mode of the employees in it ("0" every slip, "1" left the company, "2"
  // zero slips, "3" no slips but counted in the official maps, "4" one
  // complement line of IdCodRem at PercComplemento).
  TableDef status;
  status.name = QStringLiteral("Status");
  status.identity(QStringLiteral("IdStatus"))
      .col(QStringLiteral("CodStatus"), ColumnType::Text, 10)
      .col(QStringLiteral("DescStatus"), ColumnType::Text, 50)
      .col(QStringLiteral("ProcessaStatus"), ColumnType::Text, 1, QStringLiteral("'0'"))
      .col(QStringLiteral("IdCodRem"), ColumnType::Integer, 0, QStringLiteral("0"))
      .money(QStringLiteral("PercComplemento"))
      .control()
      // What the situation gives the Segurança Social map of an employee with no observation of his own.
      .col(QStringLiteral("ObsSegSocial"), ColumnType::Text, 100);
  declara(cat, status);
  cat.addStep(SchemaStep(6, QStringLiteral("situações dos funcionários")).addTable(QStringLiteral("Status")));
  cat.addStep(SchemaStep(12, QStringLiteral("observação da Segurança Social das situações dos funcionários"))
                  .addColumn(QStringLiteral("Status"), QStringLiteral("ObsSegSocial")));
  // The situations' own window stamps its rows as every reference table does.
  SchemaStep carimbos(15, QStringLiteral("registo das situações dos funcionários"));
  for (const char *c : {"Registo", "ControloUser", "ControloData"})
    carimbos.addColumn(QStringLiteral("Status"), QString::fromLatin1(c));
  cat.addStep(carimbos);

  // The company's sections, to which employees are assigned (Funcionario.IdSeccao);
  // CTB1Seccao and CTB2Seccao name the section in the accounting integrations.
  // One row per code: a typed code is looked up before a row is added.
  TableDef seccao;
  seccao.name = QStringLiteral("Seccao");
  seccao.identity(QStringLiteral("IdSeccao"))
      .col(QStringLiteral("CodSeccao"), ColumnType::Text, 10)
      .col(QStringLiteral("DescSeccao"), ColumnType::Text, 50)
      .col(QStringLiteral("CTB1Seccao"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2Seccao"), ColumnType::Text, 20)
      .control()
      .index(QStringLiteral("IX_Seccao_Cod"), {QStringLiteral("CodSeccao")}, true);
  declara(cat, seccao);
  cat.addStep(SchemaStep(8, QStringLiteral("secções da empresa")).addTable(QStringLiteral("Seccao")));
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
}

} // namespace TablesSchema
