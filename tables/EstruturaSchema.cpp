#include "EstruturaSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace EstruturaSchema {

namespace {

const QString zero = QStringLiteral("0");

TableDef localTrabalho() {
  TableDef t;
  t.name = QStringLiteral("LocalTrabalho");
  t.identity(QStringLiteral("IdLocalTrabalho"))
      .col(QStringLiteral("CodLocalTrabalho"), ColumnType::Text, 10)
      .col(QStringLiteral("DescLocalTrabalho"), ColumnType::Text, 50)
      .control()
      .index(QStringLiteral("IX_LocalTrabalho_Cod"), {QStringLiteral("CodLocalTrabalho")}, true);
  return t;
}

// The cost centre: its work place, up to ten pay codes tied to it or allowed
// for it and five for holiday days (0: none); the accounting integrations'
// names are kept but never shown on the card.
QStringList colunasCCusto() {
  QStringList r{QStringLiteral("CodCCusto"), QStringLiteral("DescCCusto"), QStringLiteral("ObsCCusto"),
                QStringLiteral("ActivoCCusto"), QStringLiteral("IdLocalTrabalho")};
  for (int i = 1; i <= 10; ++i)
    r << QStringLiteral("IdRemCC%1").arg(i);
  for (int i = 1; i <= 5; ++i)
    r << QStringLiteral("IdRemCCF%1").arg(i);
  r << QStringLiteral("CTB1CCusto") << QStringLiteral("CTB2CCusto") << QStringLiteral("Registo")
    << QStringLiteral("ControloUser") << QStringLiteral("ControloData");
  return r;
}

TableDef ccusto() {
  TableDef t;
  t.name = QStringLiteral("CCusto");
  t.identity(QStringLiteral("IdCCusto"))
      .col(QStringLiteral("CodCCusto"), ColumnType::Text, 10)
      .col(QStringLiteral("DescCCusto"), ColumnType::Text, 50)
      .col(QStringLiteral("ObsCCusto"), ColumnType::Text, 50)
      .col(QStringLiteral("ActivoCCusto"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("IdLocalTrabalho"), ColumnType::Integer, 0, zero);
  for (int i = 1; i <= 10; ++i)
    t.col(QStringLiteral("IdRemCC%1").arg(i), ColumnType::Integer, 0, zero);
  for (int i = 1; i <= 5; ++i)
    t.col(QStringLiteral("IdRemCCF%1").arg(i), ColumnType::Integer, 0, zero);
  t.col(QStringLiteral("CTB1CCusto"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2CCusto"), ColumnType::Text, 20)
      .control()
      .index(QStringLiteral("IX_CCusto_Cod"), {QStringLiteral("CodCCusto")}, true);
  return t;
}

// The analytic centre; CTB1/CTB2 stand for the letters A and B of the
// accounting integration's account patterns.
TableDef centroAnalitico() {
  TableDef t;
  t.name = QStringLiteral("CentroAnalitico");
  t.identity(QStringLiteral("IdCentroAnalitico"))
      .col(QStringLiteral("CodCentroAnalitico"), ColumnType::Text, 10)
      .col(QStringLiteral("DescCentroAnalitico"), ColumnType::Text, 50)
      .col(QStringLiteral("CTB1CentroAnalitico"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2CentroAnalitico"), ColumnType::Text, 20)
      .control()
      .index(QStringLiteral("IX_CentroAnalitico_Cod"), {QStringLiteral("CodCentroAnalitico")}, true);
  return t;
}

// The official lists: filled by their import, only read here.
TableDef tabCae() {
  TableDef t;
  t.name = QStringLiteral("TabCAE");
  t.identity(QStringLiteral("IdCAE"))
      .col(QStringLiteral("CodCAE"), ColumnType::Text, 10)
      .col(QStringLiteral("DescCAE"), ColumnType::Text, 50);
  return t;
}

TableDef freguesia() {
  TableDef t;
  t.name = QStringLiteral("Freguesia");
  t.identity(QStringLiteral("IdFreg"))
      .col(QStringLiteral("CodFreg"), ColumnType::Text, 6)
      .col(QStringLiteral("DescFreg"), ColumnType::Text, 50)
      .col(QStringLiteral("ConcelhoFreg"), ColumnType::Text, 50)
      .col(QStringLiteral("DistritoFreg"), ColumnType::Text, 50)
      .index(QStringLiteral("IX_Freguesia_Cod"), {QStringLiteral("CodFreg")}, true);
  return t;
}

// The establishment: address, contacts, its Segurança Social and Relatório
// Único identifiers, its CAE code and its parish (0: none). The district and
// municipality are its own, stored as typed. The accounting integrations'
// codes are kept but never shown on the card, so a save leaves them.
TableDef estabelecimento() {
  TableDef t;
  t.name = QStringLiteral("Estabelecimento");
  t.identity(QStringLiteral("IdEstabelecimento"))
      .col(QStringLiteral("CodEstabelecimento"), ColumnType::Text, 10)
      .col(QStringLiteral("DescEstabelecimento"), ColumnType::Text, 50)
      .col(QStringLiteral("MoraEstabelecimento"), ColumnType::Text, 50)
      .col(QStringLiteral("LocaEstabelecimento"), ColumnType::Text, 50)
      .col(QStringLiteral("CPostEstabelecimento"), ColumnType::Text, 8)
      .col(QStringLiteral("LPostalEstabelecimento"), ColumnType::Text, 20)
      .col(QStringLiteral("Telefone1Estab"), ColumnType::Text, 9)
      .col(QStringLiteral("Telefone2Estab"), ColumnType::Text, 20)
      .col(QStringLiteral("FaxEstab"), ColumnType::Text, 9)
      // The contacts' names, job titles and e-mail hold whatever their boxes take: the boxes set no limit.
      .col(QStringLiteral("Contacto1Estab"), ColumnType::Text)
      .col(QStringLiteral("Cargo1ContactoEstab"), ColumnType::Text)
      .col(QStringLiteral("EMailContacto1Estab"), ColumnType::Text)
      .col(QStringLiteral("Contacto2Estab"), ColumnType::Text)
      .col(QStringLiteral("Cargo2ContactoEstab"), ColumnType::Text)
      .col(QStringLiteral("DistritoEstabelecimento"), ColumnType::Text, 20)
      .col(QStringLiteral("ConcelhoEstabelecimento"), ColumnType::Text, 20)
      .col(QStringLiteral("NCTREstabelecimento"), ColumnType::Text, 9)
      .col(QStringLiteral("ISSEstabelecimento"), ColumnType::Text, 30)
      .col(QStringLiteral("NSSEstabelecimento"), ColumnType::Text, 9)
      .col(QStringLiteral("IdRUEstabelecimento"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("CAEEstabelecimento"), ColumnType::Text, 10)
      .col(QStringLiteral("IdFreg"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("CTB1Estabelecimento"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2Estabelecimento"), ColumnType::Text, 20)
      .control()
      .index(QStringLiteral("IX_Estabelecimento_Cod"), {QStringLiteral("CodEstabelecimento")}, true);
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const QList<TableDef> tabelas{localTrabalho(), ccusto(), centroAnalitico(), tabCae(), freguesia(), estabelecimento()};
  for (const TableDef &t : tabelas)
    cat.declare(t);

  // Year databases made before these windows: the missing tables and the cost
  // centre's columns (older ones held the key alone); the employee's work
  // place and a movement's analytic centre are the employees' step 9.
  SchemaStep passo(9, QStringLiteral("estrutura da empresa: locais de trabalho, centros e estabelecimentos"));
  for (const char *t : {"LocalTrabalho", "CentroAnalitico", "TabCAE", "Freguesia", "Estabelecimento"})
    passo.addTable(QString::fromLatin1(t));
  for (const QString &c : colunasCCusto())
    passo.addColumn(QStringLiteral("CCusto"), c);
  for (const TableDef &t : tabelas)
    for (const IndexDef &i : t.indexes)
      passo.addIndex(t.name, i.name);
  cat.addStep(passo);

  // The establishment's CAE holds any code the CAE table does.
  SchemaStep cae(16, QStringLiteral("largura do CAE do estabelecimento"));
  cae.widenColumn(QStringLiteral("Estabelecimento"), QStringLiteral("CAEEstabelecimento"));
  cat.addStep(cae);

  // The establishment's accounting codes, for year databases made without them.
  SchemaStep contas(73, QStringLiteral("códigos de contabilidade do estabelecimento"));
  for (const char *c : {"CTB1Estabelecimento", "CTB2Estabelecimento"})
    contas.addColumn(QStringLiteral("Estabelecimento"), QString::fromLatin1(c));
  cat.addStep(contas);
  // The contacts' columns of a year made when they held 50 and 100 characters take any length.
  SchemaStep contactos(116, QStringLiteral("contactos do estabelecimento sem limite"));
  for (const char *c :
       {"Contacto1Estab", "Cargo1ContactoEstab", "EMailContacto1Estab", "Contacto2Estab", "Cargo2ContactoEstab"})
    contactos.widenColumn(QStringLiteral("Estabelecimento"), QString::fromLatin1(c));
  cat.addStep(contactos);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // The activity codes with no unique index on the code (their window keeps codes apart).
  cat.addStep(SchemaStep(138, QStringLiteral("códigos de actividade sem índice único do código"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_TabCAE_Cod")));
}

} // namespace EstruturaSchema
