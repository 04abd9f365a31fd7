// The side button bar: its icons from the main image list, the listing and
// chart groups of the window for the user, item clicks, and the placeholders
// of a grid's print headers.
#include "FormKitBaseTeste.h"
#include "FormKitJanelaTeste.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QPixmap>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace CV2004RotinasForms;

namespace {

// A QPixmap needs the application object to exist, so this helper cannot be used from a static
// initialiser.
QIcon icone(Qt::GlobalColor c) {
  QPixmap p(16, 16);
  p.fill(c);
  return QIcon(p);
}

TEST(FormKitBarra, IconsComeFromTheMainImageListByKey) {
  // BarImgGlobal() gives a reference to one shared list, so a copy is kept here and put back at
  // the end.
  const auto antes = BarImgGlobal();
  BarImgGlobal().clear();
  for (const QString &k : ChavesIcones())
    if (k != QLatin1String("DATA"))
      BarImgGlobal().insert(k, icone(Qt::red));
  JanelaFichaTeste w;
  w.BTBar->addIcon(QStringLiteral("DATA"), icone(Qt::blue));
  w.BTBar->addIcon(QStringLiteral("PROPRIO"), icone(Qt::blue));
  ConfiguraButtonBar(&w);
  // A known key that the main list lacks, DATA, is taken off the bar, while a key outside the
  // known ones stays. That leaves 14 icons from the list and PROPRIO, 15 in all, and a second pass
  // adds no duplicates.
  EXPECT_FALSE(w.BTBar->hasIcon(QStringLiteral("DATA")));
  EXPECT_TRUE(w.BTBar->hasIcon(QStringLiteral("PROPRIO")));
  EXPECT_EQ(w.BTBar->iconKeys().size(), 15);
  ConfiguraButtonBar(&w);
  EXPECT_EQ(w.BTBar->iconKeys().size(), 15);
  // A bar given in place of the window's own.
  ButtonBar outra;
  // With a bar given, the window may be null. This bar had no icon of its own, hence 14.
  ConfiguraButtonBar(nullptr, &outra);
  EXPECT_EQ(outra.iconKeys().size(), 14);
  // The checks above are EXPECT, which carry on after a failure; an ASSERT would return before
  // this line and leave the red icons to later tests.
  BarImgGlobal() = antes;
}

TEST(FormKitBarra, GroupsItemsAndIconsByKey) {
  ButtonBar b;
  // Adding answers false when the key is taken. Group keys are unique in the bar and item keys
  // within their group: a second GRUPO is refused in LISTA but accepted in FICHA. An item for a
  // group that does not exist is refused too.
  EXPECT_TRUE(b.addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha")));
  EXPECT_FALSE(b.addGroup(QStringLiteral("FICHA"), QStringLiteral("Outra")));
  EXPECT_TRUE(b.addGroup(QStringLiteral("LISTA"), QStringLiteral("Lista")));
  EXPECT_TRUE(b.addItem(QStringLiteral("LISTA"), QStringLiteral("GRUPO"), QStringLiteral("Agrupar"), 0, "GRUPO"));
  EXPECT_FALSE(b.addItem(QStringLiteral("LISTA"), QStringLiteral("GRUPO"), QStringLiteral("De novo")));
  EXPECT_TRUE(b.addItem(QStringLiteral("FICHA"), QStringLiteral("GRUPO"), QStringLiteral("Noutro grupo")));
  EXPECT_FALSE(b.addItem(QStringLiteral("NAOHA"), QStringLiteral("X"), QStringLiteral("X")));
  EXPECT_FALSE(b.removeIcon(QStringLiteral("GRUPO")));
  // The item named this icon key before the bar had the icon, and its button still shows it
  // further down. A second icon under a taken key is refused.
  EXPECT_TRUE(b.addIcon(QStringLiteral("GRUPO"), icone(Qt::green)));
  EXPECT_FALSE(b.addIcon(QStringLiteral("GRUPO"), icone(Qt::red)));
  // The first group added is the open one, and adding more does not change that.
  EXPECT_EQ(b.currentGroup(), QStringLiteral("FICHA"));

  // Clicking a group header opens it and reports it; its items can then be clicked.
  QSignalSpy grupos(&b, &ButtonBar::groupClicked);
  QSignalSpy itens(&b, &ButtonBar::itemClicked);
  b.show();
  // The items of a closed group have no button, so the lookup gives null until the group is
  // opened.
  EXPECT_EQ(b.findChild<QToolButton *>(ButtonBar::itemButtonName("LISTA", "GRUPO")), nullptr);
  b.findChild<QToolButton *>(ButtonBar::groupButtonName(QStringLiteral("LISTA")))->click();
  // Events are run before the item button is looked up, so that the bar can finish opening the
  // group.
  QApplication::processEvents();
  ASSERT_EQ(grupos.size(), 1);
  EXPECT_EQ(grupos.at(0).at(0).toString(), QStringLiteral("LISTA"));
  auto *item = b.findChild<QToolButton *>(ButtonBar::itemButtonName("LISTA", "GRUPO"));
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->icon().isNull());
  item->click();
  ASSERT_EQ(itens.size(), 1);
  EXPECT_EQ(itens.at(0).at(0).toString(), QStringLiteral("LISTA"));
  // The signal carries the group key and then the whole item, so a handler can read the caption
  // and tag without asking the bar.
  EXPECT_EQ(itens.at(0).at(1).value<ButtonBarItem>().caption, QStringLiteral("Agrupar"));
}

TEST(FormKitBarra, PlaceholdersOfPrintHeaders) {
  // One header text, the result expected and the value for the OUTRO placeholder; the code and
  // name are 0042 and Padaria throughout.
  struct Caso {
    const char *texto, *esperado;
    const char *outro;
  };
  const Caso casos[] = {
      {"Ficha «[codigo]» - «[DESCRIÇÃO]» fim", "Ficha 0042 - Padaria fim", ""},
      {"«[Código]»«[descricao]»", "0042Padaria", ""},
      {"«[ CODIGO ]» e «[]» e «[X]»", "??? e ??? e ???", ""},
      {"inicio «[CODIGO", "inicio «[CODIGO", ""},
      {"«[NOME]»«[OUTRO]»", "???", ""},
      {"«[OUTRO]»!", "mais!", "mais"},
      {"", "", ""},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(SubstituiMarcadores(QString::fromUtf8(c.texto), QStringLiteral("0042"), QStringLiteral("Padaria"),
                                  QString::fromUtf8(c.outro)),
              QString::fromUtf8(c.esperado))
        << c.texto;
  // A value that brings back its own placeholder does not make it run forever.
  EXPECT_EQ(SubstituiMarcadores(QStringLiteral("«[CODIGO]»."), QStringLiteral("«[CODIGO]»"), QString(), QString()),
            QStringLiteral("«[CODIGO]»."));

  LayoutGrid g;
  g.printSettings().header1 = QStringLiteral("Artigo «[CODIGO]»");
  g.printSettings().header2 = QStringLiteral("«[CODIGO]»");
  g.printSettings().header3 = QStringLiteral("«[DESCRICAO]»");
  PreencheCabecalhoImpressao(&g, QStringLiteral("A1"), QStringLiteral("Parafuso"), QString());
  EXPECT_EQ(g.printSettings().header1, QStringLiteral("Artigo A1"));
  // Headers 1 and 3 are filled, but header 2 keeps its marker although the code is at hand.
  EXPECT_EQ(g.printSettings().header2, QStringLiteral("«[CODIGO]»"));
  EXPECT_EQ(g.printSettings().header3, QStringLiteral("Parafuso"));
}

// Database tests of the groups loaded into the bar. The bar starts with FICHA and LISTA, so loaded
// groups have to come after them. The listing and chart tables are made by a call in the test,
// which lets a test run with them missing.
class Barra : public FormKitBase {
protected:
  void SetUp() override {
    FormKitBase::SetUp();
    // A skip in the base returns from the base's SetUp alone, so it has to be checked again before
    // this one goes on.
    if (IsSkipped())
      return;
    graficosAntes = GraficosDisponiveis();
    GraficosDisponiveis() = true;
    w.BTBar->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
    w.BTBar->addGroup(QStringLiteral("LISTA"), QStringLiteral("Lista"));
  }
  void TearDown() override {
    GraficosDisponiveis() = graficosAntes;
    FormKitBase::TearDown();
  }
  void criaTabelas() {
    // A failed ASSERT in the called function ends that function alone; this wrapper makes the
    // failure end this one too.
    ASSERT_NO_FATAL_FAILURE(criaTabelasListagens());
    TableDef g;
    g.name = QStringLiteral("Graficos");
    g.col(QStringLiteral("NumGraf"), ColumnType::Integer)
        .col(QStringLiteral("MenuGraf"), ColumnType::Text, 50)
        .col(QStringLiteral("DescMenuGraf"), ColumnType::Text, 50)
        .col(QStringLiteral("FormGraf"), ColumnType::Integer)
        .col(QStringLiteral("TodosGraf"), ColumnType::SmallInt);
    TableDef ug;
    ug.name = QStringLiteral("UserGraf");
    ug.col(QStringLiteral("NumGraf"), ColumnType::Integer).col(QStringLiteral("CodUser"), ColumnType::Text, 20);
    for (const TableDef &t : {g, ug})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t));
    // Listings 12 and 7 are open to every user, 9 and 15 need a grant, and 20 belongs to another
    // window. The third value decides the icon, with null among the cases, and the spaces around
    // the first name have to be trimmed.
    const QList<QVariantList> listagens{{12, "  Stock por família ", 1, 501, 1},
                                        {7, "Inventário", 2, 501, 1},
                                        {9, "Só do Rui", 0, 501, 0},
                                        {15, "Da Ana", QVariant(), 501, 0},
                                        {20, "Outra janela", 0, 502, 1}};
    for (const auto &r : listagens)
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TemListagem, "
                                            "FormListagem, TodosListagem) VALUES (?,?,?,?,?)"),
                             r));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO UserLista VALUES (9, 'RUI'), (15, 'ANA')")));
    // Chart 4 will be granted to ANA but belongs to window 502, so a grant alone must not bring it
    // in.
    const QList<QVariantList> graficos{{3, "G3", " Vendas ", 501, 1}, {4, "G4", "Alheio", 502, 0}};
    for (const auto &r : graficos)
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Graficos (NumGraf, MenuGraf, DescMenuGraf, FormGraf, "
                                            "TodosGraf) VALUES (?,?,?,?,?)"),
                             r));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO UserGraf VALUES (4, 'ANA')")));
  }
  QStringList grupos() const {
    QStringList r;
    for (const auto &g : w.BTBar->groups())
      r << g.key;
    return r;
  }
  JanelaFichaTeste w;
  bool graficosAntes = false;
};

