// The views step of saving the working year: it only reaches the database.
#include "cls2004GabViews.h"
#include "core/RotinasLigacao.h"
#include "platform/testsupport/TestDb.h"

class VistasTest : public DbTest {};

TEST_P(VistasTest, ReachableDatabaseNeedsNoView) {
  cls2004GabViews v;
  ASSERT_TRUE(v.OpenViews(testdb::connectionString(engine(), dbName))) << v.MsgErro().toStdString();
  EXPECT_TRUE(v.CriarViews(4));
  EXPECT_TRUE(v.MsgErro().isEmpty());
}

TEST_P(VistasTest, UnreachableDatabaseIsReportedOnTwoLines) {
  cls2004GabViews v;
  const QString lig =
      CV2004RotinasBase::LigacaoComBase(testdb::connectionString(engine(), dbName), QStringLiteral("qv_nao_existe_vw"));
  EXPECT_FALSE(v.OpenViews(lig));
  const QString inicio =
      QStringLiteral("(CTB) - Falha ao criar Ligação para VIEWS na Base de Dados.") + QChar(13) + '(';
  EXPECT_TRUE(v.MsgErro().startsWith(inicio)) << v.MsgErro().toStdString();
  EXPECT_TRUE(v.MsgErro().endsWith(')'));
  EXPECT_GT(v.MsgErro().size(), inicio.size() + 1); // the driver's reason is there
  EXPECT_FALSE(conn->databaseExists(QStringLiteral("qv_nao_existe_vw")));
}

QV_INSTANTIATE_DB_TEST(VistasTest);
