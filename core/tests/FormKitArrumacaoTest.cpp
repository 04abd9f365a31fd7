// The arrangement of record windows on load and on resize: every control in
// its place, the minimum size, and the steps that stand alone.
#include "FormKitJanelaTeste.h"
#include "core/CV2004RotinasForms.h"
#include "core/Qvt2004ConfTabela.h"
#include "core/Qvt2004Configurar.h"
#include "core/Qvt2004ConfigurarGeral.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace ArrumacaoJanela;

namespace {

// A client area of 12000 x 9000 twips.
void tamanho(QWidget &w, int largura = 800, int altura = 600) {
  // Sizes are given in pixels of 15 twips each, so 800 x 600 becomes 12000 x 9000. Pending events
  // are run so that the resize has been handled before a test measures anything.
  w.resize(largura, altura);
  QApplication::processEvents();
}

TEST(FormKitArrumacao, RecordWindowPlacesFramesTitlesCardAndGrid) {
  JanelaFichaTeste w;
  w.arruma = Qvt2004ConfigurarGeral::ArrumaFormFicha;
  w.show();
  tamanho(w);
  Qvt2004ConfigurarGeral::ArrumaFormFicha(&w);

  // 60 is kept at the left, right and bottom and 390 at the top: 9000 - 390 - 60 = 8550. The data
  // frame starts 60 past the bar frame, 60 + 1590 + 60 = 1710, and takes the rest of the width,
  // 12000 - 1710 - 60 = 10230.
  EXPECT_EQ(lugar(w.frBTBar), (QVector<int>{60, 390, 1590, 8550}));
  // Inside its frame the bar keeps 45 at the sides and bottom and 135 at the top: 1590 - 90 = 1500
  // and 8550 - 135 - 45 = 8370.
  EXPECT_EQ(lugar(w.BTBar), (QVector<int>{45, 135, 1500, 8370}));
  EXPECT_EQ(lugar(w.FrDados), (QVector<int>{1710, 390, 10230, 8550}));
  EXPECT_EQ(lugar(w.FrGrid), lugar(w.FrDados));
  EXPECT_EQ(lugar(w.Titulo0), (QVector<int>{120, 240, 9990, 300}));
  EXPECT_EQ(lugar(w.Titulo1), (QVector<int>{120, 240, 9990, 300}));
  // 10230 - 800 = 9430 is no multiple of 15, so the image lands on a neighbouring pixel; hence the
  // tolerance.
  EXPECT_NEAR(*Esquerda(w.ImgLista), 10230 - 800, 15);
  EXPECT_EQ(*Topo(w.ImgLista), 240);
  // Card centred under its title: 120 + (9990 - 6000) / 2; 570 + ((8550 - 570 - 60) - 3000) / 2.
  EXPECT_EQ(lugar(w.FrFicha), (QVector<int>{2115, 3030, 6000, 3000}));
  // Grid 30 under the list title, 120 from the frame's left, right and bottom edges.
  EXPECT_EQ(lugar(w.GridDados), (QVector<int>{120, 570, 9990, 8550 - 570 - 120}));

  // Running it again changes nothing.
  const auto antes = lugar(w.GridDados);
  // The second pass goes through another routine, so the two are also held to the same place for
  // the grid.
  Qvt2004ConfigurarGeral::ArrumaFormDeclaracao(&w);
  EXPECT_EQ(lugar(w.GridDados), antes);
}

TEST(FormKitArrumacao, MinimumSizeOnItsOwnOrBothAtOnce) {
  // A record window 200 twips too narrow and 500 taller keeps its height; a
  // listing viewer returns to exactly its minimum.
  JanelaFichaTeste ficha;
  ficha.show();
  // 195 and 510 are 13 and 34 whole pixels, so the outer size can be compared exactly; 200 and 500
  // would be rounded.
  PoeTamanhoExterior(&ficha, 9000 - 195, 6000 + 510);
  QApplication::processEvents();
  ASSERT_EQ(LarguraExterior(&ficha), 8805);
  // Each dimension is held against its own minimum: 8805 is under 9000 and is raised, 6510 is over
  // 6000 and stays.
  Qvt2004ConfigurarGeral::ArrumaFormFicha(&ficha);
  QApplication::processEvents();
  EXPECT_EQ(LarguraExterior(&ficha), 9000);
  EXPECT_EQ(AlturaExterior(&ficha), 6510);

  JanelaFichaTeste viewer;
  viewer.show();
  PoeTamanhoExterior(&viewer, 9000 - 195, 6000 + 510);
  QApplication::processEvents();
  // Here too the width alone is short, yet the height is brought back from 6510 to 6000 as well.
  Qvt2004ConfigurarGeral::ArrumaFormListagem(&viewer);
  QApplication::processEvents();
  EXPECT_EQ(LarguraExterior(&viewer), 9000);
  EXPECT_EQ(AlturaExterior(&viewer), 6000);
}

TEST(FormKitArrumacao, MinimisedWindowIsLeftAloneAndPlacedAgainWhenRestored) {
  JanelaFichaTeste w;
  w.show();
  tamanho(w);
  Qvt2004ConfigurarGeral::ArrumaFormFicha(&w);
  const auto antes = lugar(w.FrDados);
  w.setWindowState(Qt::WindowMinimized);
  // A place the arrangement would not give, 10 x 10 pixels or 150 x 150 twips, shows whether the
  // next call touched the frame.
  w.FrDados->setGeometry(0, 0, 10, 10);
  Qvt2004ConfigurarGeral::ArrumaFormFicha(&w);
  EXPECT_EQ(lugar(w.FrDados), (QVector<int>{0, 0, 150, 150}));
  w.setWindowState(Qt::WindowNoState);
  Qvt2004ConfigurarGeral::ArrumaFormFicha(&w);
  EXPECT_EQ(lugar(w.FrDados), antes);
}

TEST(FormKitArrumacao, MaximisedWindowIsNotResizedAndFillsWhatItHas) {
  // A minimum larger than the room: the window stays maximised at the size it
  // has and its controls fill that client area.
  JanelaFichaTeste w;
  w.setProperty("myWidth", 60000);
  w.setProperty("myHeight", 60000);
  w.showMaximized();
  QApplication::processEvents();
  // Taken after the events have run, when the maximised size has settled.
  const QSize antes = w.size();
  Qvt2004ConfigurarGeral::ArrumaFormFicha(&w);
  QApplication::processEvents();
  EXPECT_EQ(w.size(), antes);
  // The room depends on the screen, so the expected size is worked out from the client area found
  // at run time, less the usual margins.
  EXPECT_EQ(*Largura(w.FrDados), LarguraCliente(&w) - 60 - 1710);
  EXPECT_EQ(*Altura(w.FrDados), AlturaCliente(&w) - 60 - 390);
}

TEST(FormKitArrumacao, MissingControlsAndOversizedCardAreHandledStepByStep) {
  JanelaFichaTeste w(/*comImgLista=*/false, /*comFicha=*/true);
  w.FrFicha->resize(900, 700); // larger than the room under the title
  w.show();
  tamanho(w);
  Qvt2004ConfigurarGeral::ArrumaFormFicha(&w);
  // The absent list image does not stop the steps after it: the grid still gets its full place,
  // 8550 - 570 - 120 = 7860 high.
  EXPECT_EQ(lugar(w.GridDados), (QVector<int>{120, 570, 9990, 7860}));
  EXPECT_LT(*Esquerda(w.FrFicha), 120);
  EXPECT_LT(*Topo(w.FrFicha), 570);
  // Centring is not clamped at the edges. The card is 13500 x 10500 twips, so it starts at 120 -
  // 1755 = -1635 and, by the same sum, at 570 + (7920 - 10500) / 2 = -720 from the top.
  EXPECT_EQ(*Esquerda(w.FrFicha), 120 + (9990 - 13500) / 2);

  // A client area narrower than the margins: the negative width is not applied.
  JanelaFichaTeste estreita;
  // With no minimum the window is not widened first, which would hide the narrow case.
  estreita.setProperty("myWidth", 0);
  estreita.setProperty("myHeight", 0);
  estreita.show();
  tamanho(estreita, 100, 600);
  const int larguraAntes = *Largura(estreita.FrDados);
  // 100 pixels are 1500 twips, so the width would be 1500 - 1710 - 60 = -270 and the old one
  // stays. The height is a step of its own and still becomes 8550.
  Qvt2004ConfigurarGeral::ArrumaFormFicha(&estreita);
  EXPECT_EQ(*Largura(estreita.FrDados), larguraAntes);
  EXPECT_EQ(*Altura(estreita.FrDados), 9000 - 60 - 390);
}

TEST(FormKitArrumacao, StandardTableWindowFollowsTheDataFrameBorder) {
  // One border style of the data frame and the places it leads to, in twips; the lists hold left,
  // top, width and height.
  struct Caso {
    QFrame::Shape borda;
    QVector<int> titulo, grid;
    int imgEsquerda, imgTopo;
  };
  // Without a border the title and grid reach the frame's edges; with one, 120 is kept at the
  // sides and under the grid, and the title moves down from 120 to 240. In both cases the grid
  // starts 30 under the title: 120 + 300 + 30 = 450 and 240 + 300 + 30 = 570.
  const Caso casos[] = {
      {QFrame::NoFrame, {0, 120, 10230, 300}, {0, 450, 10230, 8550 - 450}, 10230 - 480 - 30, 150},
      {QFrame::Box, {120, 240, 9990, 300}, {120, 570, 9990, 8550 - 570 - 120}, 10230 - 800, 240},
  };
  for (const Caso &c : casos) {
    JanelaFichaTeste w;
    w.FrDados->setFrameShape(c.borda);
    // The routine finds these two by object name, so the names must be set before it runs.
    auto *filtro = new QLabel(w.FrGrid);
    filtro->setObjectName(QStringLiteral("ImgFiltro"));
    auto *info = new QLabel(QStringLiteral("3 registos"), w.FrGrid);
    info->setObjectName(QStringLiteral("lblInfoTitulo"));
    w.show();
    tamanho(w);
    CV2004RotinasForms::ArrumaFormPadrao(&w);
    EXPECT_EQ(lugar(w.Titulo0), c.titulo);
    EXPECT_EQ(lugar(w.Titulo1), c.titulo);
    EXPECT_EQ(lugar(w.GridDados), c.grid);
    EXPECT_NEAR(*Esquerda(w.ImgLista), c.imgEsquerda, 15);
    EXPECT_EQ(*Topo(w.ImgLista), c.imgTopo);
    // Both labels are placed from the title and follow it in either case: the filter image 90 in
    // and 90 down, the information label 30 in at each side, hence 60 off its width.
    EXPECT_EQ(*Esquerda(filtro), c.titulo[0] + 90);
    EXPECT_EQ(*Topo(filtro), c.titulo[1] + 90);
    EXPECT_EQ(*Esquerda(info), c.titulo[0] + 30);
    EXPECT_EQ(*Largura(info), c.titulo[2] - 60);
    EXPECT_EQ(Borda(w.FrFicha), 0);
  }
}

TEST(FormKitArrumacao, StartRoutineHidesListAndMainToolbarAndTabBorders) {
  bool barra = true;
  int chamadas = 0;
  // The toolbar is reached through one callback that reads its state and one that sets it. Here
  // they work on a local flag, and the counter tells how often it was set.
  Qvt2004ConfigurarGeral::DefineBarraPrincipal([&] { return barra; },
                                               [&](bool v) {
                                                 ++chamadas;
                                                 barra = v;
                                               });
  JanelaFichaTeste w;
  QFrame *paginas[2];
  for (int i = 0; i < 2; ++i) {
    paginas[i] = new QFrame(w.FrFicha);
    paginas[i]->setObjectName(QStringLiteral("frEcrTab_%1").arg(i));
    paginas[i]->setFrameShape(QFrame::Box);
  }
  w.show();
  CV2004RotinasForms::IniciarFormTabela(&w);
  EXPECT_FALSE(w.FrGrid->isVisible());
  EXPECT_FALSE(barra);
  EXPECT_EQ(paginas[0]->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(paginas[1]->frameShape(), QFrame::NoFrame);

  // Already hidden: left as it is. A window without FrGrid gets nothing done.
  Qvt2004ConfigurarGeral::IniciarForm(&w);
  // One write over both start calls: the state is read first, and a toolbar already hidden is not
  // set again.
  EXPECT_EQ(chamadas, 1);
  barra = true;
  QWidget semGrid;
  auto *pagina = new QFrame(&semGrid);
  pagina->setObjectName(QStringLiteral("frEcrTab_0"));
  pagina->setFrameShape(QFrame::Box);
  Qvt2004ConfigurarGeral::IniciarForm(&semGrid);
  EXPECT_TRUE(barra);
  EXPECT_EQ(pagina->frameShape(), QFrame::Box);
  // The lambdas hold references to locals of this test. Left registered, they would be called by a
  // later start after those locals are gone.
  Qvt2004ConfigurarGeral::DefineBarraPrincipal({}, {});
}

TEST(FormKitArrumacao, ComputedMinimumAndBankWindow) {
  JanelaFichaTeste w;
  w.frBTBar->resize(106, 400); // 1590 x 6000
  w.FrDados->resize(500, 380); // 7500 x 5700
  w.TBar->resize(600, 26);     // 390 high
  Qvt2004ConfigurarGeral::CalculaTamanhoMinimo(&w);
  // The width is both frames and 180, 9270 in all. The height is the toolbar, the 6000 of the bar
  // frame rather than the 5700 of the data frame, and 120: 6510.
  EXPECT_EQ(w.property("myWidth").toInt(), 1590 + 7500 + 180);
  EXPECT_EQ(w.property("myHeight").toInt(), 390 + 6000 + 120);

  QWidget banco;
  auto *fr = new QFrame(&banco);
  fr->setObjectName(QStringLiteral("frBTBar"));
  auto *bar = new ButtonBar(fr);
  bar->setObjectName(QStringLiteral("BTBar"));
  bar->resize(100, 100);
  auto *dados = new QFrame(&banco);
  dados->setObjectName(QStringLiteral("FrDados"));
  dados->resize(500, 300);
  auto *grelha = new QFrame(&banco);
  grelha->setObjectName(QStringLiteral("FrGrid"));
  auto *titulo = new QLabel(QStringLiteral("Bancos"), grelha);
  titulo->setObjectName(QStringLiteral("LblTitulo"));
  titulo->resize(100, 20);
  auto *grid = new LayoutGrid(grelha);
  grid->setObjectName(QStringLiteral("GridDados"));
  grid->setGroupByBoxVisible(true);
  banco.show();
  Qvt2004ConfTabela::ArrumaFormBanco(&banco);
  // This window works the other way round: the data frame keeps its 500 x 300 pixels, 7500 x 4500
  // twips, and the minimum follows from it, 9370 x 5340.
  EXPECT_EQ(lugar(fr), (QVector<int>{60, 390, 1590, 4500}));
  EXPECT_EQ(lugar(dados), (QVector<int>{1710, 390, 7500, 4500}));
  EXPECT_EQ(banco.property("myWidth").toInt(), 1590 + 7500 + 280);
  EXPECT_EQ(banco.property("myHeight").toInt(), 4500 + 840);
  EXPECT_EQ(lugar(grelha), lugar(dados));
  // Children made before show() appear with their parent, so it is the arrangement that hid the
  // list.
  EXPECT_FALSE(grelha->isVisible());
  EXPECT_EQ(lugar(titulo), (QVector<int>{120, 210, 7260, 300}));
  // 10 twips under the title, to the nearest pixel.
  EXPECT_NEAR(*Topo(grid), 510, 15);
  EXPECT_EQ(*Esquerda(grid), 120);
  EXPECT_EQ(*Largura(grid), 7260);
  // Measured from the top as rounded, since 210 + 300 + 10 = 520 falls between two pixels; the
  // margin below stays 120 whichever way it went.
  EXPECT_EQ(*Altura(grid), 4500 - *Topo(grid) - 120);
  EXPECT_FALSE(grid->groupByBoxVisible());
}

TEST(FormKitArrumacao, TwoPageWindowPlacesBothPages) {
  QWidget w;
  // 200 x 200 pixels, well under the test size, so the minimum does not resize the window.
  w.setProperty("myWidth", 3000);
  w.setProperty("myHeight", 3000);
  auto *fr = new QFrame(&w);
  fr->setObjectName(QStringLiteral("frBTBar"));
  auto *bar = new ButtonBar(fr);
  bar->setObjectName(QStringLiteral("BTBar"));
  bar->resize(100, 100);
  QFrame *pag[2];
  QLabel *tit[2];
  for (int i = 0; i < 2; ++i) {
    pag[i] = new QFrame(&w);
    pag[i]->setObjectName(QStringLiteral("FrDados_%1").arg(i));
    tit[i] = new QLabel(pag[i]);
    tit[i]->setObjectName(QStringLiteral("LblTitulo_%1").arg(i));
    tit[i]->resize(10, 20);
  }
  auto *g1 = new LayoutGrid(pag[0]);
  g1->setObjectName(QStringLiteral("GridEX1"));
  auto *enc = new QFrame(pag[1]);
  enc->setObjectName(QStringLiteral("FrEnc"));
  enc->resize(10, 100); // 1500 high
  auto *g2 = new LayoutGrid(pag[1]);
  g2->setObjectName(QStringLiteral("GridEX2"));
  w.show();
  tamanho(w);
  Qvt2004Configurar::ArrumaFormDados(&w);
  EXPECT_EQ(lugar(pag[0]), (QVector<int>{1710, 390, 10230, 8550}));
  EXPECT_EQ(lugar(pag[1]), lugar(pag[0]));
  EXPECT_EQ(lugar(g1), (QVector<int>{120, 570, 9990, 8550 - 570 - 180}));
  EXPECT_EQ(lugar(enc), (QVector<int>{120, 570, 9990, 1500}));
  // The grid starts under the header frame at 570 + 1500 + 30 = 2100. That gap of 30 is not taken
  // off its height of 6300, so it ends at 8400, 150 above the frame's bottom edge, while the first
  // page's grid ends at 8370, 180 above it.
  EXPECT_EQ(lugar(g2), (QVector<int>{120, 2100, 9990, 8550 - 570 - 1500 - 180}));
}

} // namespace

// A control found by its name in any case: the first of that name in the
// order findChildren gives (a child, then its own descendants, then the next
// child), widgets only; none when no widget has it.
TEST(FormKitArrumacao, AControlIsTheFirstWidgetOfItsNameInAnyCase) {
  QWidget janela;
  auto *a = new QWidget(&janela);
  auto *fundo = new QWidget(a); // a's descendant comes before a's next sibling
  fundo->setObjectName(QStringLiteral("btbar"));
  auto *b = new QWidget(&janela);
  b->setObjectName(QStringLiteral("BTBar"));
  auto *objecto = new QObject(&janela); // not a widget
  objecto->setObjectName(QStringLiteral("Outro"));
  auto *outro = new QWidget(b);
  outro->setObjectName(QStringLiteral("OUTRO"));
  // The first case expects the deeper widget in lower case, not the direct child spelt just as
  // asked: order decides, not spelling or depth.
  struct Caso {
    const char *nome;
    QWidget *esperado;
  } casos[] = {{"BTBar", fundo}, {"outro", outro}, {"Nenhum", nullptr}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ArrumacaoJanela::Controlo(&janela, QString::fromLatin1(c.nome)), c.esperado);
  }
  EXPECT_EQ(ArrumacaoJanela::Controlo(nullptr, QStringLiteral("BTBar")), nullptr);
  // The same name without the third argument finds a widget; with 0 given there is no match.
  EXPECT_EQ(ArrumacaoJanela::Controlo(&janela, QStringLiteral("OUTRO"), 0), nullptr);
}
