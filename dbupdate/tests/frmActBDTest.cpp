// The update window's choices on both engines: only needed steps of one
// group can be run together, "SU" offers every step again to the service
// user, and a step whose probe cannot be made is told in the log and not
// offered; the main database's window lists its own steps.
#include "dbupdate/frmActBD.h"

#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

class frmActBDTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    Sessao::definir(&sessao);
    RegistoJanelas::defineVerificador([this] {
      Direitos::Factos f;
      f.supervisor = supervisor;
      return f;
    });
  }
  void TearDown() override {
    RegistoJanelas::defineVerificador({});
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  void cria(DatabaseKind k) {
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(k).createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  void exec(const char *sql) { ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString(); }
  Sessao sessao;
  bool supervisor = false;
};

TEST_P(frmActBDTest, OnlyNeededStepsOfOneGroupRunTogetherAndSUOffersThemAgain) {
  cria(DatabaseKind::CompanyYear);
  exec("ALTER TABLE Funcionario DROP COLUMN FotoPessoa");
  exec("ALTER TABLE Seguradora DROP COLUMN APSeguradora");
  supervisor = true;
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *actualiza = w.findChild<QPushButton *>(QStringLiteral("botao_0"));
  ASSERT_TRUE(w.caixa(27)->isEnabled());
  ASSERT_TRUE(w.caixa(59)->isEnabled());
  EXPECT_FALSE(w.caixa(61)->isEnabled());
  w.caixa(27)->click();
  EXPECT_TRUE(actualiza->isEnabled());
  w.caixa(59)->click(); // two groups ticked
  EXPECT_FALSE(actualiza->isEnabled());
  w.caixa(27)->click();
  EXPECT_TRUE(actualiza->isEnabled());
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  actualiza->click();
  EXPECT_FALSE(w.caixa(59)->isEnabled());
  EXPECT_TRUE(w.caixa(27)->isEnabled()); // not ticked, not run
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Seguradora"), QStringLiteral("APSeguradora")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Funcionario"), QStringLiteral("FotoPessoa")));
  // "SU": a done step offered again; running it finds it done and changes nothing.
  auto *su = w.findChild<QPushButton *>(QStringLiteral("Controlo"));
  ASSERT_FALSE(su->isHidden());
  su->click();
  EXPECT_TRUE(w.caixa(61)->isEnabled());
  w.caixa(61)->click();
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  actualiza->click();
  EXPECT_TRUE(w.log().contains(QStringLiteral("Fundo de Compensação...Ok!"))) << w.log().toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(frmActBDTest, AStepWhoseProbeFailsIsToldAndNotOfferedAndTheMainWindowListsItsSteps) {
  cria(DatabaseKind::Main);
  exec("ALTER TABLE Empresas DROP COLUMN SubNomeEmp");
  frmActBD w(DatabaseKind::Main);
  w.AdoCn = conn.get();
  w.show();
  EXPECT_EQ(w.objectName(), QStringLiteral("frmActBDMaster"));
  EXPECT_TRUE(w.findChild<QPushButton *>(QStringLiteral("Controlo"))->isHidden());
  EXPECT_TRUE(w.caixa(3)->isEnabled());
  EXPECT_FALSE(w.caixa(1)->isEnabled());
  w.caixa(3)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Empresas"), QStringLiteral("SubNomeEmp")));
  EXPECT_FALSE(w.caixa(3)->isEnabled());
  // The year's steps on the main database: their tables are not the main database's.
  frmActBD ano(DatabaseKind::CompanyYear);
  ano.AdoCn = conn.get();
  ano.show();
  EXPECT_FALSE(ano.caixa(59)->isEnabled());
  EXPECT_FALSE(ano.caixa(59)->isChecked());
  EXPECT_TRUE(ano.log().contains(QStringLiteral("NÃO FOI POSSÍVEL VERIFICAR O PASSO 59"))) << ano.log().toStdString();
}

// The main window's warning shows while a step is needed and goes once none is.
TEST_P(frmActBDTest, TheMainWindowsWarningFollowsWhatTheYearStillNeeds) {
  cria(DatabaseKind::CompanyYear);
  QList<bool> avisos;
  Qvt2004Principal::DefineAvisoActualizacao([&](bool precisa) { avisos << precisa; });
  const auto repoe = qScopeGuard([] { Qvt2004Principal::DefineAvisoActualizacao({}); });
  exec("ALTER TABLE Funcionario DROP COLUMN FotoPessoa");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  EXPECT_EQ(avisos, QList<bool>{true});
  w.caixa(27)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(avisos, (QList<bool>{true, false}));
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(frmActBDTest);

} // namespace
