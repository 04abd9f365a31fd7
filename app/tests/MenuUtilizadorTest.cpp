// The user menus: entries built from the listings and screens tables, the
// tidying of menu arrays and the dispatcher of their tags.
#include "MainTestApoio.h"

#include "shell/Cls2004Menus.h"
#include "shell/MenuArray.h"

#include <QAction>
#include <QMenu>

using namespace mainteste;

namespace {

// ---------------------------------------------------------------- Cls2004Menus

class MenuArrayFixture : public ::testing::Test {
protected:
  QMenu menu;
  // A user array: a separator alone at index 0.
  MenuArray *utilizador() {
    auto *a = new MenuArray("mnuTesteUsr", &menu, &menu);
    a->carrega("-");
    return a;
  }
  // A working menu: entry, separator, placeholder "Livre" at index 2.
  MenuArray *trabalho() {
    auto *a = new MenuArray("mnuTeste", &menu, &menu);
    a->carrega("Fichas");
    a->carrega("-");
    a->carrega("Livre");
    return a;
  }
  // Each item becomes one "text|tag|v or h" string, so a single list comparison checks order,
  // caption, tag and visibility together. A separator of kind E that is showing reads "-|E|v".
  static QStringList estado(MenuArray &a) {
    QStringList l;
    for (int i = 0; i < a.count(); ++i)
      l << QStringLiteral("%1|%2|%3")
               .arg(a.item(i)->text(), MenuArray::Tag(a.item(i)), a.item(i)->isVisible() ? "v" : "h");
    return l;
  }
};

// The three additions yield five new items. The first entry of a kind brings a separator tagged
// with that kind's letter, so E3 and L12 each bring one, while L13 joins the L group already open.
TEST_F(MenuArrayFixture, UserArrayGetsAKindSeparatorThenTheEntry) {
  MenuArray &a = *utilizador();
  QAction topo("Consultas");
  Cls2004Menus m;
  m.IniciarSubMenu(a);
  m.AddUmSubMenu(a, 1, "Ecrã 3", "E3", "E");
  m.AddUmSubMenu(a, 1, "Resumo", "L12", "L");
  m.AddUmSubMenu(a, 1, "Outro", "L13", "L");
  EXPECT_EQ(estado(a), (QStringList{"-||v", "-|E|v", "Ecrã 3|E3|v", "-|L|v", "Resumo|L12|v", "Outro|L13|v"}));
  m.setSubMenu(&a);
  m.setTopoMenu(&topo);
  // Configuring hides separators 0 and 1, which have no visible entry above them, and keeps the L
  // separator at index 3 because it stands between E3 and L12.
  ASSERT_TRUE(m.ConfigurarMenu());
  EXPECT_EQ(estado(a), (QStringList{"-||h", "-|E|h", "Ecrã 3|E3|v", "-|L|v", "Resumo|L12|v", "Outro|L13|v"}));
  EXPECT_TRUE(topo.isVisible());

  // The reset leaves the separator alone again.
  m.IniciarSubMenu(a);
  EXPECT_EQ(estado(a), QStringList{"-||v"});
  ASSERT_TRUE(m.ConfigurarMenu());
  EXPECT_FALSE(topo.isVisible()) << "a user submenu without entries is hidden";
  EXPECT_TRUE(a.item(0)->isVisible());
}

TEST_F(MenuArrayFixture, WorkingMenuFirstEntryTakesThePlaceholder) {
  MenuArray &a = *trabalho();
  Cls2004Menus m;
  // The 2 is the index of the placeholder. The call hides it, so "Livre" is not seen until an
  // entry takes its place.
  m.IniciarMenuPrincipal(a, 2);
  EXPECT_FALSE(a.item(2)->isVisible());
  // The first entry overwrites item 2 instead of being appended, and needs no kind separator
  // because the plain one at index 1 already precedes it. The listing is of another kind, so it
  // adds an L separator at index 3 and itself at index 4.
  m.AddUmSubMenu(a, 2, "Ecrã 7", "E7", "E");
  m.AddUmSubMenu(a, 2, "Listagem 12", "L12", "L");
  EXPECT_EQ(estado(a), (QStringList{"Fichas||v", "-||v", "Ecrã 7|E7|v", "-|L|v", "Listagem 12|L12|v"}));
  m.setSubMenu(&a);
  ASSERT_TRUE(m.ConfigurarMenu());
  EXPECT_TRUE(a.item(3)->isVisible());
  // The next pass drops the entries and hides the placeholder again.
  m.IniciarMenuPrincipal(a, 2);
  EXPECT_EQ(a.count(), 3);
  EXPECT_FALSE(a.item(2)->isVisible());
}

TEST_F(MenuArrayFixture, SeparatorsShowOnlyBetweenVisibleEntries) {
  auto *a = new MenuArray("mnuSep", &menu, &menu);
  for (const char *c : {"-", "A", "-", "-", "B", "C", "-", "D", "-"})
    a->carrega(c);
  // With D hidden, the separators at 6 and 8 have nothing visible below them and go, as does the
  // one at 0 with nothing above. Of the adjacent pair 2 and 3 only the second stays, so A and B
  // are parted by a single line.
  a->item(7)->setVisible(false); // D
  Cls2004Menus m;
  m.setSubMenu(a);
  ASSERT_TRUE(m.ActivaSeparadores());
  ASSERT_TRUE(m.ConfiguraSeparadores());
  QStringList vis;
  for (int i = 0; i < a->count(); ++i)
    vis << (a->item(i)->isVisible() ? "v" : "h");
  EXPECT_EQ(vis, (QStringList{"h", "v", "h", "v", "v", "v", "h", "h", "h"}));
}

TEST_F(MenuArrayFixture, WithoutSubMenuTheRoutinesFailWithTheirMessage) {
  // No setSubMenu call is made, so each routine must return false. ConfigurarMenu leaves its own
  // general message in MsgErro, not the one about the sub menu.
  Cls2004Menus m;
  EXPECT_FALSE(m.ActivaSeparadores());
  EXPECT_EQ(m.MsgErro(), "Sub menu não indicado");
  EXPECT_FALSE(m.SubsMenusVisiveis());
  EXPECT_FALSE(m.ConfiguraSeparadores());
  EXPECT_FALSE(m.ConfigurarMenu());
  EXPECT_EQ(m.MsgErro(), "Falha na Configuração do Menu");
}

// ---------------------------------------------------------------- fills from the tables

class MenuUtilizadorTest : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  // GoogleTest still runs TearDown after a skip in SetUp, so desmontar must cope with a fixture
  // that montar never built.
  void SetUp() override {
    if (!testdb::available(GetParam()))
      GTEST_SKIP() << "motor indisponível";
    if (!montar(GetParam()))
      return;
  }
  void TearDown() override { desmontar(); }
  void listagem(int numero, const QString &nome, int menu, int todos) {
    ASSERT_TRUE(ligacao->exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, "
                              "TemListagem, ConfListagem) VALUES (?, ?, ?, ?, '1', 'conf')",
                              {numero, nome, menu, todos}));
  }
  // Unlike a listing's, the screen's menu code is text: "4" leads to mnuOpFunc and "1" to
  // mnuOpTabUsr.
  void ecra(int numero, const QString &nome, const QString &menu, int tipo = 1, int activo = 1) {
    ASSERT_TRUE(ligacao->exec("INSERT INTO Ecran (NumEcran, NomeMenuEcran, MenuEcran, TipoEcran, ActivoEcran) "
                              "VALUES (?, ?, ?, ?, ?)",
                              {numero, nome, menu, tipo, activo}));
  }
  // Hidden items and separators are left out, so an unused placeholder does not count as an entry.
  QStringList entradas(const char *nomeArray) {
    QStringList l;
    MenuArray *a = janela->array(QString::fromLatin1(nomeArray));
    for (int i = 0; i < a->count(); ++i)
      if (a->item(i)->isVisible() && !MenuArray::eSeparador(a->item(i)))
        l << MenuArray::Tag(a->item(i)) + ":" + a->item(i)->text();
    return l;
  }
};

