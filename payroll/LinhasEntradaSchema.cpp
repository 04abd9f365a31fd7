#include "LinhasEntradaSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace LinhasEntradaSchema {

namespace {

const QString zero = QStringLiteral("0");

// One row per input line of a slip: remuneration lines (TipoRem 0) and
// non-official deduction lines (TipoRem 1), numbered per kind within the slip.
TableDef remReciboRecl() {
  TableDef t;
  t.name = QStringLiteral("RemReciboRecl");
  t.identity(QStringLiteral("IdRemRecRecl"))
      .col(QStringLiteral("IdRecibo"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("NumRecibo"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("CodPessoa"), ColumnType::Text, 20)
      .col(QStringLiteral("IdCodRem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("NumLinhaRem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("TipoRem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("VALBASE"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("VALUNIT"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("VALREF"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("QtDias"))
      .money(QStringLiteral("QtHoras"))
      .money(QStringLiteral("ValorUnit"))
      .money(QStringLiteral("ValorEfectivo"))
      .money(QStringLiteral("Coeficiente"))
      .col(QStringLiteral("NegRem"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("UsoTemp"), ColumnType::SmallInt, 0, zero)
      .control()
      .index(QStringLiteral("IX_RemReciboRecl_Recibo"), {QStringLiteral("IdRecibo")});
  return t;
}

// An employee's standing non-official deductions; QtDesconto is the basis:
// 0 fixed, 1 % of the base salary, 2 % of the net, 3 % of pay as union dues,
// 4 fixed union dues.
TableDef descontos() {
  TableDef t;
  t.name = QStringLiteral("Descontos");
  t.identity(QStringLiteral("IdDesconto"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdCodRem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("Tipo"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .col(QStringLiteral("QtDesconto"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("PercDesconto"))
      .money(QStringLiteral("ValorDesconto"))
      // The line's place on the employee card's grid of standing deductions.
      .col(QStringLiteral("NumLinha"), ColumnType::SmallInt, 0, zero)
      .control()
      .index(QStringLiteral("IX_Descontos_Pessoa"), {QStringLiteral("IdPessoa")});
  return t;
}

// The pay of a slip spread over cost centres: one row per code and centre.
TableDef reclassificado() {
  TableDef t;
  t.name = QStringLiteral("Reclassificado");
  t.identity(QStringLiteral("IdRecl"))
      .col(QStringLiteral("IdCodRem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("CodRem"), ColumnType::Text, 14)
      .col(QStringLiteral("NumRecibo"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("NumPeriodo"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("CodPessoa"), ColumnType::Text, 20)
      .col(QStringLiteral("ValRef"), ColumnType::SmallInt, 0, zero)
      .money(QStringLiteral("NDiasRecl"))
      .money(QStringLiteral("NHorasRecl"))
      .money(QStringLiteral("VUniRecl"))
      // May be missing: a missing total counts as 0.
      .col(QStringLiteral("VTotalRecl"), ColumnType::Money)
      .col(QStringLiteral("IdCCusto"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdCategoria"), ColumnType::Integer, 0, zero)
      // 1 on the values that closing a slip made from its prize lines.
      .col(QStringLiteral("Premio"), ColumnType::Integer, 0, zero)
      .control()
      .index(QStringLiteral("IX_Reclassificado_Recibo"), {QStringLiteral("NumPeriodo"), QStringLiteral("NumRecibo")});
  return t;
}

TableDef premio() {
  TableDef t;
  t.name = QStringLiteral("Premio");
  t.identity(QStringLiteral("IdPremio"))
      // No default: a prize is always made for its period.
      .col(QStringLiteral("NumPeriodo"), ColumnType::SmallInt)
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdRecibo"), ColumnType::Integer, 0, zero)
      // The slip kind chosen on the prize's card: 0 "Normal", 1 "Extra", 2 "N/D".
      .col(QStringLiteral("TipoRecibo"), ColumnType::SmallInt, 0, zero)
      // The state of its slip: processing sets 1, annulling 0.
      .col(QStringLiteral("EstadoRecibo"), ColumnType::SmallInt, 0, zero)
      // The stamps in the order these tables have always had them.
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      // The prizes of a slip, as processing, annulling and closing it reach them.
      .index(QStringLiteral("ChkOrdem_Premio"), {QStringLiteral("IdRecibo")});
  return t;
}

TableDef premioLin() {
  TableDef t;
  t.name = QStringLiteral("PremioLin");
  t.identity(QStringLiteral("IdLinPR"))
      .col(QStringLiteral("IdPremio"), ColumnType::Integer, 0, zero)
      // The line's place in its prize, 1 to n in the order the lines were saved.
      .col(QStringLiteral("NLinhaPR"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("IdRem"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdCC"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdCA"), ColumnType::Integer, 0, zero)
      .money(QStringLiteral("QuantidadePR"))
      .money(QStringLiteral("VUnitarioPR"))
      .money(QStringLiteral("VDescontoPR"))
      .money(QStringLiteral("VAcertoPR"))
      // The stamps in the order these tables have always had them.
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      // 1 once closing passed the line into the reclassified values.
      .col(QStringLiteral("Processado"), ColumnType::Integer, 0, zero)
      .index(QStringLiteral("ChkOrdem_PremioLin"), {QStringLiteral("IdPremio"), QStringLiteral("NLinhaPR")});
  return t;
}

} // namespace

void declara(SchemaCatalogue &cat) {
  SchemaStep passo(6, QStringLiteral("linhas de entrada dos recibos, descontos, reclassificações e prémios"));
  for (const TableDef &t : {remReciboRecl(), descontos(), reclassificado(), premio(), premioLin()}) {
    cat.declare(t);
    passo.addTable(t.name);
  }
  // The prize classes and their lines, the reference tables' own.
  passo.addTable(QStringLiteral("ClasseF")).addTable(QStringLiteral("ClasseFLin"));
  cat.addStep(passo);
  cat.addStep(SchemaStep(10, QStringLiteral("linhas dos descontos fixos do funcionário"))
                  .addColumn(QStringLiteral("Descontos"), QStringLiteral("NumLinha")));
  cat.addStep(SchemaStep(17, QStringLiteral("tipo de recibo dos prémios e número das suas linhas"))
                  .addColumn(QStringLiteral("Premio"), QStringLiteral("TipoRecibo"))
                  .addColumn(QStringLiteral("PremioLin"), QStringLiteral("NLinhaPR")));
  // The first step 6 made these tables without the marks that processing a
  // slip's prizes sets and annulling it clears.
  cat.addStep(SchemaStep(72, QStringLiteral("marcas de processamento dos prémios e das suas reclassificações"))
                  .addColumn(QStringLiteral("Reclassificado"), QStringLiteral("Premio"))
                  .addColumn(QStringLiteral("Premio"), QStringLiteral("EstadoRecibo"))
                  .addColumn(QStringLiteral("PremioLin"), QStringLiteral("Processado")));
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // The reclassified line's id as listings and the other tables name it; the rows keep their ids.
  cat.addStep(SchemaStep(102, QStringLiteral("reclassificações: chave IdRecl"))
                  .renameColumn(QStringLiteral("Reclassificado"), QStringLiteral("IdReclassificado"),
                                QStringLiteral("IdRecl")));
  cat.addStep(SchemaStep(109, QStringLiteral("prémios: período sem valor por omissão, índices por recibo e por linha"))
                  .redefineColumn(QStringLiteral("Premio"), QStringLiteral("NumPeriodo"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_Premio_Periodo"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_PremioLin_Premio"))
                  .addIndex(QStringLiteral("Premio"), QStringLiteral("ChkOrdem_Premio"))
                  .addIndex(QStringLiteral("PremioLin"), QStringLiteral("ChkOrdem_PremioLin")));
}

} // namespace LinhasEntradaSchema
