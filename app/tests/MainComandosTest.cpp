// The commands of the menus and the toolbar: new and shared windows, the
// year and company change, built-in listings, the IRS tables by year, the
// database update, the import help file and the help button.
#include "MainTestApoio.h"

#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

using namespace mainteste;

namespace {

// Drives the main window's menu items and toolbar buttons through their actions and checks which
// windows, messages and help requests result. A test sets the session and user state, registers
// window factories, makes the window with cria() and triggers commands; the abertas list and the
// scripted dialogs then hold what happened. Factories and services are replaced by lambdas that
// count or record in the test's own locals. Expected messages are queued before the trigger, and
// pending() at zero proves that they were all shown.
class MainComandosTest : public ::testing::Test, public Base {
protected:
  void SetUp() override {
    if (!montar())
      return;
  }
  // GoogleTest calls this even when SetUp gave up early, so desmontar() also has to cope with a
  // setup that montar() did not complete.
  void TearDown() override { desmontar(); }
  // Adds one listing row under the given number, which is how a test makes a built-in listing
  // count as present. A failed ASSERT here returns from this helper only, not from the calling
  // test.
  void listagem(int numero) {
    ASSERT_TRUE(ligacao->exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, "
                              "TemListagem) VALUES (?, 'L', 5, 1, '0')",
                              {numero}));
  }
};

// A chooser that confirms (or not) and says so through bOk.
class Escolha : public QDialog {
public:
  Escolha(bool ok, QWidget *pai) : QDialog(pai), m_ok(ok) {}
  // Replaces the modal loop, so the trigger returns at once with nobody at the screen. Accepted is
  // returned in both cases; only the bOk property tells a confirmation from a cancellation.
  int exec() override {
    setProperty("bOk", m_ok);
    return QDialog::Accepted;
  }

private:
  bool m_ok;
};

TEST_F(MainComandosTest, YearAndCompanyChangeNeedEveryRecordWindowClosed) {
  ScriptedDialogs dialogos;
  int escolhas = 0;
  bool confirma = false;
  for (const char *c : {"frm2004GabSelAno", "frm2004GabSelEmp"}) {
    registadas << c;
    // The lambda holds confirma by reference and reads it when the chooser is made, so changing
    // the variable later changes the answer without registering again.
    RegistoJanelas::regista(c, [&](QWidget *pai) {
      ++escolhas;
      return new Escolha(confirma, pai);
    });
  }
  int ajustes = 0;
  frmMain::servicos().verificaTabelasIRS = [&](QWidget *) { ++ajustes; };
  frmMain &m = cria();
  m.setTag("1");
  // One acknowledgement for each of the four triggers below: two menu items and two toolbar
  // buttons.
  for (int i = 0; i < 4; ++i)
    dialogos.acknowledge("Tem de fechar todas as janelas activas.");
  m.item("mnuGeralOp", 4)->trigger();
  m.item("mnuGeralOp", 5)->trigger();
  m.botao("ANO")->trigger();
  m.botao("EMPRESA")->trigger();
  // Still zero, so the refusal comes before a chooser is even constructed.
  EXPECT_EQ(escolhas, 0);
  EXPECT_EQ(dialogos.pending(), 0);

  m.setTag("0");
  m.item("mnuGeralOp", 4)->trigger(); // cancelled: menus left as they were
  EXPECT_EQ(escolhas, 1);
  EXPECT_EQ(ajustes, 0);
  confirma = true;
  m.botao("EMPRESA")->trigger(); // confirmed: the adjustment runs once
  EXPECT_EQ(escolhas, 2);
  EXPECT_EQ(ajustes, 1);
}

TEST_F(MainComandosTest, BuiltInListingsTellWhenTheyMustBeImported) {
  ScriptedDialogs dialogos;
  regista("frmImpResumoFaltas");
  QList<int> vistas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { vistas << p.numero; };
  frmMain &m = cria();
  // No row exists for 17000 at this point, so the command has to answer with this message instead
  // of reaching abreListagem.
  dialogos.acknowledge("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº 17000");
  m.item("mnuOpFunc", 16)->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  // Without listing 19000 the absenteeism window opens instead, silently.
  m.item("mnuOpMapas", 16)->trigger();
  EXPECT_EQ(abertas, QStringList{"frmImpResumoFaltas"});
  // The rows are added after the main window exists, so the commands have to notice them when
  // triggered.
  listagem(19000);
  listagem(12000);
  m.item("mnuOpMapas", 16)->trigger();
  m.item("mnuOpMapas", 6)->trigger();
  // The one window is still the fallback from the earlier click; with 19000 present the same menu
  // item goes to the listing service.
  EXPECT_EQ(abertas.size(), 1);
  EXPECT_EQ(vistas, (QList<int>{19000, 12000}));
}

