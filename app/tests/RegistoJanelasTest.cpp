// The registry of feature windows: a command whose window no module has
// registered says so, and every window is held to the access it demands.
#include "MainTestApoio.h"

#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace mainteste;

namespace {

class RegistoJanelasTest : public ::testing::Test, public Base {
protected:
  void SetUp() override {
    if (!montar())
      return;
  }
  void TearDown() override { desmontar(); }
};

TEST_F(RegistoJanelasTest, UnregisteredWindowSaysItIsNotAvailable) {
  ScriptedDialogs dialogos;
  dialogos.acknowledge("Esta opção ainda não está disponível.");
  EXPECT_FALSE(RegistoJanelas::existe("frmNaoConstruida"));
  EXPECT_EQ(RegistoJanelas::abre("frmNaoConstruida", nullptr), nullptr);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().value(0).kind, 1);
}

TEST_F(RegistoJanelasTest, MenuCommandOfAWindowNotBuiltYetSaysSoAndOpensNothing) {
  // A suite that ran before in this process may have registered the program's
  // windows (the suites that need them register them again each time).
  RegistoJanelas::remove(QStringLiteral("frmFichaFunc"));
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  dialogos.acknowledge("Esta opção ainda não está disponível.");
  m.item("mnuOpFunc", 2)->trigger(); // Fichas de Funcionários
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(m.Mdi()->subWindowList().isEmpty());
}

TEST_F(RegistoJanelasTest, RegisteredWindowOpensAsChildOnceRegistered) {
  ScriptedDialogs dialogos;
  regista("frmFichaFunc");
  frmMain &m = cria();
  m.item("mnuOpFunc", 2)->trigger();
  m.item("mnuOpFunc", 2)->trigger();
  EXPECT_EQ(abertas, (QStringList{"frmFichaFunc", "frmFichaFunc"})) << "the menu opens a new one each time";
  EXPECT_EQ(m.Mdi()->subWindowList().size(), 2);
  // The toolbar button shows the one shared window.
  m.botao("PESSOA")->trigger();
  m.botao("PESSOA")->trigger();
  EXPECT_EQ(abertas.size(), 3);
  EXPECT_EQ(m.Mdi()->subWindowList().size(), 3);
}

TEST_F(RegistoJanelasTest, OpeningChecksTheRightTheMenuEntryNeeds) {
  // The entry "Gerir Recibos" needs right 69: a user without it is refused
  // even when the command is reached without its (hidden) menu entry.
  ScriptedDialogs dialogos;
  regista("frmRecibos");
  regista("frmImpRem"); // an entry with no right of its own
  estado = utilizador({57});
  verificadorDoEstado();
  frmMain &m = cria();
  m.AjustaMenus(false);
  EXPECT_FALSE(m.item("mnuOpProcessamento", 1)->isVisible());
  dialogos.answer(false, "Não tem permissão");
  m.botao("RECIBOS")->trigger();
  EXPECT_TRUE(abertas.isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(RegistoJanelas::exigenciaDe("frmRecibos").direito, 69);

  m.item("mnuOpMapas", 10)->trigger();
  EXPECT_EQ(abertas, QStringList{"frmImpRem"});

  estado = utilizador({69});
  m.botao("RECIBOS")->trigger();
  EXPECT_EQ(abertas, (QStringList{"frmImpRem", "frmRecibos"}));
}

TEST_F(RegistoJanelasTest, SupervisorOnlyWindowsRefuseOtherUsers) {
  ScriptedDialogs dialogos;
  regista("frm06Regras");
  estado = utilizador({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  verificadorDoEstado();
  frmMain &m = cria();
  dialogos.answer(false, "Não tem permissão");
  m.item("mnuCFGGeral", 7)->trigger();
  EXPECT_TRUE(abertas.isEmpty());
  estado = supervisor();
  m.item("mnuCFGGeral", 7)->trigger();
  EXPECT_EQ(abertas, QStringList{"frm06Regras"});
}

TEST_F(RegistoJanelasTest, DefaultVerifierFollowsTheLoggedInUser) {
  // Without a verifier of its own the registry asks the user of the log-in:
  // nobody logged in holds no right.
  RegistoJanelas::defineVerificador({});
  cls2004UserGab::repor();
  RegistoJanelas::exige("frmTesteDireito", {12, false});
  EXPECT_FALSE(RegistoJanelas::permitido("frmTesteDireito"));
  RegistoJanelas::exige("frmTesteLivre", {});
  EXPECT_TRUE(RegistoJanelas::permitido("frmTesteLivre"));
}

} // namespace

namespace {

TEST_F(RegistoJanelasTest, WindowThatFailsToLoadIsReportedAndTheMainWindowStays) {
  ScriptedDialogs dialogos;
  registadas << "frmTabPaises"
             << "frm06BaseCfg";
  RegistoJanelas::regista("frmTabPaises", [](QWidget *) -> QWidget * { throw std::runtime_error("tabela em falta"); });
  RegistoJanelas::regista("frm06BaseCfg", [](QWidget *) -> QWidget * { throw std::runtime_error("ecrã 7"); });
  frmMain &m = cria();
  dialogos.answerError(false, "FALHA AO TENTAR CARREGAR NOVO ECRÃ");
  m.item("mnuOpTabOutras", 0)->trigger();
  dialogos.answerError(false, "FALHA CARREGAR ECRÃ PERSONALIZADO");
  int ecra = 7;
  m.AbrirEcraUtilizador(ecra);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.errors().value(0).errorDescription, "tabela em falta");
  EXPECT_TRUE(m.Mdi()->subWindowList().isEmpty());
}

} // namespace
