/*
 * Lays out the standard table window and gives windows their help key. The arrangement first
 * enforces the minimum size and places the common frames, then derives the titles, images, card
 * and grid from the frames' new sizes, so it can be run again after each resize. Controls are
 * looked up by name on each run and missing ones are passed over. Help works through an event
 * filter owned by its window.
 */
#include "CV2004RotinasForms.h"

#include "ArrumacaoJanela.h"
#include "Qvt2004ConfigurarGeral.h"
#include "RotinasMensagem.h"
#include "Sessao.h"
#include "platform/sys/DialogService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

using namespace ArrumacaoJanela;

namespace {
// Watches its window: a key its children leave unused reaches the window too.
class AjudaJanela : public QObject {
public:
  AjudaJanela(QWidget *janela, int topico) : QObject(janela), janela_(janela), topico_(topico) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    // Windows can have different help files current, so activation puts the general one back
    // before a topic is asked for.
    if (o == janela_ && e->type() == QEvent::WindowActivate)
      DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
    if (o == janela_ && e->type() == QEvent::KeyPress) {
      const auto *k = static_cast<QKeyEvent *>(e);
      // F1 with a modifier is left to the window; plain F1 is consumed by returning true.
      if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier) {
        QString ficheiro;
        CV2004RotinasBase::MostraAjuda(janela_, topico_, ficheiro);
        return true;
      }
    }
    return false;
  }

private:
  QWidget *janela_;
  int topico_;
};
} // namespace

namespace CV2004RotinasForms {

void AjudaDaJanela(QWidget *janela, int topico) {
  janela->installEventFilter(new AjudaJanela(janela, topico));
}

void ArrumaFormPadrao(QWidget *janela) {
  // A minimised window has no useful size to derive the places from, so nothing is touched.
  if (!janela || Minimizada(janela))
    return;
  TamanhoMinimo(janela, false);
  QWidget *frDados = Controlo(janela, QStringLiteral("FrDados"));
  QWidget *frGrid = Controlo(janela, QStringLiteral("FrGrid"));
  MolduraComum(janela, frDados, true);

  // Read only after MolduraComum, which has just given the frame its new size; earlier values
  // would lay the contents out for the old one.
  const auto lDados = Largura(frDados), aDados = Altura(frDados);
  const auto borda = Borda(frDados);
  QWidget *titulo0 = Controlo(janela, QStringLiteral("LblTitulo"), 0);
  QWidget *titulo1 = Controlo(janela, QStringLiteral("LblTitulo"), 1);
  QWidget *imgLista = Controlo(janela, QStringLiteral("ImgLista"));
  // A frame without a border lets the titles run its full width. One with a border, or whose
  // border is unknown because the control is missing or no frame, takes the inset layout.
  if (borda && *borda == 0) {
    PoeEsquerda(titulo0, 0);
    PoeTopo(titulo0, 120);
    PoeLargura(titulo0, lDados);
    if (const auto li = Largura(imgLista); lDados && li)
      PoeEsquerda(imgLista, *lDados - *li - 30);
    PoeTopo(imgLista, 150);
    PoeEsquerda(titulo1, 0);
    PoeTopo(titulo1, 120);
    PoeLargura(titulo1, lDados);
  } else {
    PoeEsquerda(titulo0, 120);
    PoeTopo(titulo0, 240);
    if (lDados)
      PoeLargura(titulo0, *lDados - 240);
    if (lDados)
      PoeEsquerda(imgLista, *lDados - 800);
    PoeTopo(imgLista, 240);
    PoeEsquerda(titulo1, 120);
    PoeTopo(titulo1, 240);
    if (lDados)
      PoeLargura(titulo1, *lDados - 240);
  }

  QWidget *imgFiltro = Controlo(janela, QStringLiteral("ImgFiltro"));
  if (const auto e = Esquerda(titulo0))
    PoeEsquerda(imgFiltro, *e + 90);
  if (const auto t = Topo(titulo0))
    PoeTopo(imgFiltro, *t + 90);

  QWidget *info = Controlo(janela, QStringLiteral("lblInfoTitulo"));
  if (info) {
    // Sized to its text, then centred on the list title's height.
    info->adjustSize();
    if (const auto e = Esquerda(titulo0))
      PoeEsquerda(info, *e + 30);
    if (const auto l = Largura(titulo0))
      PoeLargura(info, *l - 60);
    if (const auto t = Topo(titulo0), a = Altura(titulo0), ai = Altura(info); t && a && ai)
      PoeTopo(info, *t + (*a - *ai) / 2);
  }

  QWidget *frFicha = Controlo(janela, QStringLiteral("FrFicha"));
  TiraBorda(frFicha);
  std::optional<int> T;
  if (const auto t = Topo(titulo1), a = Altura(titulo1); t && a)
    T = *t + *a + 30;
  // Centres the card between side margins of 120: in a frame 9000 wide, a card of 6000 starts at
  // 120 + (8760 - 6000) / 2 = 1500. A card wider than the frame gets a negative left and overhangs
  // both sides equally.
  if (const auto lf = Largura(frFicha); lDados && lf)
    PoeEsquerda(frFicha, 120 + ((*lDados - 240) - *lf) / 2);
  // Centres the card in what remains under the title, less 60 at the foot: with T 900, a frame
  // 8550 high and a card of 5000, the top is 900 + 2590 / 2 = 2195.
  if (const auto af = Altura(frFicha); T && aDados && af)
    PoeTopo(frFicha, *T + ((*aDados - *T - 60) - *af) / 2);

  const int M = (borda && *borda == 1) ? 120 : 0;
  QWidget *grid = Controlo(janela, QStringLiteral("GridDados"));
  if (const auto t = Topo(titulo0), a = Altura(titulo0); t && a)
    PoeTopo(grid, *t + *a + 30);
  PoeEsquerda(grid, M);
  // The grid's top must already be set, since the height is what is left under it: 8550 - 600 -
  // 120 = 7830 with a border. A negative rest is refused by PoeAltura.
  if (const auto a = Altura(frGrid), t = Topo(grid); a && t)
    PoeAltura(grid, *a - *t - M);
  if (const auto l = Largura(frGrid))
    PoeLargura(grid, *l - 2 * M);
}

void IniciarFormTabela(QWidget *janela) {
  Qvt2004ConfigurarGeral::IniciarForm(janela);
}

} // namespace CV2004RotinasForms