TEST_F(MainComandosTest, IrsTablesOpenTheWindowOfTheWorkingYear) {
  ScriptedDialogs dialogos;
  for (const char *c : {"frmTabIRS_2024", "frmTabIRS2S", "frmTabIRS"})
    regista(c);
  frmMain &m = cria();
  for (const char *ano : {"2026", "2023", "2022"}) {
    // The year changes under the same main window, so it must be read at each click: 2026 gives
    // frmTabIRS_2024, 2023 gives frmTabIRS2S and 2022 gives frmTabIRS.
    estado.Ano = QString::fromLatin1(ano);
    m.item("mnuOpTabEstado", 0)->trigger();
  }
  // Runs with the year still at 2022 and accounts for the fourth entry, the second frmTabIRS.
  m.item("mnuOpTabEstado", 1)->trigger();
  EXPECT_EQ(abertas, (QStringList{"frmTabIRS_2024", "frmTabIRS2S", "frmTabIRS", "frmTabIRS"}));
  // With this country neither command opens a window, so the count stays at the four opened
  // before.
  sessao.PaisInstalacao = QStringLiteral("AO");
  m.item("mnuOpTabEstado", 0)->trigger();
  m.item("mnuOpTabEstado", 1)->trigger();
  EXPECT_EQ(abertas.size(), 4);
}

TEST_F(MainComandosTest, DatabaseUpdateFollowsTheConnection) {
  ScriptedDialogs dialogos;
  regista("frmActBD");
  regista("frmActBDMaster");
  frmMain &m = cria();
  m.item("mnuOpEspeciais", 10)->trigger();
  estado.AppLigacao = false;
  m.item("mnuOpEspeciais", 10)->trigger();
  EXPECT_EQ(abertas, (QStringList{"frmActBD", "frmActBDMaster"}));
}

TEST_F(MainComandosTest, ImportDialogRunsUnderItsOwnHelpFile) {
  ScriptedDialogs dialogos;
  sessao.PastaInstalacao = QStringLiteral("/opt/quorvent");
  QString ajudaDuranteImportacao;
  registadas << "frm2004TabImp";
  // The factory runs in the middle of the command, which makes it the place to see the help file
  // in force while the import window is being made.
  RegistoJanelas::regista("frm2004TabImp", [&](QWidget *pai) {
    ajudaDuranteImportacao = DialogService::currentHelpFile();
    return new JanelaTeste("frm2004TabImp", pai);
  });
  DialogService::setCurrentHelpFile(QStringLiteral("qvt.chm"));
  frmMain &m = cria();
  m.item("mnuOpEspeciais", 12)->trigger();
  EXPECT_EQ(ajudaDuranteImportacao, "/opt/quorvent/CVImpTab.chm");
  // The earlier help file must be back once the command has returned, or later help requests would
  // open the import's file.
  EXPECT_EQ(DialogService::currentHelpFile(), "qvt.chm");
}

TEST_F(MainComandosTest, HelpButtonOffersTheEuroConversionOnlyToTheBuiltInCodes) {
  // Letter case does not matter, as both spellings of the first code show. VIRI gets the
  // conversion with moeda 0 but help with moeda 1, and direito changes none of the outcomes.
  const struct {
    const char *codigo;
    int moeda;
    bool direito;
    const char *resultado; // "euro", "ajuda" or "recusa"
  } casos[] = {{"zavad", 1, true, "euro"},
               {"ZAVAD", 0, false, "euro"},
               {"VIRI", 0, true, "euro"},
               {"VIRI", 1, true, "ajuda"},
               {"ANA", 0, true, "ajuda"},
               {"VIRI", 0, false, "euro"},
               // Only the installation's service code is offered it in a year kept in euros.
               {"ICIIB", 1, true, "ajuda"},
               {"iciib", 0, true, "ajuda"}}; // no right is asked of them
  for (const auto &c : casos) {
    SCOPED_TRACE(c.codigo);
    ScriptedDialogs dialogos;
    abertas.clear();
    // The previous pass left a factory under this name, so it is removed before the new one is
    // registered.
    RegistoJanelas::remove("frmActEuro");
    regista("frmActEuro");
    estado = utilizador(c.direito ? QSet<int>{12} : QSet<int>{});
    estado.Codigo = QString::fromLatin1(c.codigo);
    estado.Moeda = c.moeda;
    verificadorDoEstado();
    if (QString::fromLatin1(c.resultado) == "recusa")
      dialogos.answer(false, "Não tem permissão");
    frmMain &m = cria();
    m.botao("HELP")->trigger();
    EXPECT_EQ(abertas.size(), QString::fromLatin1(c.resultado) == "euro" ? 1 : 0);
    EXPECT_EQ(dialogos.helps().size(), QString::fromLatin1(c.resultado) == "ajuda" ? 1 : 0);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  // The owner code is a setting.
  ScriptedDialogs dialogos;
  AppSettings::setInstallationKey("UtilizadorSistema", "DONO");
  abertas.clear();
  estado = supervisor();
  estado.Codigo = "DONO";
  estado.Moeda = 0;
  cria().botao("HELP")->trigger();
  EXPECT_EQ(abertas.size(), 1);
  // The setting outlives this test, so it is put back for the others. The checks above are
  // EXPECTs, which do not return on failure, so this line is still reached.
  AppSettings::setInstallationKey("UtilizadorSistema", "VIRI");
}

TEST_F(MainComandosTest, PasswordAndPageEditorGetTheirSettingsBeforeShowing) {
  ScriptedDialogs dialogos;
  QString titulo;
  QVariant tipoDoc;
  registadas << "frm2004GabAltSenha"
             << "Frm2004EditPagina";
  RegistoJanelas::regista("frm2004GabAltSenha", [&](QWidget *pai) {
    auto *w = new JanelaTeste("frm2004GabAltSenha", pai);
    // The title is set after the factory has returned, so it is caught through the signal rather
    // than read here.
    QObject::connect(w, &QWidget::windowTitleChanged, w, [&titulo](const QString &t) { titulo = t; });
    return w;
  });
  RegistoJanelas::regista("Frm2004EditPagina", [&](QWidget *pai) { return new JanelaTeste("Frm2004EditPagina", pai); });
  frmMain &m = cria();
  m.item("mnuGeralSenha")->trigger();
  EXPECT_EQ(titulo, "MODIFICAR SENHA DE Ana Supervisora");
  m.item("mnuCFGGeral", 12)->trigger();
  auto *editor = m.findChild<QWidget *>("Frm2004EditPagina");
  ASSERT_NE(editor, nullptr);
  // A property that was never set would convert to 0, so 10 proves that the command supplied it.
  EXPECT_EQ(editor->property("TipoDoc").toInt(), 10);
  EXPECT_TRUE(editor->isWindow()) << "a free window, not a child";
}

TEST_F(MainComandosTest, AboutBoxShowsTheApplicationTitle) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  // Queued before the trigger because the about box blocks it: the timer fires inside the dialog's
  // own event loop, and accept() lets the trigger return.
  QTimer::singleShot(0, [] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmAbout" && w->isVisible()) {
        auto *l = w->findChild<QLabel *>("lblTitle");
        EXPECT_EQ(l ? l->text() : QString(), "Quorvent v2026.1.00");
        static_cast<QDialog *>(w)->accept();
      }
  });
  m.item("mnuHelpAbout")->trigger();
  EXPECT_NE(m.findChild<QDialog *>("frmAbout"), nullptr);
}

