// The menu adjustment: what the user sees by rights, connection, company and
// the year's state, and the backup, update and alert steps of each pass.
#include "MainTestApoio.h"

#include "core/RotinasMensagem.h"
#include "payroll/PayrollSchema.h"
#include "payroll/TabelasIRS.h"
#include "platform/db/SchemaCatalogue.h"
#include "shell/Cls2004Ano.h"
#include "shell/frmLogo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace mainteste;

namespace {

// Runs AjustaMenus() on a real main window and reads back what a user would find: visible items
// and buttons, enabled menus, the notice on the logo form and the dialogs. A test sets estado,
// sessao or a service and then calls the method; because the window fetches estado anew at each
// pass, changing it and calling again on the same window is enough. Two effects are kept apart
// throughout: rights, connection and company hide entries, while a backup that is due disables the
// top menus and leaves them in view. montar() makes the backup recent and the IRS check idle, so a
// test about those steps has to replace the services first.
class MenuAjusteTest : public ::testing::Test, public Base {
protected:
  void SetUp() override {
    if (!montar())
      return;
  }
  void TearDown() override { desmontar(); }

  // Index -1 asks for an item that stands alone, such as a top menu. The answer is the action's
  // own flag: an entry inside a hidden menu can still count as visible. A missing item fails the
  // test and reads as hidden instead of being dereferenced.
  bool visivel(const char *array, int indice = -1) {
    QAction *a = janela->item(QString::fromLatin1(array), indice);
    EXPECT_NE(a, nullptr) << array << "(" << indice << ")";
    return a && a->isVisible();
  }
  bool botaoVisivel(const char *chave) { return janela->botao(QString::fromLatin1(chave))->isVisible(); }
  QString aviso() { return janela->Logo()->findChild<QLabel *>("lblVersao")->text(); }
  // isHidden() tells whether the label itself was hidden. isVisible() would be false for as long
  // as the window is not on screen, and these tests never show it.
  bool avisoVisivel() { return !janela->Logo()->findChild<QLabel *>("lblVersao")->isHidden(); }
  // True only when all seven top menus are enabled, so false means that at least one is disabled,
  // not that all are.
  bool menusActivos() {
    bool todos = true;
    for (const char *m :
         {"mnuTabelas", "mnuFunc", "mnuProcessamento", "mnuMapas", "mnuListagens", "mnuAnalises", "mnuBalanco"})
      todos = todos && janela->MenuActivo(QString::fromLatin1(m));
    return todos;
  }
};

// Items whose condition is a right (or being a supervisor), with that right.
const struct {
  const char *array;
  int indice;
  // The number is the one passed to Autoriza, so a test can open a single entry by putting it in
  // the set given to utilizador().
  int direito; // -1: supervisor only
} kPorDireito[] = {{"mnuOpTabEmp", 0, 19},        {"mnuOpTabEmp", 15, 85},   {"mnuOpTabSegSocial", 3, 33},
                   {"mnuOpTabEstado", 0, 35},     {"mnuOpTabOutras", 8, 48}, {"mnuOpFunc", 2, 57},
                   {"mnuOpFunc", 16, 67},         {"mnuOpFuncMov", 2, 80},   {"mnuOpProcessamento", 5, 70},
                   {"mnuOpProcessamento", 7, 69}, {"mnuOpMapas", 11, 77},    {"mnuCFGGeral", 1, 4},
                   {"mnuCFGGeral", 3, -1},        {"mnuCFGGeral", 7, -1},    {"mnuCFGGeral", 14, 1},
                   {"mnuCFGGeral", 16, 3},        {"mnuOpEspeciais", 5, 78}, {"mnuOpEspeciais", 9, 9},
                   {"mnuOpEspeciais", 15, -1},    {"mnuOpEspeciais", 16, -1}};

// The upper end of the scale: with a supervisor, a year connected and a company loaded, everything
// gated by a right shows, and what stays hidden is hidden for another reason.
TEST_F(MenuAjusteTest, SupervisorSeesEveryGatedItem) {
  ScriptedDialogs dialogos;
  cria().AjustaMenus(false);
  for (const auto &c : kPorDireito)
    EXPECT_TRUE(visivel(c.array, c.indice)) << c.array << "(" << c.indice << ")";
  for (const char *m : {"mnuGeral", "mnuTabelas", "mnuFunc", "mnuProcessamento", "mnuMapas"})
    EXPECT_TRUE(visivel(m)) << m;
  EXPECT_TRUE(visivel("mnuGeralOp", 10));
  EXPECT_TRUE(visivel("mnuGeralOp", 11));
  EXPECT_TRUE(visivel("mnuGeralOp", 1));
  EXPECT_FALSE(visivel("mnuBalanco")) << "no entry in it";
  EXPECT_FALSE(visivel("mnuOpEspeciais", 6)) << "starting a year needs no year connected";
  EXPECT_FALSE(visivel("mnuOpTabEstado", 1)) << "only in 2023";
  EXPECT_EQ(janela->item("mnuOpTabelas", 4)->text(), "Estado/IRS");
  EXPECT_EQ(janela->item("mnuOpTabEstado", 0)->text(), "Tabelas de I.R.S.");
  for (const char *b : {"EMPRESA", "ANO", "SP0", "PESSOA", "FALTAS", "FERIAS", "SP1", "REM", "SP2", "RECIBOS",
                        "RECLASSIFICA", "SP3", "HELP", "SAIR"})
    EXPECT_TRUE(botaoVisivel(b)) << b;
  // User submenus without entries are hidden with their leading separators.
  EXPECT_FALSE(visivel("mnuOpTabelas", 10));
  // The tables that feed the user menus are created without rows, so entry 10 has nothing in it,
  // and the separator before it would lead nowhere.
  EXPECT_FALSE(visivel("mnuOpTabelas", 9));
  EXPECT_FALSE(visivel("mnuOpFunc", 18));
  EXPECT_TRUE(menusActivos());
}

// The lower end: Autoriza refuses every number, and CfgEmp and CfgAno are off as well. What
// remains visible is what no right governs.
TEST_F(MenuAjusteTest, UserWithoutRightsSeesNoneOfThem) {
  ScriptedDialogs dialogos;
  estado = utilizador({});
  cria().AjustaMenus(false);
  // Two groups are left out because the flag of an entry says nothing once its menu is hidden; for
  // them the menu or the gating entry is checked further down.
  for (const auto &c : kPorDireito) {
    // A menu hidden by its gate keeps its items as they were; only the gated entry matters there.
    if (QString::fromLatin1(c.array).startsWith("mnuCFG") || QString::fromLatin1(c.array).startsWith("mnuOpEsp"))
      continue;
    // A shut submenu of Tabelas shows its first item, but the submenu itself is hidden.
    if (c.indice == 0 && QString::fromLatin1(c.array).startsWith("mnuOpTab"))
      continue;
    EXPECT_FALSE(visivel(c.array, c.indice)) << c.array << "(" << c.indice << ")";
  }
  // The entries gated by rights 0, 8, 54, 68 and 74.
  EXPECT_FALSE(visivel("mnuGeralOp", 10));
  EXPECT_FALSE(visivel("mnuGeralOp", 11));
  EXPECT_FALSE(visivel("mnuFunc"));
  EXPECT_FALSE(visivel("mnuProcessamento"));
  EXPECT_FALSE(visivel("mnuMapas"));
  EXPECT_FALSE(visivel("mnuTabelas")) << "every submenu of it is shut";
  EXPECT_TRUE(visivel("mnuGeral"));
  // Entries 5 and 13 ask for no right, which keeps the first menu useful to any user.
  EXPECT_TRUE(visivel("mnuGeralOp", 5));
  EXPECT_TRUE(visivel("mnuGeralOp", 13));
  for (const char *b :
       {"EMPRESA", "ANO", "SP0", "PESSOA", "FALTAS", "FERIAS", "SP1", "REM", "SP2", "RECIBOS", "RECLASSIFICA", "SP3"})
    EXPECT_FALSE(botaoVisivel(b)) << b;
  EXPECT_TRUE(botaoVisivel("HELP"));
  EXPECT_TRUE(botaoVisivel("SAIR"));
}

TEST_F(MenuAjusteTest, UserWithFewRightsSeesThoseAndTidySeparators) {
  ScriptedDialogs dialogos;
  // In the table above, 57 opens mnuOpFunc 2, 19 opens mnuOpTabEmp 0 and 1 opens mnuCFGGeral 14.
  // Right 8 is absent, so mnuGeralOp 11 must stay hidden while 10, which asks for 0, shows.
  estado = utilizador({0, 1, 54, 57, 64, 18, 19});
  // Not a right but a flag of its own: it brings the EMPRESA button and mnuCFGGeral 19, while
  // CfgAno, still false, keeps ANO and entry 18 away.
  estado.CfgEmp = true;
  cria().AjustaMenus(false);
  EXPECT_TRUE(visivel("mnuFunc"));
  EXPECT_TRUE(visivel("mnuOpFunc", 2));
  EXPECT_TRUE(visivel("mnuOpFunc", 9));
  EXPECT_FALSE(visivel("mnuOpFunc", 1));
  EXPECT_FALSE(visivel("mnuOpFunc", 10));
  // Separators stand only between visible entries: 2 | 9 | Movimentos.
  EXPECT_FALSE(visivel("mnuOpFunc", 0));
  EXPECT_FALSE(visivel("mnuOpFunc", 3));
  EXPECT_FALSE(visivel("mnuOpFunc", 5));
  // The separator at 8 has entry 2 before it and 9 after it, and the one at 12 stands between 9
  // and 13. Those at 3 and 5 would only double the one at 8, and 0 has nothing before it.
  EXPECT_TRUE(visivel("mnuOpFunc", 8));
  EXPECT_TRUE(visivel("mnuOpFunc", 12));
  EXPECT_FALSE(visivel("mnuOpFuncMov", 1));
  EXPECT_TRUE(visivel("mnuOpFunc", 13)) << "Movimentos keeps its ungated item";
  EXPECT_FALSE(visivel("mnuOpFunc", 14)) << "nothing visible after it";

  EXPECT_TRUE(visivel("mnuTabelas"));
  EXPECT_TRUE(visivel("mnuOpTabelas", 1));
  EXPECT_TRUE(visivel("mnuOpTabEmp", 0));
  EXPECT_FALSE(visivel("mnuOpTabEmp", 2));
  // The contract types, the durations and the schedules ask no right; the duration regimes ask 22.
  EXPECT_TRUE(visivel("mnuOpTabEmp", 3));
  EXPECT_FALSE(visivel("mnuOpTabEmp", 4));
  EXPECT_TRUE(visivel("mnuOpTabEmp", 5));
  EXPECT_TRUE(visivel("mnuOpTabEmp", 11));
  // Separators: 0 | 3 5 | 11.
  EXPECT_TRUE(visivel("mnuOpTabEmp", 1));
  // Entries 0, 3, 5 and 11 are visible, so separator 1 divides 0 from 3 and separator 7 divides 5
  // from 11.
  EXPECT_TRUE(visivel("mnuOpTabEmp", 7));
  EXPECT_FALSE(visivel("mnuOpTabEmp", 12)) << "nothing visible after it";
  EXPECT_FALSE(visivel("mnuOpTabEmp", 16)) << "nothing visible after it";
  EXPECT_FALSE(visivel("mnuOpTabelas", 3));

  EXPECT_TRUE(visivel("mnuGeralOp", 10));
  EXPECT_TRUE(visivel("mnuCFGGeral", 14));
  EXPECT_TRUE(visivel("mnuCFGGeral", 19));
  EXPECT_FALSE(visivel("mnuCFGGeral", 18)) << "CfgAno";
  EXPECT_FALSE(visivel("mnuGeralOp", 11));

  EXPECT_TRUE(botaoVisivel("PESSOA"));
  EXPECT_TRUE(botaoVisivel("FALTAS"));
  EXPECT_FALSE(botaoVisivel("REM"));
  // Stays although REM behind it is hidden: the toolbar's separators are not tidied by what
  // follows them, as those of the menus are.
  EXPECT_TRUE(botaoVisivel("SP1"));
  EXPECT_FALSE(botaoVisivel("SP2"));
  EXPECT_FALSE(botaoVisivel("SP3"));
  EXPECT_TRUE(botaoVisivel("EMPRESA"));
  EXPECT_FALSE(botaoVisivel("ANO"));
  EXPECT_TRUE(botaoVisivel("SP0"));

  // Another user on the same window: every right weighed again.
  estado = supervisor();
  // Entries hidden by the previous pass have to come back, so a pass must set each one both ways
  // and not just hide.
  janela->AjustaMenus(false);
  EXPECT_TRUE(visivel("mnuOpFunc", 1));
  EXPECT_TRUE(visivel("mnuGeralOp", 11));
  EXPECT_TRUE(botaoVisivel("REM"));
}

// supervisor(false) drops the connection and the loaded company together. Being a supervisor does
// not help: what works on a year disappears all the same.
TEST_F(MenuAjusteTest, NoYearConnectedHidesTheWorkMenus) {
  ScriptedDialogs dialogos;
  estado = supervisor(false);
  cria().AjustaMenus(false);
  for (const char *m : {"mnuTabelas", "mnuFunc", "mnuProcessamento", "mnuMapas", "mnuBalanco"})
    EXPECT_FALSE(visivel(m)) << m;
  EXPECT_FALSE(visivel("mnuGeralOp", 1));
  // The one entry that goes the other way: it shows while no year is connected and hides once
  // there is one, as the second pass below confirms.
  EXPECT_TRUE(visivel("mnuOpEspeciais", 6));
  EXPECT_FALSE(visivel("mnuOpEspeciais", 1));
  EXPECT_FALSE(visivel("mnuCFGGeral", 7));
  EXPECT_TRUE(visivel("mnuCFGGeral", 14));
  EXPECT_FALSE(visivel("mnuGeralOp", 4)) << "no company loaded";
  for (const char *b : {"PESSOA", "FALTAS", "FERIAS", "REM", "RECIBOS", "RECLASSIFICA", "SP1", "SP2", "SP3", "ANO"})
    EXPECT_FALSE(botaoVisivel(b)) << b;
  EXPECT_TRUE(botaoVisivel("EMPRESA"));
  EXPECT_TRUE(botaoVisivel("SP0"));

  estado = supervisor(true);
  janela->AjustaMenus(false);
  EXPECT_FALSE(visivel("mnuOpEspeciais", 6));
  EXPECT_TRUE(visivel("mnuFunc"));
}

TEST_F(MenuAjusteTest, CompanyNotLoadedHidesTheYearCommands) {
  ScriptedDialogs dialogos;
  // The connection stays up and only the loaded company is missing, which separates the two
  // conditions that the previous test drops together.
  estado.Operacional = false;
  cria().AjustaMenus(false);
  EXPECT_FALSE(visivel("mnuGeralOp", 4));
  EXPECT_FALSE(botaoVisivel("ANO"));
  EXPECT_FALSE(visivel("mnuCFGGeral", 18));
  EXPECT_TRUE(botaoVisivel("SP0")) << "follows EMPRESA alone";
}

TEST_F(MenuAjusteTest, Year2023ShowsTheOldIrsTablesAndRunsTheNewTableUpdate) {
  ScriptedDialogs dialogos;
  QStringList anosActualizados;
  // Notes the year of each pass that reaches this step. 2022 must leave no trace here, although a
  // later test shows that 2026 does reach it.
  frmMain::servicos().novasTabelasIRS = [&](const QString &, int, QString &) {
    anosActualizados << estado.Ano;
    return true;
  };
  int ss = 0;
  frmMain::servicos().actualizacaoSS = [&](const QString &, int, QString &) {
    ++ss;
    return true;
  };
  estado = utilizador({35, 34});
  // Set after utilizador(), which builds a whole new state with 2026 in it and would overwrite the
  // year.
  estado.Ano = QStringLiteral("2023");
  cria().AjustaMenus(false);
  EXPECT_TRUE(visivel("mnuOpTabEstado", 1));
  estado.Ano = QStringLiteral("2022");
  janela->AjustaMenus(false);
  EXPECT_FALSE(visivel("mnuOpTabEstado", 1));
  EXPECT_EQ(anosActualizados, QStringList{"2023"});
  // The social security step has no such limit: two passes, two calls.
  EXPECT_EQ(ss, 2);
}

TEST_F(MenuAjusteTest, AngolaRenamesTheStateTaxMenu) {
  ScriptedDialogs dialogos;
  // Each test has its own sessao, so the country set here does not reach the next one.
  sessao.PaisInstalacao = QStringLiteral("AO");
  cria().AjustaMenus(false);
  EXPECT_EQ(janela->item("mnuOpTabelas", 4)->text(), "Estado/IRT");
  EXPECT_EQ(janela->item("mnuOpTabEstado", 0)->text(), "Tabela de I.R.T.");
}

// The year in each of its four states against an overdue backup.
TEST_F(MenuAjusteTest, YearStateDecidesBackupCheckAndBlock) {
  // States 0 and 1 still need a backup, so it is looked up, found 31 days old and blocks the
  // menus. States 2 and 3 need none: there is no lookup, only a notice that the year is closed.
  const struct {
    qint16 estadoAno;
    bool consulta, bloqueia;
    const char *avisoEsperado;
  } casos[] = {{0, true, true, "Tem de efectuar cópia de segurança do ano seleccionado"},
               {1, true, true, "Tem de efectuar cópia de segurança do ano seleccionado"},
               {2, false, false, "Bloquedado / Encerrado"},
               {3, false, false, "Bloquedado / Encerrado"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.estadoAno);
    ScriptedDialogs dialogos;
    Cls2004Ano ano = Cls2004Ano::atual();
    ano.setEstado(c.estadoAno);
    // The rule itself supplies the flag, taken from the year object in this state, so the table
    // below tests Cls2004Ano and the window together.
    estado.PrecisaBackup = ano.PrecisaBackup();
    int consultas = 0;
    QList<int> tipos;
    // Replaced at each turn because it refers to counters local to the turn. The fields are
    // success, age in days, text and error; 31 is one day over the limit.
    frmMain::servicos().infoBackup = [&](const QString &ligacao) {
      ++consultas;
      EXPECT_EQ(ligacao, sessao.LigacaoAno);
      return frmMain::InfoBackup{true, 31, QStringLiteral("Última cópia : 13-02-2026"), QString()};
    };
    frmMain::servicos().infoAno = [&](int tipo, const QString &, QWidget *) {
      tipos << tipo;
      return false;
    };
    // A new window for each state, so neither the notice nor the disabled menus of the turn before
    // can pass for a result of this one.
    cria().AjustaMenus(false);
    EXPECT_EQ(consultas, c.consulta ? 1 : 0);
    EXPECT_EQ(aviso(), QString::fromUtf8(c.avisoEsperado));
    EXPECT_TRUE(avisoVisivel());
    EXPECT_EQ(menusActivos(), !c.bloqueia);
    // Kind 1 is the form asked for here; the next test, with BackupControlo off, expects kind 2
    // and a question.
    EXPECT_EQ(tipos, c.consulta ? QList<int>{1} : QList<int>{});
    if (c.consulta) {
      // The panel joins the service's text and the age: "Última cópia : 13-02-2026" and 31 give
      // the text with "(31 dias)" behind it.
      EXPECT_EQ(janela->Painel("MODULO")->text(), "Última cópia : 13-02-2026 (31 dias)");
    }
    // The toolbar stays usable whatever the block.
    EXPECT_TRUE(janela->botao("PESSOA")->isEnabled());
    EXPECT_TRUE(visivel("mnuFunc"));
  }
}

TEST_F(MenuAjusteTest, BackupAgeLimitAndQuestion) {
  // The limit is 30 days and still belongs to the good side: at 30 nothing is asked. At 31 without
  // BackupControlo the user is asked; yes carries on with the menus enabled, no disables them and
  // shows the notice.
  const struct {
    int dias;
    bool controlo, resposta;
    bool pergunta, bloqueia;
  } casos[] = {{30, true, false, false, false}, {31, false, true, true, false}, {31, false, false, true, true}};
  for (const auto &c : casos) {
    SCOPED_TRACE(testing::Message() << c.dias << " " << c.controlo << " " << c.resposta);
    ScriptedDialogs dialogos;
    estado.BackupControlo = c.controlo;
    int perguntas = 0;
    frmMain::servicos().infoBackup = [&](const QString &) {
      return frmMain::InfoBackup{true, c.dias, QStringLiteral("Criada em : 01-01-2026"), QString()};
    };
    frmMain::servicos().infoAno = [&](int tipo, const QString &pergunta, QWidget *) {
      ++perguntas;
      EXPECT_EQ(tipo, 2);
      EXPECT_EQ(pergunta, "Deve efectuar uma cópia de segurança. Continua?");
      return c.resposta;
    };
    cria().AjustaMenus(false);
    EXPECT_EQ(perguntas, c.pergunta ? 1 : 0);
    EXPECT_EQ(menusActivos(), !c.bloqueia);
    EXPECT_EQ(avisoVisivel(), c.bloqueia);
  }
}

// An unknown age is not treated as an old one: when the lookup fails, its error goes to the logo
// form and the user can go on working.
TEST_F(MenuAjusteTest, BackupQueryFailureWarnsWithoutBlocking) {
  ScriptedDialogs dialogos;
  frmMain::servicos().infoBackup = [](const QString &) {
    // The first field marks the failure; the -1 is a filler for the age and must not be compared
    // with the limit.
    return frmMain::InfoBackup{false, -1, QString(), QStringLiteral("Falha ao obter informação de backup")};
  };
  cria().AjustaMenus(false);
  EXPECT_EQ(aviso(), "BACKUPS>Falha ao obter informação de backup");
  EXPECT_TRUE(menusActivos());

  // With no year the main database is asked, and a backup older than the
  // limit only warns; one exactly at the limit says nothing.
  estado = supervisor(false);
  // Both sides of the limit: 30 days stays silent, 31 shows the notice. Without a year there is
  // nothing to block, so the menus stay enabled in both turns.
  for (const int dias : {30, 31}) {
    SCOPED_TRACE(dias);
    frmMain::servicos().infoBackup = [&](const QString &ligacao) {
      EXPECT_EQ(ligacao, sessao.LigacaoPrincipal);
      return frmMain::InfoBackup{true, dias, QStringLiteral("Criada em : 01-01-2026"), QString()};
    };
    cria().AjustaMenus(false);
    EXPECT_EQ(avisoVisivel(), dias > 30);
    if (dias > 30) {
      EXPECT_EQ(aviso(), "Tem de efectuar cópia de segurança da BD principal");
    }
    EXPECT_TRUE(menusActivos());
  }
}

TEST_F(MenuAjusteTest, UpdateAndAlertFailuresAreShownAndTheNextStepsRun) {
  ScriptedDialogs dialogos;
  // The answers are queued in the order in which the steps fail: social security, the new IRS
  // tables, the alerts. A change in the order of the steps would show up here.
  dialogos.answer(false, "LIGAÇÃO: recusada");
  dialogos.answer(false, "sem tabelas");
  dialogos.answer(false, "alertas indisponíveis");
  frmMain::servicos().actualizacaoSS = [](const QString &, int, QString &m) {
    m = QStringLiteral("LIGAÇÃO: recusada");
    return false;
  };
  frmMain::servicos().novasTabelasIRS = [](const QString &, int, QString &m) {
    m = QStringLiteral("sem tabelas");
    return false;
  };
  QList<int> usos;
  // The use depends on the connection: 2 with a year connected, 0 without one. Code and date come
  // from the state and the session, not from the clock.
  frmMain::servicos().verificaAlertas = [&](frmMain &, int uso, const QString &codigo, const QDate &data, QString &m) {
    usos << uso;
    EXPECT_EQ(codigo, "ANA");
    EXPECT_EQ(data, QDate(2026, 3, 15));
    m = QStringLiteral("alertas indisponíveis");
    return false;
  };
  int verificacoesIRS = 0;
  frmMain::servicos().verificaTabelasIRS = [&](QWidget *) { ++verificacoesIRS; };
  cria().AjustaMenus(false);
  ASSERT_EQ(dialogos.messages().size(), 3);
  // The two update failures share kind 4, while the alerts' failure uses kind 1; the three have
  // only the title in common.
  EXPECT_EQ(dialogos.messages()[0].kind, 4);
  EXPECT_EQ(dialogos.messages()[1].kind, 4);
  EXPECT_EQ(dialogos.messages()[2].kind, 1);
  // All three under the one standard message title.
  for (int i : {0, 1, 2})
    EXPECT_EQ(dialogos.messages()[i].caption, CV2004RotinasBase::TituloMensagem()) << i;
  EXPECT_EQ(usos, QList<int>{2});
  // The IRS check has its turn although three other steps failed in the same pass.
  EXPECT_EQ(verificacoesIRS, 1);

  estado = supervisor(false);
  dialogos.answer(false, "alertas");
  janela->AjustaMenus(false);
  EXPECT_EQ(usos, (QList<int>{2, 0}));
}

// The adjustment checks the year's IRS tables: the import window of the
// year's kind of tables opens when the database lacks the edition in force on
// the working date.
TEST_F(MenuAjusteTest, IrsTablesNotCurrentOpenTheImportWindow) {
  ScriptedDialogs dialogos;
  // montar() put in a check that does nothing; an empty service gives the window its own check
  // back.
  frmMain::servicos().verificaTabelasIRS = nullptr;
  QStringList importacoes;
  // Each modal import window is noted by its caption and closed.
  const auto fechaImportacao = [&] {
    QTimer::singleShot(0, [&] {
      if (QWidget *w = QApplication::activeModalWidget()) {
        importacoes << w->windowTitle();
        w->close();
      }
    });
  };

  // No tables in the year database.
  fechaImportacao();
  cria().AjustaMenus(false);
  EXPECT_EQ(importacoes, QStringList{QStringLiteral("Importar tabelas IRS de 2026")});

  // The catalogue only knows the payroll tables once they are registered, so this comes before the
  // database is created from it.
  PayrollSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
  // The reference tables go into the same database that LigacaoAno names, which is how the
  // window's check finds them. For 15 March 2026 nothing is then missing, and no closing timer is
  // needed.
  ASSERT_TRUE(TabelasIRS::CarregaReferencia(*ligacao, 2026, erro)) << erro.toStdString();
  importacoes.clear();
  janela->AjustaMenus(false);
  EXPECT_TRUE(importacoes.isEmpty());

  // Another year: the import window of its kind of tables.
  estado.Ano = QStringLiteral("2023");
  // The date moves along with the year, since the check looks for the edition in force on the
  // working date: 1 September 2023 falls in the second half-year, which has an import window of
  // its own.
  sessao.DataTrabalho = QDate(2023, 9, 1);
  fechaImportacao();
  janela->AjustaMenus(false);
  estado.Ano = QStringLiteral("2022");
  sessao.DataTrabalho = QDate(2022, 2, 1);
  fechaImportacao();
  janela->AjustaMenus(false);
  EXPECT_EQ(importacoes, (QStringList{QStringLiteral("IMPORTAÇÃO DE TABELAS DE IRS - 2º Semestre 2023"),
                                      QStringLiteral("IMPORTAÇÃO DE TABELAS DE IRS")}));

  // No year chosen: nothing checked.
  importacoes.clear();
  estado = supervisor(false);
  janela->AjustaMenus(false);
  EXPECT_TRUE(importacoes.isEmpty());

  // A year chosen whose database did not answer: the check still opens its
  // connection, and the failure goes to the error dialog, with no import window.
  estado.Ano = QStringLiteral("2026");
  sessao.DataTrabalho = QDate(2026, 3, 15);
  // Names a database this test never creates. The state has a year but AppLigacao stays false, so
  // it is the check that tries the connection and meets the error.
  sessao.LigacaoAno = testdb::connectionString(DbEngine::SQLite, QStringLiteral("ano_que_nao_responde"));
  dialogos.answerError(false, QStringLiteral("Listagem Configuráveis")); // the listings' version, first
  dialogos.answerError(false, QStringLiteral("VERIFICAÇÃO DE TABELAS DE IRS"));
  janela->AjustaMenus(false);
  // Both scripted errors were used, so the failure of the IRS check was shown and not swallowed.
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(importacoes.isEmpty());
}

// The start-up check offers the import to whoever logs in: a clerk without
// the tables right brings the year's tables up to date.
TEST_F(MenuAjusteTest, AClerkWithoutTheTablesRightImportsAtStartUp) {
  ScriptedDialogs dialogos;
  frmMain::servicos().verificaTabelasIRS = nullptr;
  PayrollSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
  // Made while the state is still the supervisor's; the clerk is set afterwards, and the next pass
  // goes by the new state.
  cria();
  estado = utilizador({});
  verificadorDoEstado();
  QString mensagem;
  // Queued before the call because AjustaMenus() stays inside the import window. This runs in that
  // window's loop, presses OK and closes it, which lets the call return.
  QTimer::singleShot(0, [&] {
    QWidget *w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    auto *ok = w->findChild<QPushButton *>(QStringLiteral("OKButton"));
    ASSERT_NE(ok, nullptr);
    ok->click();
    // click() comes back only after its handlers have run, so the label already holds the outcome.
    // It is copied before the window closes and checked outside.
    mensagem = w->findChild<QLabel *>(QStringLiteral("lblMsg"))->text();
    w->close();
  });
  janela->AjustaMenus(false);
  EXPECT_EQ(mensagem, QStringLiteral("IMPORTAÇÃO CONCLUIDA COM SUCESSO."));
  // The message alone would not prove the import: the rows must be in the year's database, read
  // here through the test's own connection.
  EXPECT_GT(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster")).toInt(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
