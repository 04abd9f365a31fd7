// The company-database update window as a clerk uses it, from "Geral" >
// "Operações Especiais" > "&Actualizar Base de Dados" of the real main window,
// on both engines: a year in an older layout shows exactly the steps it
// needs, the ticked ones run in index order with their log, the database
// comes to a new year's layout with its rows kept, and a second look needs
// nothing; a step that fails stops the run and says which one failed.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "dbupdate/frmActBD.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace mainteste;

namespace {

class ActualizacaoFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    registadas << QStringLiteral("frmActBD") << QStringLiteral("frmActBDMaster");
    frmActBD::Regista();
    entraComo({12});
    exec("ALTER TABLE Seguradora DROP COLUMN APSeguradora");
    exec("ALTER TABLE Seguradora DROP COLUMN CNSeguradora");
    exec("DROP TABLE FCT_Detail");
    // Step 61 is due while its marker is missing.
    exec("ALTER TABLE Funcionario DROP COLUMN ExcluirFCTPessoa");
    exec("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('S1', 'Seguros Atlântico')");
  }
  // The main window on screen, with its menu entry "&Actualizar Base de Dados".
  void mostra() {
    frmMain &m = cria();
    principal = &m;
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    entrada = m.item(QStringLiteral("mnuOpEspeciais"), 10);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QStringLiteral("&Actualizar Base de Dados"));
  }
  void abre(const std::function<void(QWidget *)> &condutor, const std::function<void(frmMain &)> &antes = {}) {
    mostra();
    ASSERT_NE(entrada, nullptr);
    if (antes)
      antes(*principal);
    fluxo::modal([&] { entrada->trigger(); }, condutor);
  }
  frmMain *principal = nullptr;
  QAction *entrada = nullptr;
  static QCheckBox *caixa(QWidget *w, int i) {
    return fluxo::controlo<QCheckBox>(w, QStringLiteral("ChkAct_%1").arg(i));
  }
};

