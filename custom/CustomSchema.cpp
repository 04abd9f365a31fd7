#include "CustomSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace CustomSchema {

namespace {

// Stamps written as "yyyy-MM-dd" texts and the user's code.
TableDef &carimbos(TableDef &t) {
  return t.col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10);
}

// The screens' and the rules' stamps, in the order those tables were first made with.
QStringList carimbosEcran() {
  return {QStringLiteral("Registo"), QStringLiteral("ControloData"), QStringLiteral("ControloUser")};
}

TableDef graficos() {
  const QString zero = QStringLiteral("0");
  TableDef t;
  t.name = QStringLiteral("Graficos");
  t.col(QStringLiteral("NumGraf"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("DescGraf"), ColumnType::Text, 50)
      .col(QStringLiteral("ObsGraf"), ColumnType::Text, 250)
      .col(QStringLiteral("TipoGraf"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("MenuGraf"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("DescMenuGraf"), ColumnType::Text, 50)
      .col(QStringLiteral("FormGraf"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("TodosGraf"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("VersaoGraf"), ColumnType::Text, 20)
      .col(QStringLiteral("DataGraf"), ColumnType::Text, 10)
      .col(QStringLiteral("ConfGraf"), ColumnType::Blob)
      .col(QStringLiteral("FileGraf"), ColumnType::Blob);
  carimbos(t).index(QStringLiteral("ChkPrim_Graficos"), {QStringLiteral("NumGraf")}, true);
  return t;
}

TableDef userGraf() {
  TableDef t;
  t.name = QStringLiteral("UserGraf");
  t.identity(QStringLiteral("IdUGraf"))
      .col(QStringLiteral("NumGraf"), ColumnType::Integer)
      .col(QStringLiteral("CodUser"), ColumnType::Text, 10);
  carimbos(t).index(QStringLiteral("ChkPrim_UserGraf"), {QStringLiteral("NumGraf"), QStringLiteral("CodUser")}, true);
  return t;
}

TableDef ecran() {
  const QString zero = QStringLiteral("0");
  TableDef t;
  t.name = QStringLiteral("Ecran");
  t.identity(QStringLiteral("IdEcran"))
      .col(QStringLiteral("NumEcran"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("TipoEcran"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ActivoEcran"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ObsEcran"), ColumnType::Text, 250)
      .col(QStringLiteral("TabelaEcran"), ColumnType::Text, 50)
      .col(QStringLiteral("ChaveEcran"), ColumnType::Text, 50)
      .col(QStringLiteral("ListaEcran"), ColumnType::Text, 50)
      .col(QStringLiteral("FichaEcran"), ColumnType::Text, 50)
      .col(QStringLiteral("VersaoEcran"), ColumnType::Text, 30)
      .col(QStringLiteral("TituloEcran"), ColumnType::Text, 50)
      .col(QStringLiteral("MenuEcran"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("NomeMenuEcran"), ColumnType::Text, 50)
      .col(QStringLiteral("ObjEcran"), ColumnType::Blob)
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .index(QStringLiteral("ChavePrimEcran"), {QStringLiteral("NumEcran"), QStringLiteral("TipoEcran")}, true, 50)
      .keyFill(50);
  return t;
}

// The rules of the record windows: one row per rule, run in the order of
// OrdemRegra within its location.
TableDef regra() {
  const QString zero = QStringLiteral("0");
  TableDef t;
  t.name = QStringLiteral("Regra");
  t.identity(QStringLiteral("IdRegra"))
      .col(QStringLiteral("LocalRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("OrdemRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("DescRegra"), ColumnType::Text, 50)
      .col(QStringLiteral("ActivaRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("UsoRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("TSQLRegra"), ColumnType::Text, 4000)
      .col(QStringLiteral("ObsRegra"), ColumnType::Text, 50)
      .col(QStringLiteral("TipoResRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ResultRegra"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("FalhaRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("MsgRegra"), ColumnType::Text, 50)
      .col(QStringLiteral("OkRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("OkNextRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ErrRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ErrNextRegra"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("SNRegra"), ColumnType::SmallInt, 0, zero);
  t.control(carimbosEcran())
      .index(QStringLiteral("ChavePrimRegra"), {QStringLiteral("LocalRegra"), QStringLiteral("OrdemRegra")}, true, 50)
      .keyFill(50);
  return t;
}

} // namespace

void registerSchema() {
  // The start-up probes the charts in either database: both carry them.
  for (DatabaseKind kind : {DatabaseKind::Main, DatabaseKind::CompanyYear}) {
    SchemaCatalogue &cat = SchemaCatalogue::of(kind);
    cat.declare(graficos());
    cat.declare(userGraf());
  }
  SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  ano.declare(ecran());
  ano.declare(regra());
  // Databases made before the rules had their table get it empty.
  SchemaStep passo(80, QStringLiteral("regras dos ecrãs"));
  passo.addTable(QStringLiteral("Regra"));
  ano.addStep(passo);
  // The rules' location, order, result kind and flag take no value as any
  // other column does.
  SchemaStep paginas(114, QStringLiteral("ecrãs e regras como declarados"));
  for (const char *c : {"LocalRegra", "OrdemRegra", "TipoResRegra", "SNRegra"})
    paginas.redefineColumn(QStringLiteral("Regra"), QString::fromLatin1(c));
  ano.addStep(paginas);
  // The screens' and rules' indexes half filled, their tables' pages as any table's.
  ano.addStep(SchemaStep(123, QStringLiteral("índices dos ecrãs e das regras meio cheios"))
                  .fillFactor(QStringLiteral("Ecran"))
                  .fillFactor(QStringLiteral("Regra")));
}

} // namespace CustomSchema
