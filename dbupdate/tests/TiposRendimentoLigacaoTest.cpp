// The income types' updates and the caller's connection, on both engines:
// the 2013 types, the declaration window's fill and the 2014 types give the
// connection back opened anew with 120 seconds (one that cannot be stays as
// it was); the declaration's fill makes an emptied table again, so the seven
// take the ids 1 to 7; the pay codes' income year is an integer.
#include "dbupdate/clsActualizaBD.h"

#include "declarations/MensalSchema.h"
#include "payroll/TiposRendimento.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <functional>

namespace {

class TiposRendimentoLigacaoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('001', 'Vencimento Base')");
  }
  void exec(const char *sql) {
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << sql << conn->lastError().toStdString();
  }
};

// The seconds a connection waits on a lock or a statement, as its engine holds
// them: SQLite's busy wait, PostgreSQL's statement limit.
int segundosDe(DbConnection &c) {
  if (c.dialect().isSQLite())
    return c.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt() / 1000;
  return c.scalar(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'statement_timeout'")).toInt() / 1000;
}

// The 2013 income types, the declaration's types and the 2014 types give the
// caller's connection back opened anew with 120 seconds, whatever they find
// to do (another year, the types there); the declaration tables work on the
// connection as handed, its own time-outs kept. The connection serves on.
TEST_P(TiposRendimentoLigacaoTest, TheIncomeTypeUpdatesGiveTheCallersConnectionBackAt120Seconds) {
  exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
  struct Caso {
    const char *membro;
    std::function<bool(DbConnection &, QString &)> corre;
    int segundos;
  };
  const QList<Caso> casos = {
      {"FazActFile2013",
       [](DbConnection &c, QString &erro) {
         clsActualizaBD a;
         a.Utilizador = QStringLiteral("ANA");
         a.Dia = QDate(2014, 3, 1);
         const bool ok = a.FazActFile2013(c);
         erro = a.Mensagem;
         return ok;
       },
       120},
      {"FazActFile2013 found done",
       [](DbConnection &c, QString &erro) {
         clsActualizaBD a;
         a.Utilizador = QStringLiteral("ANA");
         a.Dia = QDate(2014, 3, 1);
         const bool ok = a.FazActFile2013(c);
         erro = a.Mensagem;
         return ok;
       },
       120},
      {"preencheTiposRendimento",
       [](DbConnection &c, QString &erro) {
         return MensalSchema::preencheTiposRendimento(c, QStringLiteral("ANA"), QDate(2014, 3, 1), erro);
       },
       120},
      {"Portaria15A2014 in 2013",
       [](DbConnection &c, QString &erro) {
         return TiposRendimento::Portaria15A2014(c, 2013, QStringLiteral("ANA"), erro, testdb::relogio());
       },
       120},
      {"Portaria15A2014 in 2014",
       [](DbConnection &c, QString &erro) {
         return TiposRendimento::Portaria15A2014(c, 2014, QStringLiteral("ANA"), erro, testdb::relogio());
       },
       120},
      {"FazActDMR2013",
       [](DbConnection &c, QString &erro) {
         clsActualizaBD a;
         const bool ok = a.FazActDMR2013(c);
         erro = a.Mensagem;
         return ok;
       },
       7},
  };
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.membro);
    QString erro;
    std::unique_ptr<DbConnection> c = DbConnection::open(conn->info(), DbTimeouts{7, 7}, &erro);
    ASSERT_TRUE(c) << erro.toStdString();
    ASSERT_EQ(segundosDe(*c), 7);
    EXPECT_TRUE(caso.corre(*c, erro)) << erro.toStdString();
    EXPECT_EQ(segundosDe(*c), caso.segundos);
    EXPECT_GE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt(), 7)
        << "the connection serves on";
  }
}

