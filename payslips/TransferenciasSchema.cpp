#include "TransferenciasSchema.h"

#include "core/RotinasEsquema.h"
#include "employees/EmployeesSchema.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "tables/BancosSchema.h"

namespace TransferenciasSchema {

namespace {

const QString zero = QStringLiteral("0");

// Dates of the transfer tables are 'yyyy-MM-dd' texts, as the slips' own.
void data(TableDef &t, const char *nome) {
  t.col(QString::fromLatin1(nome), ColumnType::Text, 10);
}

void controlo(TableDef &t) {
  data(t, "ControloData");
  t.col(QStringLiteral("ControloUser"), ColumnType::Text, 10);
  data(t, "Registo");
}

TableDef mestre() {
  TableDef t;
  t.name = QStringLiteral("ExportMaster");
  t.col(QStringLiteral("NumExport"), ColumnType::Integer, 0, zero, true)
      .col(QStringLiteral("FileExport"), ColumnType::Text, 200)
      .notEmpty()
      .col(QStringLiteral("DescExport"), ColumnType::Text, 50);
  data(t, "DataExport");
  data(t, "DataIniExport");
  data(t, "DataFimExport");
  t.col(QStringLiteral("InfFuncExport"), ColumnType::Text, 10)
      .col(QStringLiteral("SupFuncExport"), ColumnType::Text, 10)
      .col(QStringLiteral("InfRecExport"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("SupRecExport"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("PeriodoExport"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("ContaExport"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("NIBExport"), ColumnType::Text, 30)
      .money(QStringLiteral("TotalExport"))
      .col(QStringLiteral("FuncExport"), ColumnType::SmallInt, 0, zero);
  controlo(t);
  t.col(QStringLiteral("TpFileExport"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("CRefExport"), ColumnType::SmallInt, 0, zero)
      .key({QStringLiteral("NumExport")});
  return t;
}

// A slip may be paid by one net-pay and one meal-card transfer: a line is
// keyed by its transfer and its slip.
TableDef detalhe() {
  TableDef t;
  t.name = QStringLiteral("ExportDetail");
  t.col(QStringLiteral("NumRecibo"), ColumnType::Integer, 0, zero, true)
      .col(QStringLiteral("NumExport"), ColumnType::Integer, 0, zero, true)
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("NIBExport"), ColumnType::Text, 30)
      .money(QStringLiteral("ValorExport"));
  controlo(t);
  t.key({QStringLiteral("NumExport"), QStringLiteral("NumRecibo")});
  return t;
}

// The lines' IBAN columns, which the transfer window adds to the lines of a
// year that lacks them when it opens: the IBAN, the SWIFT code and whether the
// line was registered with them (0 on the lines there before).
QList<ColumnDef> colunasIBAN() {
  TableDef t;
  t.col(QStringLiteral("IBANExport"), ColumnType::Text, 30)
      .col(QStringLiteral("SwiftExport"), ColumnType::Text, 10)
      .col(QStringLiteral("TemIBANExport"), ColumnType::SmallInt, 0, zero);
  return t.columns;
}

// The company's identity the SEPA file is written with, as the first SEPA
// file makes it: one row, no key, no stamps.
TableDef empresaSepa() {
  TableDef t;
  t.name = QStringLiteral("EmpSEPA");
  t.col(QStringLiteral("Id"), ColumnType::Integer)
      .col(QStringLiteral("Nome"), ColumnType::Text, 50)
      .col(QStringLiteral("Morada"), ColumnType::Text, 50)
      .col(QStringLiteral("Cpostal"), ColumnType::Text, 50)
      .col(QStringLiteral("NIF"), ColumnType::Text, 50)
      .col(QStringLiteral("Pais"), ColumnType::Text, 2);
  return t;
}

} // namespace

void registerSchema() {
  PayrollSchema::registerSchema();
  EmployeesSchema::registerSchema();
  BancosSchema::registerSchema();
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const TableDef m = mestre(), d = detalhe();
  for (const TableDef &t : {m, d})
    cat.declare(t);
  // The lines' IBAN columns come with the transfer window, EmpSEPA with the
  // first SEPA file (ActualizaExportDetail, CriaTabelaSEPA).
  SchemaStep passo(19, QStringLiteral("transferências bancárias"));
  passo.addTable(m.name).addTable(d.name);
  cat.addStep(passo);
  // The number of slips a transfer paid is a small integer.
  cat.addStep(SchemaStep(113, QStringLiteral("número de recibos das transferências em inteiro curto"))
                  .redefineColumn(m.name, QStringLiteral("FuncExport")));
  // A transfer's file is named or not yet made, never the empty text.
  cat.addStep(SchemaStep(121, QStringLiteral("ficheiro da transferência nunca vazio"))
                  .redefineColumn(m.name, QStringLiteral("FileExport")));
}

bool ActualizaExportDetail(DbConnection &cn, QString &instrucao, QString &erro) {
  instrucao.clear();
  erro.clear();
  const QString tabela = QStringLiteral("ExportDetail");
  if (CV2004RotinasBase::ExisteCampo(QStringLiteral("IBANExport"), tabela, cn))
    return true;
  DbTransaction tx(cn);
  if (!tx.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  QStringList sql;
  for (const ColumnDef &c : colunasIBAN())
    sql << SchemaCatalogue::addColumnStatement(tabela, c, cn.dialect());
  sql << QStringLiteral("UPDATE ExportDetail SET TemIBANExport = 0, IBANExport = '', SwiftExport = ''");
  for (const QString &q : std::as_const(sql))
    if (!cn.exec(q)) {
      instrucao = q;
      erro = cn.lastError();
      return false; // rolled back
    }
  if (!tx.commit()) {
    instrucao = QStringLiteral("COMMIT");
    erro = cn.lastError();
    return false;
  }
  return true;
}

bool CriaTabelaSEPA(DbConnection &cn, QString &erro) {
  erro.clear();
  DbTransaction tx(cn);
  if (!tx.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  // The table may not be there: the drop's failure, in a savepoint of its
  // own, leaves the transaction going.
  CV2004RotinasBase::ApagaTabela(QStringLiteral("EmpSEPA"), cn);
  for (const QString &q : SchemaCatalogue::createStatements(empresaSepa(), cn.dialect()))
    if (!cn.exec(q)) {
      erro = cn.lastError();
      return false; // rolled back
    }
  if (!tx.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace TransferenciasSchema
