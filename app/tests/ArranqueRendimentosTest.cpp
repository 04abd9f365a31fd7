// The start-up check of a connected year, on the program's own wiring and both
// engines: a year whose Segurança Social centres lack their tax number gets the
// 2013 income types, the pay codes' types and that number on the check's own
// connection, and a year that already has them is left as it is.
#include "app/Aplicacao.h"

#include "app/tests/FluxoApoio.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/ClsAppContexto.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <gtest/gtest.h>

namespace {

class ArranqueRendimentos : public DbTest {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped())
      return;
    Sessao::definir(&sessao);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
    sessao.LigacaoPrincipal = sessao.LigacaoAno;
    ClsAppContexto::atual().setAppLigacao(true);
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  void exec(const char *sql) {
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << sql << " " << conn->lastError().toStdString();
  }
  Sessao sessao;
};

TEST_P(ArranqueRendimentos, AYearWhoseCentresLackTheirTaxNumberGetsThe2013IncomeTypesAtTheStart) {
  exec("ALTER TABLE CRSS DROP COLUMN NifCRSS");
  exec("ALTER TABLE CRSS DROP COLUMN ObsCRSS");
  exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
  exec("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('LX', 'Lisboa')");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IND) VALUES ('IND', 'Indemnização', 1)");
  ScriptedDialogs dialogos;
  Qvt2004Principal::VerificaVersaoBD();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  ASSERT_TRUE(conn->columnExists(QStringLiteral("CRSS"), QStringLiteral("NifCRSS")));
  ASSERT_TRUE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("AnoRRem")));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NifCRSS FROM CRSS WHERE CodCRSS = 'LX'")).toString(),
            QStringLiteral("500715505"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT T.CodRend FROM CodRemuneracoes C JOIN TipoRendimento T ON T.IdRend = "
                                        "C.IdTR2Rem WHERE C.CodRem = 'IND'"))
                .toString(),
            QStringLiteral("A20"));

  // Once the centres have their number, the start changes nothing.
  exec("UPDATE CRSS SET NifCRSS = '505305500'");
  Qvt2004Principal::VerificaVersaoBD();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NifCRSS FROM CRSS WHERE CodCRSS = 'LX'")).toString(),
            QStringLiteral("505305500"));
}

// The start looks at the centres alone: a year whose pay codes still lack
// their income year but whose centres have their number keeps the update for
// the update window.
TEST_P(ArranqueRendimentos, AYearWhoseCentresHaveTheirNumberIsLeftToTheUpdateWindow) {
  exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
  ScriptedDialogs dialogos;
  Qvt2004Principal::VerificaVersaoBD();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_FALSE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("AnoRRem")));
}

// An update that cannot run is told in the error dialog, the year is as it
// was, and the start goes on.
TEST_P(ArranqueRendimentos, AFailedStartUpdateIsToldAndLeavesTheYearAsItWas) {
  exec("ALTER TABLE CRSS DROP COLUMN NifCRSS");
  exec("DROP TABLE CodRemuneracoes");
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("CodRemuneracoes"));
  Qvt2004Principal::VerificaVersaoBD();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(conn->columnExists(QStringLiteral("CRSS"), QStringLiteral("NifCRSS")));
}

QV_INSTANTIATE_DB_TEST(ArranqueRendimentos);

} // namespace
