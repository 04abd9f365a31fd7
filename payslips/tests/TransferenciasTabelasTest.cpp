// The transfer tables of a year on both engines: the lines' IBAN columns,
// added by the transfer window's upgrade when it opens on a year without
// them, and the SEPA company table, made by the first SEPA file.
#include "TransferenciasTeste.h"

#include "payroll/PayrollSchema.h"
#include "payslips/TransferenciasSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

namespace T = TransferenciasTeste;

class TransferenciasTabelas : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    PayrollSchema::registerSchema();
    TransferenciasSchema::registerSchema();
  }
  int conta(const QString &sql) { return conn->scalar(sql).toInt(); }
};

// A new year, and an older one the schema steps bring up, have the transfer
// tables without the lines' IBAN columns and without EmpSEPA: the lines get
// the columns when the transfer window opens (0, empty and empty on the lines
// there, nothing changed by a second opening), EmpSEPA is made by the first
// SEPA file; a failed statement changes nothing and is named.
TEST_P(TransferenciasTabelas, TheLinesGetTheirIbanColumnsWhenTheWindowOpensAndEmpSepaWithTheFirstSepaFile) {
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QString erro, instrucao;
  ASSERT_TRUE(ano.createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_TRUE(conn->tableExists(QStringLiteral("ExportDetail")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("ExportDetail"), QStringLiteral("IBANExport")));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("EmpSEPA")));

  // The lines as the first update made them, one of them written then.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE ExportDetail")));
  ASSERT_TRUE(conn->exec(
      QStringLiteral("CREATE TABLE ExportDetail (NumRecibo INTEGER NOT NULL PRIMARY KEY, NumExport INTEGER DEFAULT 0, "
                     "IdPessoa INTEGER DEFAULT 0, NIBExport VARCHAR(30), ValorExport NUMERIC(19,4) DEFAULT 0, "
                     "ControloData VARCHAR(10), ControloUser VARCHAR(10), Registo VARCHAR(10))")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO ExportDetail (NumRecibo, NumExport, IdPessoa, NIBExport, "
                                        "ValorExport) VALUES (7, 3, 1, ?, 12.5)"),
                         {T::NibAna}));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 18, testdb::relogio()));
  ASSERT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_FALSE(conn->columnExists(QStringLiteral("ExportDetail"), QStringLiteral("IBANExport")));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("EmpSEPA")));

  const auto linha = [&](int recibo) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT TemIBANExport, IBANExport, SwiftExport, ValorExport FROM "
                                           "ExportDetail WHERE NumRecibo = ?"),
                            {recibo}));
    if (!q.next())
      return QStringLiteral("none");
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(q.value(0).isNull() ? QStringLiteral("null") : q.value(0).toString(),
             q.value(1).isNull() ? QStringLiteral("null") : q.value(1).toString(),
             q.value(2).isNull() ? QStringLiteral("null") : q.value(2).toString(),
             Money::fromVariant(q.value(3)).toString(2))
        .arg(conta(QStringLiteral("SELECT COUNT(*) FROM ExportDetail")));
  };
  ASSERT_TRUE(TransferenciasSchema::ActualizaExportDetail(*conn, instrucao, erro)) << erro.toStdString();
  EXPECT_EQ(linha(7), "0|||12.50|1");
  // A line added after: the flag's default is 0; one registered with its IBAN keeps it at a second opening.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO ExportDetail (NumRecibo, NumExport) VALUES (8, 3)")));
  EXPECT_EQ(linha(8), "0|null|null|0.00|2");
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ExportDetail SET TemIBANExport = 1, IBANExport = 'PT50', "
                                        "SwiftExport = 'CGDIPTPL' WHERE NumRecibo = 8")));
  ASSERT_TRUE(TransferenciasSchema::ActualizaExportDetail(*conn, instrucao, erro)) << erro.toStdString();
  EXPECT_EQ(linha(7), "0|||12.50|2");
  EXPECT_EQ(linha(8), "1|PT50|CGDIPTPL|0.00|2");

  // The first SEPA file makes EmpSEPA; one lacking NIF is made anew; a name taken by a view cannot be made.
  ASSERT_TRUE(TransferenciasSchema::CriaTabelaSEPA(*conn, erro)) << erro.toStdString();
  EXPECT_EQ(conn->columns(QStringLiteral("EmpSEPA")).join(QLatin1Char(',')).toLower(),
            "id,nome,morada,cpostal,nif,pais");
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE EmpSEPA")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE EmpSEPA (Id INTEGER, Nome VARCHAR(50))")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO EmpSEPA (Id, Nome) VALUES (1, 'Antiga')")));
  ASSERT_TRUE(TransferenciasSchema::CriaTabelaSEPA(*conn, erro)) << erro.toStdString();
  EXPECT_TRUE(conn->columnExists(QStringLiteral("EmpSEPA"), QStringLiteral("NIF")));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EmpSEPA")), 0);
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE EmpSEPA")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE VIEW EmpSEPA AS SELECT 1 AS Id")));
  EXPECT_FALSE(TransferenciasSchema::CriaTabelaSEPA(*conn, erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(conta(QStringLiteral("SELECT Id FROM EmpSEPA")), 1) << "the view left as it was";
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP VIEW EmpSEPA")));

  // Lines that cannot take the columns (a view of that name): the statement named, the transaction rolled back.
  ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE ExportDetail RENAME TO ExportDetailAntiga")));
  ASSERT_TRUE(conn->exec(
      QStringLiteral("CREATE VIEW ExportDetail AS SELECT NumRecibo, NumExport, ValorExport FROM ExportDetailAntiga")));
  EXPECT_FALSE(TransferenciasSchema::ActualizaExportDetail(*conn, instrucao, erro));
  EXPECT_EQ(instrucao, "ALTER TABLE ExportDetail ADD COLUMN IBANExport VARCHAR(30)");
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(conn->transactionDepth(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportDetail")), 2);
}

QV_INSTANTIATE_DB_TEST(TransferenciasTabelas);

} // namespace
