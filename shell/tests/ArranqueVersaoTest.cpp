// The schema probe of the start: the 2013 columns of a year database, the
// update warning, and the check of the document database.
#include "ClsAppContexto.h"
#include "Qvt2004PrincipalRotinas.h"

#include "core/Sessao.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <gtest/gtest.h>

namespace {

class ArranqueVersao : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped())
      return;
    Sessao::definir(&sessao);
    ClsAppContexto::repor();
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    Qvt2004Principal::DefineAvisoActualizacao([this](bool precisa) { avisos << precisa; });
  }
  void TearDown() override {
    Qvt2004Principal::DefineAvisoActualizacao({});
    Sessao::definir(nullptr);
    ClsAppContexto::repor();
    DbTest::TearDown();
  }
  Sessao sessao;
  QList<bool> avisos;
};

TEST_P(ArranqueVersao, YearDatabaseGetsThe2013ColumnsWithZeroes) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE ResumoRecibo (IdRecibo INTEGER, Valor NUMERIC(19,4))")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, Valor) VALUES (1, 10), (2, 20)")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE CRSS (CodCRSS VARCHAR(10))")));
  sessao.LigacaoAno = sessao.LigacaoPrincipal;
  ClsAppContexto::atual().setAppLigacao(true);

  // The year lacks the columns of later versions as well: the warning shows.
  EXPECT_TRUE(Qvt2004Principal::VerificaVersaoBD());
  EXPECT_EQ(avisos, QList<bool>{true});
  for (const char *col : {"SobreTaxaIRS", "TotIRSSobreTaxa", "RemMinGarantida"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("ResumoRecibo"), QLatin1String(col))) << col;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE SobreTaxaIRS = 0 AND "
                                        "TotIRSSobreTaxa = 0 AND RemMinGarantida = 0"))
                .toInt(),
            2);
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, Valor) VALUES (3, 30)")));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT SobreTaxaIRS FROM ResumoRecibo WHERE IdRecibo = 3")).toInt(), 0);
  // A second probe adds nothing again.
  Qvt2004Principal::ActualizaColunas2013(*conn);
  EXPECT_EQ(conn->columns(QStringLiteral("ResumoRecibo")).size(), 5);
}

TEST_P(ArranqueVersao, MainDatabaseWithTheCurrentColumnsNeedsNoUpdate) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Listagens (NumListagem INTEGER, MsgListagem VARCHAR(50))")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Empresas (IdEmp INTEGER, SubNomeEmp VARCHAR(50))")));
  EXPECT_TRUE(Qvt2004Principal::VerificaVersaoBD());
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Graficos (NumGraf INTEGER)")));
  EXPECT_FALSE(Qvt2004Principal::VerificaVersaoBD());
  EXPECT_EQ(avisos, (QList<bool>{true, false}));
  // A database that does not open shows the warning too.
  sessao.LigacaoPrincipal =
      QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=naoexiste").arg(testdb::sqliteFolder());
  EXPECT_TRUE(Qvt2004Principal::VerificaVersaoBD());
}

TEST_P(ArranqueVersao, DocumentDatabaseThatMustBeConvertedStaysOff) {
  QString docs;
  auto d = testdb::openFresh(engine(), &docs);
  ASSERT_TRUE(d);
  ASSERT_TRUE(d->exec(QStringLiteral("CREATE TABLE Arquivo (IdArquivo INTEGER, ObjPlic VARCHAR(10))")));
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Base de dados tem de ser convertida..."));
  EXPECT_FALSE(Qvt2004Principal::VerificaBDDocumentos(docs, QStringLiteral("Arquivo")));
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().first().caption, QStringLiteral("Validação de Gestão Documental"));
  EXPECT_EQ(dialogos.messages().first().kind, 4);
  EXPECT_EQ(dialogos.messages().first().helpId, 12305);
  EXPECT_FALSE(ClsAppContexto::atual().PlicON());

  ASSERT_TRUE(d->exec(QStringLiteral("DROP TABLE Arquivo")));
  ASSERT_TRUE(d->exec(QStringLiteral("CREATE TABLE Arquivo (IdArquivo INTEGER)")));
  EXPECT_TRUE(Qvt2004Principal::VerificaBDDocumentos(docs, QStringLiteral("Arquivo")));
  EXPECT_TRUE(ClsAppContexto::atual().PlicON());
  d.reset();
  testdb::dropDatabase(engine(), docs);
}

QV_INSTANTIATE_DB_TEST(ArranqueVersao);

} // namespace
