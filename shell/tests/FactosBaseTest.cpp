// Facts about the engine and a database, as the information window shows them.
#include "AnoNovoFixture.h"
#include "Cls2019DataBase.h"
#include "core/RotinasLigacao.h"
#include "platform/db/DbConnection.h"

class FactosBaseTest : public AnoNovoBase {};

TEST_P(FactosBaseTest, FactsOfTheConnectedDatabase) {
  Cls2019DataBase f;
  const int tempo = 240;
  ASSERT_TRUE(f.ObterDados(testdb::connectionString(engine(), dbName), tempo, tempo, QString()))
      << f.Mensagem().toStdString();
  const QString motor = engine() == DbEngine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
  EXPECT_TRUE(f.SQLVersion().startsWith(motor)) << f.SQLVersion().toStdString();
  EXPECT_FALSE(f.SQLProductVersion().isEmpty());
  EXPECT_FALSE(f.SQLExpress());
  EXPECT_EQ(f.NomeBD(), dbName);
  EXPECT_GT(f.SizeBytesDados(), 0);
  EXPECT_FALSE(f.FicheiroDados().isEmpty());
  EXPECT_FALSE(f.Collation().isEmpty());
  EXPECT_NE(f.Collation(), QStringLiteral("(none)"));
  EXPECT_TRUE(f.DataCriacao().startsWith(testdb::relogio().hoje().toString(Qt::ISODate)))
      << f.DataCriacao().toStdString();
  EXPECT_TRUE(f.DataBackup().isEmpty()); // no backup folder, nothing archived
  EXPECT_EQ(f.Erro(), 0);
}

TEST_P(FactosBaseTest, FailuresKeepTheStartValues) {
  Cls2019DataBase f;
  const QString semBase =
      CV2004RotinasBase::LigacaoComBase(testdb::connectionString(engine(), dbName), QStringLiteral("qv_nao_existe_fb"));
  EXPECT_FALSE(f.ObterDados(semBase, 5, 5, QString()));
  EXPECT_EQ(f.Erro(), -1);
  EXPECT_TRUE(f.Mensagem().startsWith(QStringLiteral("ERRO OBTER DADOS:"))) << f.Mensagem().toStdString();
  EXPECT_EQ(f.SQLVersion(), QStringLiteral("(none)"));
  EXPECT_EQ(f.Collation(), QStringLiteral("(none)"));
  EXPECT_TRUE(f.SQLExpress());
  EXPECT_EQ(f.SizeBytesDados(), 0);

  // Another database named that does not exist: the server facts stay read.
  ASSERT_FALSE(f.ObterDados(testdb::connectionString(engine(), dbName), 5, 5, QStringLiteral("qv_nao_existe_fb")));
  EXPECT_TRUE(f.Mensagem().startsWith(QStringLiteral("ERRO INFO(A):"))) << f.Mensagem().toStdString();
  EXPECT_NE(f.SQLVersion(), QStringLiteral("(none)"));
  EXPECT_EQ(f.NomeBD(), QStringLiteral("qv_nao_existe_fb"));

  // A connection that names no database: no step runs, and no failure is recorded.
  const QString semItem = testdb::connectionString(engine(), dbName).section(QStringLiteral(";DATABASE="), 0, 0);
  if (DbConnection::open(semItem)) {
    EXPECT_FALSE(f.ObterDados(semItem, 5, 5, QString()));
    EXPECT_EQ(f.Erro(), 0);
    EXPECT_TRUE(f.Mensagem().isEmpty()) << f.Mensagem().toStdString();
    EXPECT_EQ(f.SQLVersion(), QStringLiteral("(none)"));
    EXPECT_TRUE(f.NomeBD().isEmpty());
  }
}

QV_INSTANTIATE_DB_TEST(FactosBaseTest);