TEST_P(Barra, ListingsAndChartsOfTheWindowForTheUser) {
  criaTabelas();
  CarregaListagensForm(&w, 501, *conn);
  EXPECT_EQ(grupos(), (QStringList{"FICHA", "LISTA", "CFGMAPA", "VERGRAF"}));
  const ButtonBarGroup *l = w.BTBar->group(QStringLiteral("CFGMAPA"));
  ASSERT_TRUE(l);
  EXPECT_EQ(l->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(l->items.size(), 3);
  struct Esperado {
    const char *chave, *legenda;
    int tag;
    const char *icone;
  };
  // Keys count the items shown, from 1, and the tag carries the listing number, so the withheld
  // listing 9 leaves no gap. The icon follows TemListagem: 2 gives VERCMD, 1 gives VERCFG and null
  // gives VERLST. The order 7, 12, 15 is not the order of insertion.
  const Esperado esp[] = {{"CFG1", "Inventário", 7, "VERCMD"},
                          {"CFG2", "Stock por família", 12, "VERCFG"},
                          {"CFG3", "Da Ana", 15, "VERLST"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(l->items[i].key, QString::fromUtf8(esp[i].chave));
    EXPECT_EQ(l->items[i].caption, QString::fromUtf8(esp[i].legenda));
    EXPECT_EQ(l->items[i].tag, esp[i].tag);
    EXPECT_EQ(l->items[i].iconKey, QString::fromUtf8(esp[i].icone));
  }
  const ButtonBarGroup *g = w.BTBar->group(QStringLiteral("VERGRAF"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->caption, QStringLiteral("Graficos"));
  ASSERT_EQ(g->items.size(), 1); // the chart granted to ANA belongs to another window
  EXPECT_EQ(g->items[0].key, QStringLiteral("GRF1"));
  EXPECT_EQ(g->items[0].caption, QStringLiteral("Vendas"));
  EXPECT_EQ(g->items[0].tag, 3);

  // A click on a listing item hands over the item with its listing number.
  QSignalSpy cliques(w.BTBar, &ButtonBar::itemClicked);
  w.show();
  // The group is opened first, as its item buttons are not there while it is closed.
  w.BTBar->findChild<QToolButton *>(ButtonBar::groupButtonName(QStringLiteral("CFGMAPA")))->click();
  auto *b = w.BTBar->findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("CFGMAPA"), "CFG2"));
  ASSERT_TRUE(b);
  b->click();
  ASSERT_EQ(cliques.size(), 1);
  EXPECT_EQ(cliques.at(0).at(1).value<ButtonBarItem>().tag, 12);
}

TEST_P(Barra, NothingForNoWindowNumberNoTablesOrNoCharts) {
  criaTabelas();
  // Zero and negative numbers count as no window: nothing is added although the tables hold rows.
  CarregaListagensForm(&w, 0, *conn);
  CarregaListagensForm(&w, -1, *conn);
  EXPECT_EQ(grupos(), (QStringList{"FICHA", "LISTA"}));

  // With charts switched off, the chart of window 501 is passed over and the listings still load.
  GraficosDisponiveis() = false;
  CarregaListagensForm(&w, 501, *conn);
  EXPECT_EQ(grupos(), (QStringList{"FICHA", "LISTA", "CFGMAPA"}));

  // Only charts match: only the chart group.
  JanelaFichaTeste so;
  GraficosDisponiveis() = true;
  // Moves the listings to window 999. A group without items is not added, so no empty CFGMAPA may
  // appear.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Listagens SET FormListagem = 999")));
  CarregaListagensForm(&so, 501, *conn);
  // SetUp gave its two groups to w and not to this window, so the count shows just what was
  // loaded.
  ASSERT_EQ(so.BTBar->groups().size(), 1);
  EXPECT_EQ(so.BTBar->groups().first().key, QStringLiteral("VERGRAF"));
}

// Tables missing: the query fails and says so, the groups loaded before it
// stay; tables there but empty: no group and nothing said.
TEST_P(Barra, MissingTablesAreReportedEmptyOnesShowNothing) {
  {
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR GRÁFICOS "));
    CarregaListagensForm(&w, 501, *conn);
    // The tables of both loads are missing here, yet one message is expected, not one for each.
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_EQ(dialogos.errors().first().text, QStringLiteral("FALHA AO CARREGAR GRÁFICOS "));
    EXPECT_EQ(grupos(), (QStringList{"FICHA", "LISTA"}));
  }

  criaTabelas();
  {
    ScriptedDialogs dialogos; // none expected
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Listagens")));
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Graficos")));
    CarregaListagensForm(&w, 501, *conn);
    EXPECT_EQ(grupos(), (QStringList{"FICHA", "LISTA"}));
  }

  // The listings there, the chart grants missing: the listing group stays.
  ASSERT_TRUE(conn->exec(
      QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TemListagem, FormListagem, TodosListagem) "
                     "VALUES (7, 'Inventário', 0, 501, 1)")));
  // This chart is open to every user and belongs to the window, but the query also needs the
  // grants table, so dropping UserGraf is enough to make it fail.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Graficos (NumGraf, MenuGraf, DescMenuGraf, FormGraf, TodosGraf) "
                                        "VALUES (3, 'G3', 'Vendas', 501, 1)")));
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE UserGraf")));
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR GRÁFICOS "));
  JanelaFichaTeste outra;
  CarregaListagensForm(&outra, 501, *conn);
  EXPECT_EQ(dialogos.errors().size(), 1);
  ASSERT_EQ(outra.BTBar->groups().size(), 1);
  EXPECT_EQ(outra.BTBar->groups().first().key, QStringLiteral("CFGMAPA"));
}

// TEST_P bodies run only through an instantiation; without this line the database tests above
// would not be run.
QV_INSTANTIATE_DB_TEST(Barra);

} // namespace