TEST_F(MainComandosTest, PrintSetUpIsTheOneSharedPageSetUpWindow) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  QStringList vistas;
  // Each call arms a single shot, so it must be repeated before every trigger; otherwise the modal
  // window would stay open and the test would hang.
  const auto fecha = [&vistas] {
    QTimer::singleShot(0, [&vistas] {
      if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        vistas << d->objectName();
        d->reject();
      }
    });
  };
  fecha();
  m.item("mnuComfImp")->trigger();
  fecha();
  m.item("mnuComfImp")->trigger();
  EXPECT_EQ(vistas, (QStringList{"frm2004ConfImp", "frm2004ConfImp"}));
  EXPECT_EQ(m.findChildren<QDialog *>("frm2004ConfImp").size(), 1) << "shown again, not made again";
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_F(MainComandosTest, HelpTopicsOpenTheCurrentHelpFile) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.item("mnuHelpRU")->trigger();
  m.item("mnuHelpIndice")->trigger();
  // Stops the test here if a request is missing, since the next lines index into the list.
  ASSERT_EQ(dialogos.helps().size(), 2);
  EXPECT_EQ(dialogos.helps()[0].helpId, 10070);
  EXPECT_EQ(dialogos.helps()[1].helpId, 0);
}

} // namespace

namespace {

// A window in the main window's area that closes itself ("Fechar", "OK")
// leaves no empty frame behind, whether it is made anew each time or shared.
TEST_F(MainComandosTest, AWindowThatClosesItselfTakesItsFrameWithIt) {
  regista("frmGestUsers");
  regista("frm06Regras");
  estado.AppLigacao = true;
  frmMain &m = cria();
  // A child of a hidden window never reports itself visible, so without this the check for
  // leftover frames would pass whatever happened.
  m.show();
  for (const auto &[menu, indice] : {std::pair<const char *, int>{"mnuCFGGeral", 14}, {"mnuCFGGeral", 7}}) {
    SCOPED_TRACE(menu);
    // The second round reopens the window after it closed itself; finding exactly one subwindow
    // again shows that no earlier frame has piled up.
    for (int vez = 0; vez < 2; ++vez) {
      m.item(menu, indice)->trigger();
      QApplication::processEvents();
      ASSERT_EQ(m.Mdi()->subWindowList().size(), 1);
      QWidget *interior = m.Mdi()->subWindowList().first()->widget();
      ASSERT_NE(interior, nullptr);
      // Closes the inner widget rather than its QMdiSubWindow, as a window's own button would.
      interior->close();
      for (int i = 0; i < 3; ++i) {
        // processEvents() alone does not carry out deleteLater() requests made at this level, so
        // they are sent explicitly. Several rounds allow for deletions that post further events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
      }
      const auto restantes = m.Mdi()->subWindowList();
      // A hidden frame may remain in the list; only a visible one counts as left behind.
      EXPECT_TRUE(std::none_of(restantes.begin(), restantes.end(), [](QMdiSubWindow *s) { return s->isVisible(); }))
          << "an empty frame stayed in the area";
    }
  }
}

} // namespace
