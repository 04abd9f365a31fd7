// The update window's own connection and its update object's, on both
// engines: the window opens its own on the year's connection string and
// closes it when it closes; the shared steps run by the update object on a
// connection of its own.
#include "dbupdate/frmActBD.h"

#include "dbupdate/cls08AltBD.h"

#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class frmActBDObjectoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    Sessao::definir(&sessao);
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  void cria(DatabaseKind k) {
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(k).createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  void exec(const char *sql) { ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString(); }
  Sessao sessao;
};

// The window's own connection is open while it is and closed when it closes.
// The shared steps run on the update object's own connection, opened for the
// step on the year's connection string with 120 s, whatever the window's.
TEST_P(frmActBDObjectoTest, TheWindowsOwnConnectionClosesWithIt) {
  cria(DatabaseKind::CompanyYear);
  exec("ALTER TABLE Layout DROP COLUMN OffLayout");
  sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
  sessao.TempoLigacao = 30;
  sessao.TempoComando = 40;
  frmActBD w(DatabaseKind::CompanyYear);
  w.show();
  ASSERT_TRUE(w.isVisible());
  EXPECT_TRUE(w.ligacaoPropria());
  EXPECT_EQ(w.objecto().ConnectionString, sessao.LigacaoAno);
  EXPECT_FALSE(w.objecto().AdoCn);
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.caixa(39)->click();
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(w.log().split(QLatin1Char('\n')).value(2),
            QStringLiteral("Características das Vistas...Características das VistasOk!"))
      << w.log().toStdString();
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Layout"), QStringLiteral("OffLayout")));
  ASSERT_TRUE(w.objecto().AdoCn);
  EXPECT_NE(w.objecto().AdoCn.get(), w.ligacaoActual());
  const bool pg = engine() == DbEngine::PostgreSQL;
  EXPECT_EQ(w.objecto()
                .AdoCn->scalar(pg ? QStringLiteral("SHOW statement_timeout") : QStringLiteral("PRAGMA busy_timeout"))
                .toString(),
            pg ? QStringLiteral("2min") : QStringLiteral("120000"));
  w.findChild<QPushButton *>(QStringLiteral("botao_1"))->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.ligacaoPropria());
  EXPECT_FALSE(w.objecto().AdoCn);
}

QV_INSTANTIATE_DB_TEST(frmActBDObjectoTest);

} // namespace