// A connection with a transaction open, or one whose database cannot be
// opened again (a SQLite file gone from its place), stays open as it was, with
// its own time-outs, and the update runs on it (a year with its types: reading).
TEST_P(TiposRendimentoLigacaoTest, AConnectionThatCannotBeOpenedAnewServesTheUpdateAsItWas) {
  QString erro;
  std::unique_ptr<DbConnection> c = DbConnection::open(conn->info(), DbTimeouts{7, 7}, &erro);
  ASSERT_TRUE(c) << erro.toStdString();
  {
    DbTransaction t(*c);
    EXPECT_TRUE(TiposRendimento::Portaria15A2014(*c, 2014, QStringLiteral("ANA"), erro, testdb::relogio()))
        << erro.toStdString();
    EXPECT_EQ(c->transactionDepth(), 1) << "the caller's transaction kept";
    EXPECT_EQ(segundosDe(*c), 7);
    ASSERT_TRUE(t.commit());
  }
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A5'")).toInt(), 1);
  if (!c->dialect().isSQLite())
    return;
  const QString ficheiro = c->info().sqliteFileFor();
  ASSERT_TRUE(QFile::rename(ficheiro, ficheiro + QStringLiteral(".fora")));
  const auto repoe = qScopeGuard([ficheiro] { QFile::rename(ficheiro + QStringLiteral(".fora"), ficheiro); });
  const int tipos = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt();
  ASSERT_GT(tipos, 0);
  EXPECT_TRUE(MensalSchema::preencheTiposRendimento(*c, QStringLiteral("ANA"), QDate(2014, 3, 1), erro))
      << erro.toStdString();
  EXPECT_EQ(segundosDe(*c), 7);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt(), tipos)
      << "the connection serves on";
}

// The declaration's types fill a year whose table is empty anew: the seven
// with the ids 1 to 7 the pay codes' types count on, whatever ids the table
// gave before; a table with a row is left as it is.
TEST_P(TiposRendimentoLigacaoTest, TheDeclarationsTypesGiveAnEmptiedTableTheIds1To7) {
  exec("DELETE FROM TipoRendimento");
  for (int i = 0; i < 9; ++i)
    exec("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('Z', 'Outro')");
  exec("DELETE FROM TipoRendimento");
  exec("UPDATE CodRemuneracoes SET IdTR1Rem = 1, IdTR2Rem = 2");
  QString erro;
  ASSERT_TRUE(MensalSchema::preencheTiposRendimento(*conn, QStringLiteral("ANA"), QDate(2014, 3, 1), erro))
      << erro.toStdString();
  QStringList tipos;
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT IdRend, CodRend FROM TipoRendimento ORDER BY IdRend")));
  while (q.next())
    tipos << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
  EXPECT_EQ(tipos, (QStringList{"1=A", "2=A21", "3=A22", "4=A23", "5=A20", "6=A30", "7=A2"}));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT T.CodRend FROM CodRemuneracoes C INNER JOIN TipoRendimento T ON "
                                        "T.IdRend = C.IdTR2Rem WHERE C.CodRem = '001'"))
                .toString(),
            QStringLiteral("A21"))
      << "the pay codes' types found again";
  exec("DELETE FROM TipoRendimento WHERE IdRend > 1");
  ASSERT_TRUE(MensalSchema::preencheTiposRendimento(*conn, QStringLiteral("ANA"), QDate(2014, 3, 1), erro));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt(), 1);
}

// The pay codes' income year is an integer column, in a new year and in one
// made when it was a small one, its values kept.
TEST_P(TiposRendimentoLigacaoTest, APayCodesIncomeYearIsAnInteger) {
  const auto tipo = [&] {
    return (conn->dialect().isSQLite()
                ? conn->scalar(QStringLiteral("SELECT type FROM pragma_table_info('CodRemuneracoes') WHERE name = "
                                              "'AnoRRem'"))
                : conn->scalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                              "current_schema() AND table_name = 'codremuneracoes' AND column_name = "
                                              "'anorrem'")))
        .toString()
        .toLower();
  };
  EXPECT_EQ(tipo(), QStringLiteral("integer"));
  exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
  exec("ALTER TABLE CodRemuneracoes ADD COLUMN AnoRRem SMALLINT DEFAULT 0");
  exec("UPDATE CodRemuneracoes SET AnoRRem = 3");
  ASSERT_EQ(tipo(), QStringLiteral("smallint"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 143, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(tipo(), QStringLiteral("integer"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT AnoRRem FROM CodRemuneracoes WHERE CodRem = '001'")).toInt(), 3);
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('002', 'Outro')");
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT AnoRRem FROM CodRemuneracoes WHERE CodRem = '002'")).toInt(), 0)
      << "the default kept";
}

QV_INSTANTIATE_DB_TEST(TiposRendimentoLigacaoTest);

} // namespace