TEST_P(MenuUtilizadorTest, ListingsAndScreensReachTheirMenus) {
  ScriptedDialogs dialogos;
  listagem(12, "  Resumo Mensal ", 0, 1);
  listagem(13, "Mapa de Pessoal", 10, 1);
  listagem(14, "Nenhum menu", 5, 1);
  listagem(15, "Grupo inexistente", 14, 1);
  // This row and the next aim at menu 0 like listing 12, so finding L12 alone there proves that an
  // empty name or a number 0 keeps a listing out.
  listagem(16, "", 0, 1);
  listagem(0, "Numero zero", 0, 1);
  listagem(17, "Balanço", 13, 1);
  ecra(7, "Ecrã de Prémios", "4");
  ecra(8, "Ecrã de tabelas", "1");
  ecra(9, "Código zero", "0");
  ecra(10, "Código sete", "7");
  // The inactive screen and the one of type 2 share menu "4" with screen 7. Had either been
  // accepted, mnuOpFunc would hold more than 23 items.
  ecra(11, "Inactivo", "4", 1, 0);
  ecra(12, "Outro tipo", "4", 2, 1);
  cria().AjustaMenus(false);
  EXPECT_EQ(entradas("mnuOpListaUsr"), QStringList{"L12:Resumo Mensal"});
  // The working menu: the screen at the placeholder, a separator tagged L, the listing.
  MenuArray *func = janela->array("mnuOpFunc");
  // Items 0 to 20 are the menu's own, with the placeholder last; the L separator and listing 13
  // make 23.
  ASSERT_EQ(func->count(), 23);
  EXPECT_EQ(MenuArray::Tag(func->item(20)), "E7");
  EXPECT_EQ(func->item(20)->text(), "Ecrã de Prémios");
  EXPECT_EQ(MenuArray::Tag(func->item(21)), "L");
  EXPECT_TRUE(func->item(21)->isVisible());
  EXPECT_EQ(MenuArray::Tag(func->item(22)), "L13");
  EXPECT_TRUE(func->item(19)->isVisible()) << "a visible entry before and after it";
  EXPECT_EQ(entradas("mnuOpTabUsr"), QStringList{"E8:Ecrã de tabelas"});
  EXPECT_TRUE(janela->item("mnuOpTabelas", 10)->isVisible());
  EXPECT_EQ(entradas("mnuOpBalUsr"), QStringList{"L17:Balanço"});
  EXPECT_TRUE(janela->item("mnuBalanco")->isVisible());
  EXPECT_TRUE(janela->item("mnuListagens")->isVisible());
  EXPECT_FALSE(janela->item("mnuAnalises")->isVisible());

  // The next pass rebuilds from the tables: a moved listing moves.
  ASSERT_TRUE(ligacao->exec("UPDATE Listagens SET MenuListagem = 6 WHERE NumListagem = 12"));
  janela->AjustaMenus(false);
  EXPECT_TRUE(entradas("mnuOpListaUsr").isEmpty());
  EXPECT_EQ(entradas("mnuOpAnaUsr"), QStringList{"L12:Resumo Mensal"});
  // The count is unchanged after a second pass, so the entries of the first were dropped before
  // the refill and not doubled.
  EXPECT_EQ(janela->array("mnuOpFunc")->count(), 23);
}

