#pragma once
// A fresh company-year database with the payroll tables and a payroll
// context on it: the configuration of the year 2025 with two decimals and the
// default working week. No session is installed: the engine classes read only
// the context they are given.
#include "PayrollContext.h"
#include "PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

class PayrollDbTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    PayrollSchema::registerSchema();
    QString err;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &err, testdb::relogio()))
        << err.toStdString();
    ctx.AdoCn = conn.get();
    ctx.CodUtilizador = QStringLiteral("ADMIN");
    config.setAdoConnection(testdb::connectionString(engine(), dbName));
    config.setAno(2025);
    config.setQtDecimais(2);
  }
  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  // Twelve monthly periods of a calendar year.
  void periodosDoAno(int ano) {
    for (int m = 1; m <= 12; ++m) {
      const QDate ini(ano, m, 1);
      exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                          "AbertoPeriodo) VALUES (?, ?, ?, ?, 1, 1)"),
           {m, QStringLiteral("Mês %1").arg(m), ini.toString(Qt::ISODate),
            ini.addMonths(1).addDays(-1).toString(Qt::ISODate)});
    }
  }
  void configuracao(int numUltRecibo = 41) {
    exec(QStringLiteral("INSERT INTO ConfigBase (IdConf, FormatoBasePercentagem, FormatoBaseUnidade, NumUltRecibo, "
                        "NumUltPeriodo, NumEmpSS, NIBEmpresa, RemBaseMinima, SobreTxIRS, NumMapa) "
                        "VALUES (1, '#,##0.00', '#,##0', ?, 3, 0, 'MOD1', 700, 1.5, NULL)"),
         {numUltRecibo});
  }
  void calendario(const QString &dia, int tipo) {
    exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES (?, ?, 'X', 'X')"),
         {dia, tipo});
  }

  PayrollContext ctx;
  ConfigBase &config = ctx.Configuracao;
};

inline void PrintTo(const Money &m, std::ostream *os) {
  *os << m.toString().toStdString();
}
