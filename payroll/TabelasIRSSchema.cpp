#include "TabelasIRSSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace TabelasIRSSchema {

namespace {

const QString kZero = QStringLiteral("0");

// Registo, ControloData and ControloUser as the tables file writes them:
// texts of 10 characters.
TableDef &controlo(TableDef &t) {
  return t.col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10);
}

TableDef &validade(TableDef &t) {
  return t.col(QStringLiteral("DataIniTab"), ColumnType::Text, 10)
      .col(QStringLiteral("DataFimTab"), ColumnType::Text, 10);
}

// Amounts that may be absent from an official line (no fixed deduction on a
// factor line, no deduction per dependant on a pension table) stay NULL, so
// the tables read back as they were published.
TableDef &montante(TableDef &t, const QString &nome) {
  return t.col(nome, ColumnType::Money);
}

TableDef irsMaster() {
  TableDef t;
  t.name = QStringLiteral("IRSMaster");
  t.identity(QStringLiteral("IdTab"))
      .col(QStringLiteral("CodTab"), ColumnType::Text, 10)
      // Long enough for the official situation texts (up to 120 characters).
      .col(QStringLiteral("DescTab"), ColumnType::Text, 150)
      .col(QStringLiteral("NTab"), ColumnType::Integer)
      .col(QStringLiteral("Casado"), ColumnType::SmallInt)
      .col(QStringLiteral("Titulares"), ColumnType::SmallInt)
      .col(QStringLiteral("Dependentes"), ColumnType::SmallInt)
      .col(QStringLiteral("Pensionista"), ColumnType::SmallInt)
      .col(QStringLiteral("Deficiente"), ColumnType::SmallInt)
      .col(QStringLiteral("FArmadas"), ColumnType::SmallInt);
  controlo(t);
  validade(t);
  t.index(QStringLiteral("ChkSeg_IRSMaster"), {QStringLiteral("NTab")}, true);
  t.index(QStringLiteral("IX_IRSMaster_Edicao"), {QStringLiteral("DataIniTab")});
  return t;
}

TableDef irsDetail() {
  TableDef t;
  t.name = QStringLiteral("IRSDetail");
  t.identity(QStringLiteral("IdTabLin")).col(QStringLiteral("IdTab"), ColumnType::Integer);
  t.money(QStringLiteral("RemMes")).money(QStringLiteral("TxMM"));
  montante(t, QStringLiteral("PAbater"));
  t.money(QStringLiteral("Factor"));
  montante(t, QStringLiteral("Limite"));
  montante(t, QStringLiteral("PDependente"));
  t.money(QStringLiteral("TxMaxEf"));
  // The line number inside its table and the source of its figures.
  t.col(QStringLiteral("NumLinha"), ColumnType::SmallInt).col(QStringLiteral("Fonte"), ColumnType::Memo);
  controlo(t);
  t.index(QStringLiteral("ChkSeg_IRSDetail"), {QStringLiteral("IdTab")});
  return t;
}

TableDef proc2023() {
  TableDef t;
  t.name = QStringLiteral("Proc2023");
  t.col(QStringLiteral("Id1"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("Id2"), ColumnType::Integer, 0, QString(), true)
      .key({QStringLiteral("Id1"), QStringLiteral("Id2")});
  return t;
}

TableDef tabelaIrs() {
  TableDef t;
  t.name = QStringLiteral("TabelaIRS");
  // The designation follows the key, as in the first catalogue.
  t.identity(QStringLiteral("IdTabIRS"))
      .col(QStringLiteral("DescTabIRS"), ColumnType::Text, 150)
      .col(QStringLiteral("CodTabIRS"), ColumnType::Text, 10)
      .col(QStringLiteral("NumTitulaIRS"), ColumnType::SmallInt, 0, kZero);
  controlo(t);
  validade(t);
  t.index(QStringLiteral("IX_TabelaIRS_Edicao"), {QStringLiteral("DataIniTab"), QStringLiteral("CodTabIRS")});
  return t;
}

TableDef linhasTabIrs() {
  TableDef t;
  t.name = QStringLiteral("LinhasTabIRS");
  t.identity(QStringLiteral("IdLinhaTabIRS"))
      .col(QStringLiteral("IdTabIRS"), ColumnType::Integer)
      .col(QStringLiteral("NumTitulaIRS"), ColumnType::SmallInt, 0, kZero)
      .col(QStringLiteral("NumLinhaIRS"), ColumnType::SmallInt, 0, kZero)
      .money(QStringLiteral("LimiteRemunIRS"));
  for (int k = 0; k <= 5; ++k)
    t.money(QStringLiteral("Dep%1IRS").arg(k));
  t.col(QStringLiteral("Fonte"), ColumnType::Memo);
  controlo(t);
  t.index(QStringLiteral("IX_LinhasTabIRS_Tabela"), {QStringLiteral("IdTabIRS")});
  return t;
}

TableDef proc2018() {
  TableDef t;
  t.name = QStringLiteral("Proc2018");
  t.col(QStringLiteral("Id1"), ColumnType::Integer).col(QStringLiteral("Id2"), ColumnType::Integer);
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  for (const TableDef &t : {irsMaster(), irsDetail(), proc2023(), tabelaIrs(), linhasTabIrs(), proc2018()})
    cat.declare(t);
  // Year databases made before the withholding tables were kept in them.
  SchemaStep passo(3, QStringLiteral("tabelas de retenção de IRS"));
  for (const QString &t : {QStringLiteral("IRSMaster"), QStringLiteral("IRSDetail"), QStringLiteral("Proc2023"),
                           QStringLiteral("LinhasTabIRS"), QStringLiteral("Proc2018")})
    passo.addTable(t);
  for (const ColumnDef &c : tabelaIrs().columns)
    passo.addColumn(QStringLiteral("TabelaIRS"), c.name);
  passo.addIndex(QStringLiteral("TabelaIRS"), QStringLiteral("IX_TabelaIRS_Edicao"));
  cat.addStep(passo);
  // The official tables' designations are longer than the older column held.
  cat.addStep(SchemaStep(5, QStringLiteral("designação das tabelas de IRS"))
                  .widenColumn(QStringLiteral("TabelaIRS"), QStringLiteral("DescTabIRS")));
  // The limit of the deduction formula is an amount like the line's others.
  cat.addStep(SchemaStep(116, QStringLiteral("limite da parcela a abater das tabelas de IRS em valor"))
                  .redefineColumn(QStringLiteral("IRSDetail"), QStringLiteral("Limite")));
}

} // namespace TabelasIRSSchema