TEST_P(MenuUtilizadorTest, ListingsFollowTheUsersGrants) {
  ScriptedDialogs dialogos;
  listagem(20, "Para todos", 0, 1);
  listagem(21, "Concedida", 0, 0);
  listagem(22, "De outro", 0, 0);
  ASSERT_TRUE(ligacao->exec("INSERT INTO UserLista (NumListagem, CodUser) VALUES (21, 'RUI'), (22, 'ZE')"));
  estado = utilizador({});
  cria().AjustaMenus(false);
  EXPECT_EQ(entradas("mnuOpListaUsr"), (QStringList{"L20:Para todos", "L21:Concedida"}));
  // Right 84 narrows an ordinary user to the listings granted by name: L20, open to all,
  // disappears and L21 stays.
  estado = utilizador({84});
  janela->AjustaMenus(false);
  EXPECT_EQ(entradas("mnuOpListaUsr"), QStringList{"L21:Concedida"});
  // A user code holding a quote is a value, not SQL.
  estado = utilizador({84});
  // Pasted into the query text, this code would make the condition true for every grant and bring
  // in L21 and L22. An empty list shows that it matched no user.
  estado.Codigo = QStringLiteral("X' OR '1'='1");
  janela->AjustaMenus(false);
  EXPECT_TRUE(entradas("mnuOpListaUsr").isEmpty());
  estado = supervisor();
  // The code is set after supervisor() because that assignment replaces the whole state. Right 84
  // does not narrow a supervisor, so L20 comes back.
  estado.Codigo = QStringLiteral("RUI");
  estado.Autoriza = [](int n) { return n == 84; };
  janela->AjustaMenus(false);
  EXPECT_EQ(entradas("mnuOpListaUsr"), (QStringList{"L20:Para todos", "L21:Concedida"}));
}