TEST_P(ActualizacaoFluxo, TheNeededStepsAreListedRunInOrderAndThenDone) {
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  abre([&](QWidget *w) {
    // Counted among the main window's open windows: its toolbar hidden meanwhile.
    EXPECT_FALSE(principal->ToolbarVisible());
    EXPECT_EQ(principal->Tag(), QStringLiteral("1"));
    ASSERT_EQ(w->objectName(), QStringLiteral("frmActBD"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Actualização da Base de Dados"));
    EXPECT_TRUE(fluxo::controlo<QLabel>(w, QStringLiteral("lblTitulo"))
                    ->text()
                    .startsWith(QStringLiteral("ACTUALIZAÇÃO DA BASE DE DADOS : ")));
    EXPECT_FALSE(caixa(w, 27)->isEnabled());
    EXPECT_TRUE(caixa(w, 27)->isChecked());
    for (int i : {59, 61}) {
      EXPECT_TRUE(caixa(w, i)->isEnabled()) << i;
      EXPECT_FALSE(caixa(w, i)->isChecked()) << i;
    }
    auto *actualiza = fluxo::controlo<QPushButton>(w, QStringLiteral("botao_0"));
    EXPECT_FALSE(actualiza->isEnabled());
    caixa(w, 61)->click();
    caixa(w, 59)->click();
    ASSERT_TRUE(actualiza->isEnabled());
    QTest::mouseClick(actualiza, Qt::LeftButton);
    const QString log = fluxo::controlo<QPlainTextEdit>(w, QStringLiteral("InfoTexto"))->toPlainText();
    const qsizetype p59 = log.indexOf(QStringLiteral("Folha Remunerações para as Seguradoras...Ok!"));
    const qsizetype p61 = log.indexOf(QStringLiteral("Fundo de Compensação...Ok!"));
    EXPECT_GE(p59, 0) << log.toStdString();
    EXPECT_GT(p61, p59) << log.toStdString();
    // Each step's caption and outcome, not what it made.
    EXPECT_FALSE(log.contains(QStringLiteral("tabela FCT_Detail"))) << log.toStdString();
    for (int i : {27, 59, 61}) {
      EXPECT_FALSE(caixa(w, i)->isEnabled()) << i;
      EXPECT_TRUE(caixa(w, i)->isChecked()) << i;
    }
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(dialogos.pending(), 0);
  // The only window open: the toolbar is back once it closed.
  EXPECT_TRUE(principal->ToolbarVisible());
  EXPECT_EQ(principal->Tag(), QStringLiteral("0"));
  EXPECT_TRUE(ligacao->columnExists(QStringLiteral("Seguradora"), QStringLiteral("APSeguradora")));
  EXPECT_TRUE(ligacao->tableExists(QStringLiteral("FCT_Detail")));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescSeguradora FROM Seguradora WHERE CodSeguradora = 'S1'")),
            QStringLiteral("Seguros Atlântico"));
}

TEST_P(ActualizacaoFluxo, AStepThatFailsStopsTheRunAndIsNamed) {
  // The funds' configuration of an earlier form, without its key, cannot be
  // rebuilt while a table holds the name its rows are set aside in: step 61
  // fails, and nothing of it stays.
  exec("DROP TABLE FCT_Cfg");
  exec("CREATE TABLE FCT_Cfg (ContaFCTME VARCHAR(30))");
  exec("CREATE TABLE FCT_Cfg_Anterior (ContaFCTME VARCHAR(30))");
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Erros: Verifice os resultados do processo"));
  abre(
      [&](QWidget *w) {
        caixa(w, 59)->click();
        caixa(w, 61)->click();
        QTest::mouseClick(fluxo::controlo<QPushButton>(w, QStringLiteral("botao_0")), Qt::LeftButton);
        const QString log = fluxo::controlo<QPlainTextEdit>(w, QStringLiteral("InfoTexto"))->toPlainText();
        EXPECT_TRUE(log.contains(QStringLiteral("Fundo de Compensação...Erro!"))) << log.toStdString();
        EXPECT_FALSE(caixa(w, 59)->isEnabled());
        EXPECT_TRUE(caixa(w, 61)->isEnabled());
        fluxo::controlo<QPushButton>(w, QStringLiteral("botao_1"))->click();
      },
      [](frmMain &m) {
        // A record window is open in the main window: its count and hidden toolbar.
        m.setTag(QStringLiteral("1"));
        m.setToolbarVisible(false);
      });
  EXPECT_EQ(dialogos.pending(), 0);
  // Another window is still open: the toolbar stays hidden.
  EXPECT_FALSE(principal->ToolbarVisible());
  EXPECT_EQ(principal->Tag(), QStringLiteral("1"));
  EXPECT_TRUE(ligacao->columnExists(QStringLiteral("Seguradora"), QStringLiteral("APSeguradora")));
  EXPECT_FALSE(ligacao->tableExists(QStringLiteral("FCT_Detail")));
}

// A year whose database cannot be opened: the command tells why and opens no window.
TEST_P(ActualizacaoFluxo, AYearWhoseDatabaseCannotBeOpenedOpensNoWindow) {
  mostra();
  ASSERT_NE(entrada, nullptr);
  frmMain &m = *principal;
  const QString ano = sessao.LigacaoAno, abertas = m.Tag();
  sessao.LigacaoAno = testdb::connectionString(GetParam(), QStringLiteral("qv_ano_que_nao_existe"));
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
  entrada->trigger();
  sessao.LigacaoAno = ano;
  EXPECT_EQ(dialogos.pending(), 0);
  for (QWidget *w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->objectName() == QStringLiteral("frmActBD") && w->isVisible());
  EXPECT_TRUE(m.ToolbarVisible());
  EXPECT_EQ(m.Tag(), abertas);
}

QV_INSTANTIATE_DB_TEST(ActualizacaoFluxo);

} // namespace
