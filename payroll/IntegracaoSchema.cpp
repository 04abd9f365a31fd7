#include "IntegracaoSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace IntegracaoSchema {

namespace {

const QString zero = QStringLiteral("0");

TableDef &curtos(TableDef &t, std::initializer_list<const char *> nomes) {
  for (const char *n : nomes)
    t.col(QString::fromLatin1(n), ColumnType::SmallInt, 0, zero);
  return t;
}

TableDef &textos(TableDef &t, std::initializer_list<const char *> nomes, int largura) {
  for (const char *n : nomes)
    t.col(QString::fromLatin1(n), ColumnType::Text, largura);
  return t;
}

// A key given by whoever writes the row, never numbered by the engine (on
// SQLite an INTEGER key would be the row id, numbered when left out).
TableDef &chaveDada(TableDef &t, const QString &n) {
  t.col(n, ColumnType::Integer, 0, QString(), true).columns.last().embeddedTypeSql = QStringLiteral("INT");
  return t.key({n});
}

// One row per integration run; its number is given by whoever writes it.
TableDef intInfo() {
  TableDef t;
  t.name = QStringLiteral("IntINFO");
  chaveDada(t, QStringLiteral("IdIntegracao"));
  textos(t, {"DataIniInt", "DataFimInt"}, 10);
  textos(t, {"DescInt"}, 50);
  curtos(t, {"TipoInt", "StatusInt", "TipoReciboInt", "FechaInt"});
  t.col(QStringLiteral("NumPeriodoInt"), ColumnType::Integer, 0, zero);
  return t;
}

// The accounting movement lines of a run.
TableDef intCtb() {
  TableDef t;
  t.name = QStringLiteral("IntCTB");
  t.col(QStringLiteral("IdIntegracao"), ColumnType::Integer).identity(QStringLiteral("IdAutoInt"));
  textos(t, {"TxtDocInt"}, 50);
  textos(t, {"DataInt"}, 10);
  textos(t, {"ContaInt"}, 20);
  textos(t, {"NomeContaInt"}, 50);
  textos(t, {"CodDiarioInt"}, 10);
  textos(t, {"DescDiarioInt"}, 50);
  textos(t, {"CodDocInt"}, 10);
  textos(t, {"DescDocInt"}, 50);
  t.col(QStringLiteral("NumDocInt"), ColumnType::Integer)
      .money(QStringLiteral("DebitoInt"))
      .money(QStringLiteral("CreditoInt"));
  curtos(t, {"ErroInt", "MesMovInt", "CtrInt", "OrigemInt"});
  textos(t, {"ContaCusto", "ContaPartida"}, 20);
  t.col(QStringLiteral("JaIntegrado"), ColumnType::Integer, 0, zero);
  return t;
}

// The error texts of a run; each row's number is given by whoever writes it.
TableDef intErro() {
  TableDef t;
  t.name = QStringLiteral("IntERRO");
  t.col(QStringLiteral("IdIntegracao"), ColumnType::Integer);
  chaveDada(t, QStringLiteral("IdAutoInt")).col(QStringLiteral("DescErroInt"), ColumnType::Text, 100);
  return t;
}

// The integration definitions: for the general, analytic and budget ledgers,
// whether a definition posts there and its accounts.
TableDef intDef() {
  TableDef t;
  t.name = QStringLiteral("IntDef");
  t.identity(QStringLiteral("IdInt")).col(QStringLiteral("CodInt"), ColumnType::Text, 4);
  curtos(t, {"FazGeralInt", "FazAnaInt", "FazOrcInt"});
  textos(t,
         {"GeralFuncInt", "GeralCustoInt", "GeralIRSInt", "GeralSSFuncInt", "GeralSSCustoInt", "GeralSSEmpInt",
          "GeralSindicatoInt", "AnaFuncInt", "AnaCustoInt", "AnaIRSInt", "AnaSSFuncInt", "AnaSSCustoInt",
          "AnaSSEmpInt"},
         30);
  curtos(t, {"AnaIncSSInt"});
  textos(t,
         {"AnaSindicatoInt", "OrcFuncInt", "OrcCustoInt", "OrcIRSInt", "OrcSSFuncInt", "OrcSSCustoInt", "OrcSSEmpInt"},
         30);
  curtos(t, {"OrcIncSSInt"});
  textos(t, {"OrcSindicatoInt"}, 30);
  textos(t, {"DiarioInt"}, 4);
  textos(t, {"DocInt"}, 10);
  textos(t, {"DescritivoInt"}, 30);
  // The stamps in the order the update step first made the table with.
  return t.control({QStringLiteral("Registo"), QStringLiteral("ControloData"), QStringLiteral("ControloUser")});
}

} // namespace

void declara(SchemaCatalogue &cat) {
  const QList<TableDef> tabelas{intInfo(), intCtb(), intErro(), intDef()};
  for (const TableDef &t : tabelas)
    cat.declare(t);
  // The accounting codes of the company's bank accounts and work places.
  const QList<std::pair<QString, QString>> contas{{QStringLiteral("Conta"), QStringLiteral("Conta")},
                                                  {QStringLiteral("LocalTrabalho"), QStringLiteral("LocalTrabalho")}};
  for (const auto &[tabela, sufixo] : contas)
    cat.extend(tabela, {ColumnDef{QStringLiteral("CTB1") + sufixo, ColumnType::Text, 20, 0, false, {}, {}, {}, {}},
                        ColumnDef{QStringLiteral("CTB2") + sufixo, ColumnType::Text, 20, 0, false, {}, {}, {}, {}}});
  SchemaStep passo(83, QStringLiteral("tabelas da integração na contabilidade"));
  for (const TableDef &t : tabelas)
    passo.addTable(t.name);
  for (const auto &[tabela, sufixo] : contas)
    passo.addColumn(tabela, QStringLiteral("CTB1") + sufixo).addColumn(tabela, QStringLiteral("CTB2") + sufixo);
  cat.addStep(passo);
  // A year made when SQLite numbered a run or an error line left without its number.
  cat.addStep(SchemaStep(140, QStringLiteral("integração: números das execuções e dos erros dados por quem escreve"))
                  .redefineColumn(QStringLiteral("IntINFO"), QStringLiteral("IdIntegracao"))
                  .redefineColumn(QStringLiteral("IntERRO"), QStringLiteral("IdAutoInt")));
}

} // namespace IntegracaoSchema