TEST_P(MenuUtilizadorTest, NoScreenEntriesWithoutAYear) {
  ScriptedDialogs dialogos;
  ecra(8, "Ecrã de tabelas", "1");
  listagem(12, "Resumo", 1, 1);
  // Screen 8 and listing 12 share one target array, so the result shows that the missing year
  // drops screens but not listings.
  estado = supervisor(false);
  cria().AjustaMenus(false);
  EXPECT_EQ(entradas("mnuOpTabUsr"), QStringList{"L12:Resumo"});
}

TEST_P(MenuUtilizadorTest, MissingTablesAreReportedAndTheAdjustmentGoesOn) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec("DROP TABLE Ecran"));
  ASSERT_TRUE(ligacao->exec("DROP TABLE UserLista"));
  // The answers are queued before the window is built, and the check that none is pending proves
  // that all three messages came up.
  dialogos.answerError(false, "FALHA A CARREGAR LISTA DE ECRAS");
  dialogos.answerError(false, "Actualiza a versão para Listagem Configuráveis");
  // The alert check cannot count without the grants: told, and the adjustment goes on.
  dialogos.acknowledge("Falha ao verificar alertas!");
  cria().AjustaMenus(false);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(janela->item("mnuFunc")->isVisible());
}

QV_INSTANTIATE_DB_TEST(MenuUtilizadorTest);

// ---------------------------------------------------------------- the dispatcher

class MenuDespachoTest : public ::testing::Test, public Base {
protected:
  void SetUp() override {
    if (!montar())
      return;
  }
  void TearDown() override { desmontar(); }
};

TEST_F(MenuDespachoTest, TagsRunListingsAndOpenScreens) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, "
                            "TemListagem, ConfListagem, ImpressoraListagem) VALUES (12, 'Doze', 0, 1, NULL, "
                            "' layout ', ' HP ')"));
  QList<int> listagens;
  // The service is replaced by a recorder, so the test sees the listing numbers without opening a
  // listing.
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { listagens << p.numero; };
  QList<QVariant> ecras;
  RegistoJanelas::regista("frm06BaseCfg", [&](QWidget *pai) {
    auto *w = new JanelaTeste("frm06BaseCfg", pai);
    QObject::connect(w, &QObject::objectNameChanged, w, [] {});
    return w;
  });
  registadas << "frm06BaseCfg";
  frmMain &m = cria();
  // The first four tags all run listing 12, since letter case and spaces are ignored. The other
  // six run nothing: a foreign letter, number zero, or no number at all.
  for (const char *t : {"L12", "l12", "L 12", " L12 ", "C5", "X9", "L0", "L", "", "LX"}) {
    QString tag = QString::fromLatin1(t);
    m.ExecutarOpcaoMenu(tag);
  }
  EXPECT_EQ(listagens, (QList<int>{12, 12, 12, 12}));
  QString tag = "E7";
  m.ExecutarOpcaoMenu(tag);
  const auto filhos = m.findChildren<JanelaTeste *>("frm06BaseCfg");
  ASSERT_EQ(filhos.size(), 1);
  // No Ecran row is inserted in this test, so the 7 comes from the tag and reaches the window as a
  // property.
  EXPECT_EQ(filhos.first()->property("NumeroEcra").toInt(), 7);
  // A listing that no longer exists: nothing shown.
  tag = "L99";
  m.ExecutarOpcaoMenu(tag);
  EXPECT_EQ(listagens.size(), 4);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_F(MenuDespachoTest, UserEntriesInTheMenusDispatchTheirTags) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem) "
                            "VALUES (30, 'Trinta', 12, 1)"));
  QList<int> listagens;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { listagens << p.numero; };
  frmMain &m = cria();
  // The adjustment has to run before the lookup, because it is what turns the Listagens row into a
  // menu entry.
  m.AjustaMenus(false);
  QAction *entrada = m.item("mnuOpMapas", 22);
  ASSERT_NE(entrada, nullptr);
  EXPECT_EQ(MenuArray::Tag(entrada), "L30");
  // Triggering the action covers the whole path, from the click through the tag L30 to the listing
  // service.
  entrada->trigger();
  EXPECT_EQ(listagens, QList<int>{30});
}

} // namespace
