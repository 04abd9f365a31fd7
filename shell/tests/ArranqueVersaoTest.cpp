// The update warning of the start, from the recorded schema version, and the
// check of the document database.
#include "ClsAppContexto.h"
#include "MainSchema.h"
#include "Qvt2004PrincipalRotinas.h"

#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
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
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    Qvt2004Principal::DefineAvisoActualizacao([this](bool precisa) { avisos << precisa; });
  }
  void TearDown() override {
    Qvt2004Principal::DefineAvisoActualizacao({});
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  Sessao sessao;
  QList<bool> avisos;
};

TEST_P(ArranqueVersao, TheWarningFollowsTheRecordedSchemaVersion) {
  registerMainSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_FALSE(Qvt2004Principal::VerificaVersaoBD());
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, SchemaCatalogue::of(DatabaseKind::Main).version() - 1,
                                                testdb::relogio()));
  EXPECT_TRUE(Qvt2004Principal::VerificaVersaoBD());
  // With a year connected, the year database's version counts.
  QString ano;
  auto y = testdb::openFresh(engine(), &ano);
  ASSERT_TRUE(y);
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*y, &erro, testdb::relogio()))
      << erro.toStdString();
  sessao.LigacaoAno = testdb::connectionString(engine(), ano);
  ClsAppContexto::atual().setAppLigacao(true);
  EXPECT_FALSE(Qvt2004Principal::VerificaVersaoBD());
  EXPECT_EQ(avisos, (QList<bool>{false, true, false}));
  y.reset();
  testdb::dropDatabase(engine(), ano);
  // A database that does not open shows the warning too.
  sessao.LigacaoAno = QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=naoexiste").arg(testdb::sqliteFolder());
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
  // Only the older column makes it unusable: without the table it has none.
  ASSERT_TRUE(d->exec(QStringLiteral("DROP TABLE Arquivo")));
  EXPECT_TRUE(Qvt2004Principal::VerificaBDDocumentos(docs, QStringLiteral("Arquivo")));
  EXPECT_TRUE(dialogos.errors().isEmpty());
  d.reset();
  testdb::dropDatabase(engine(), docs);
}

QV_INSTANTIATE_DB_TEST(ArranqueVersao);

} // namespace
