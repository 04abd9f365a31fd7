/*
 * Finds a window's controls by name, reads and sets their places in twips, and builds the shared
 * window arrangement from those small steps. Reads give an optional and writes accept one, so a
 * missing control passes through a chain of steps as nothing done. Sizes of the window as a whole
 * go through its outer widget, which is the MDI sub-window when there is one. Qt holds whole
 * pixels, so the twips are converted at each read and write.
 */
#include "ArrumacaoJanela.h"

#include <QEvent>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace ArrumacaoJanela {

// Rounds to the nearest pixel: 100 twips are 6.67 pixels and become 7, which read back as 105
// twips. A value set and then read can therefore differ by up to 7 twips.
int ParaPixeis(int twips) {
  return int(std::lround(double(twips) / TwipsPorPixel));
}

namespace {

// The first descendant of that name in findChildren's order (each child, then
// its own descendants), the walk ending there.
QWidget *primeiroComNome(const QObject *dono, const QString &nome) {
  for (QObject *o : dono->children()) {
    // The widget test is what makes the static_cast valid. Objects that are not widgets are still
    // searched below, and the first match wins when a name occurs twice.
    if (o->isWidgetType() && o->objectName().compare(nome, Qt::CaseInsensitive) == 0)
      return static_cast<QWidget *>(o);
    if (QWidget *w = primeiroComNome(o, nome))
      return w;
  }
  return nullptr;
}

} // namespace

QWidget *Controlo(QWidget *janela, const QString &nome) {
  return janela ? primeiroComNome(janela, nome) : nullptr;
}

QWidget *Controlo(QWidget *janela, const QString &nome, int indice) {
  return Controlo(janela, nome + QLatin1Char('_') + QString::number(indice));
}

std::optional<int> Esquerda(const QWidget *c) {
  return c ? std::optional<int>(c->x() * TwipsPorPixel) : std::nullopt;
}
std::optional<int> Topo(const QWidget *c) {
  return c ? std::optional<int>(c->y() * TwipsPorPixel) : std::nullopt;
}
std::optional<int> Largura(const QWidget *c) {
  return c ? std::optional<int>(c->width() * TwipsPorPixel) : std::nullopt;
}
std::optional<int> Altura(const QWidget *c) {
  return c ? std::optional<int>(c->height() * TwipsPorPixel) : std::nullopt;
}

bool PoeEsquerda(QWidget *c, std::optional<int> t) {
  if (!c || !t)
    return false;
  c->move(ParaPixeis(*t), c->y());
  return true;
}

bool PoeTopo(QWidget *c, std::optional<int> t) {
  if (!c || !t)
    return false;
  c->move(c->x(), ParaPixeis(*t));
  return true;
}

bool PoeLargura(QWidget *c, std::optional<int> t) {
  // Zero passes; a negative result, as when a window is too small for its margins, leaves the
  // width as it was.
  if (!c || !t || *t < 0)
    return false;
  c->resize(ParaPixeis(*t), c->height());
  return true;
}

bool PoeAltura(QWidget *c, std::optional<int> t) {
  if (!c || !t || *t < 0)
    return false;
  c->resize(c->width(), ParaPixeis(*t));
  return true;
}

bool TomaLugar(QWidget *c, const QWidget *outro) {
  if (!c || !outro)
    return false;
  c->setGeometry(outro->geometry());
  return true;
}

std::optional<int> Borda(const QWidget *c) {
  // The cast gives null both for a missing control and for a widget that is not a frame, so the
  // two cases share one answer.
  const auto *f = qobject_cast<const QFrame *>(c);
  if (!f)
    return std::nullopt;
  return f->frameShape() == QFrame::NoFrame ? 0 : 1;
}

bool TiraBorda(QWidget *c) {
  auto *f = qobject_cast<QFrame *>(c);
  if (!f)
    return false;
  f->setFrameShape(QFrame::NoFrame);
  return true;
}

namespace {
// An MDI child's window sits directly inside its sub-window, which carries the frame and the
// window state; size and state have to be asked of that one.
const QWidget *exterior(const QWidget *janela) {
  if (auto *sub = qobject_cast<const QMdiSubWindow *>(janela->parentWidget()))
    return sub;
  return janela;
}
QWidget *exterior(QWidget *janela) {
  return const_cast<QWidget *>(exterior(static_cast<const QWidget *>(janela)));
}

QSize tamanhoExterior(const QWidget *janela) {
  const QWidget *e = exterior(janela);
  // For a top-level window size() leaves out the system's frame, so frameGeometry() is needed; a
  // sub-window's size() already includes the frame it draws.
  return e->isWindow() ? e->frameGeometry().size() : e->size();
}
} // namespace

int LarguraCliente(const QWidget *janela) {
  return janela->width() * TwipsPorPixel;
}
int AlturaCliente(const QWidget *janela) {
  return janela->height() * TwipsPorPixel;
}
int LarguraExterior(const QWidget *janela) {
  return tamanhoExterior(janela).width() * TwipsPorPixel;
}
int AlturaExterior(const QWidget *janela) {
  return tamanhoExterior(janela).height() * TwipsPorPixel;
}

void PoeTamanhoExterior(QWidget *janela, int largura, int altura) {
  QWidget *e = exterior(janela);
  const QSize actual = tamanhoExterior(janela);
  // The frame's own thickness stays; the inner size takes the difference.
  const int dx = ParaPixeis(largura) - actual.width();
  const int dy = ParaPixeis(altura) - actual.height();
  // With an outer width of 400 pixels, an inner one of 384 and 7500 twips (500 pixels) asked, dx
  // is 100: the inner width becomes 484 and the outer one 500.
  e->resize(e->width() + dx, e->height() + dy);
}

void PosicionaNaArea(QWidget *janela, const QSize &tamanho, bool maximiza, bool pelaMoldura) {
  auto *sub = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
  QWidget *area = sub && sub->mdiArea() ? sub->mdiArea()->viewport() : nullptr;
  QWidget *moldura = sub ? static_cast<QWidget *>(sub) : janela;
  // Without an MDI area the parent widget serves as the area; a window that has no parent either
  // is maximised below.
  if (!area)
    area = moldura->parentWidget();
  // The child's frame around the window keeps its own width.
  const QSize marco = sub ? (sub->size() - janela->size()).expandedTo(QSize(0, 0)) : QSize(0, 0);
  // With a width of 800, a frame of 10 and an area of 805, the plain test (800) shows the window
  // normal, while pelaMoldura (810) maximises it. Equal to the area already counts as too large.
  const QSize medido = pelaMoldura ? tamanho + marco : tamanho;
  if (maximiza || !area || medido.width() >= area->width() || medido.height() >= area->height()) {
    moldura->showMaximized();
    return;
  }
  // The normal state comes first, so that the size and place set next are those of a window no
  // longer maximised.
  moldura->showNormal();
  moldura->resize(tamanho + marco);
  moldura->move((area->width() - moldura->width()) / 2, (area->height() - moldura->height()) / 2);
}

namespace {

// Event filter that waits for one Show event of its window. The window is its parent, so it is
// freed with the window and needs no other owner.
class PrimeiroMostrar : public QObject {
public:
  PrimeiroMostrar(QWidget *janela, std::function<void()> f) : QObject(janela), m_f(std::move(f)) {
    janela->installEventFilter(this);
  }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Show) {
      // Removed before the call is queued, so hiding and showing the window again does not run the
      // function twice.
      o->removeEventFilter(this);
      // The window is the timer's context: if it is destroyed before the next turn of the event
      // loop, the function is not called.
      QTimer::singleShot(0, o, m_f);
    }
    return false;
  }

private:
  std::function<void()> m_f;
};

} // namespace

void AoPrimeiroMostrar(QWidget *janela, std::function<void()> f) {
  new PrimeiroMostrar(janela, std::move(f));
}

bool Minimizada(const QWidget *janela) {
  // The state is a set of flags, so a window that was maximised before being minimised still
  // counts as minimised.
  return exterior(janela)->windowState() & Qt::WindowMinimized;
}

bool Normal(const QWidget *janela) {
  return !(exterior(janela)->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

std::optional<int> Membro(const QWidget *janela, const char *nome) {
  const QVariant v = janela->property(nome);
  bool ok = false;
  // A property never set gives an invalid variant, and text that is no number fails the
  // conversion; both answer nothing. A fractional value is rounded, 12.6 to 13.
  const double d = v.toDouble(&ok);
  if (!v.isValid() || !ok)
    return std::nullopt;
  return int(std::lround(d));
}

void PoeMembro(QWidget *janela, const char *nome, int valor) {
  janela->setProperty(nome, valor);
}

void TamanhoMinimo(QWidget *janela, bool conjunto) {
  if (!Normal(janela))
    return;
  const auto minL = Membro(janela, "myWidth");
  const auto minA = Membro(janela, "myHeight");
  // Both minimums must be present; with only one set, neither is applied.
  if (!minL || !minA)
    return;
  const int l = LarguraExterior(janela), a = AlturaExterior(janela);
  if (conjunto) {
    // Both at once: a window too small either way returns to exactly its minimum.
    if (l < *minL || a < *minA)
      PoeTamanhoExterior(janela, *minL, *minA);
    return;
  }
  // With minimums 6000 by 4000, a window of 5000 by 4500 becomes 6000 by 4500 here, where conjunto
  // would have made it 6000 by 4000. The height is read afresh after the width has changed.
  if (l < *minL)
    PoeTamanhoExterior(janela, *minL, AlturaExterior(janela));
  if (AlturaExterior(janela) < *minA)
    PoeTamanhoExterior(janela, LarguraExterior(janela), *minA);
}

// The order matters, as each step reads what an earlier one set: the bar's width gives its frame's
// width, that gives the data frame's left, and the data frame's height comes back to the bar's
// frame and then to the bar. With a bar 1500 wide and a client area of 12000 by 9000, the bar's
// frame is 1590 wide, and the data frame starts at 1710, is 10230 wide and 8550 high; the bar ends
// 8370 high.
void MolduraComum(QWidget *janela, QWidget *frDados, bool comFrGrid, QWidget *segundaPagina) {
  QWidget *frBTBar = Controlo(janela, QStringLiteral("frBTBar"));
  QWidget *btBar = Controlo(janela, QStringLiteral("BTBar"));
  const int W = LarguraCliente(janela), H = AlturaCliente(janela);

  PoeTopo(frBTBar, 390);
  PoeEsquerda(frBTBar, 60);
  PoeTopo(btBar, 135);
  PoeEsquerda(btBar, 45);
  if (const auto lb = Largura(btBar))
    PoeLargura(frBTBar, *lb + 90);

  PoeTopo(frDados, Topo(frBTBar));
  if (const auto e = Esquerda(frBTBar), l = Largura(frBTBar); e && l)
    PoeEsquerda(frDados, *e + *l + 60);
  if (const auto e = Esquerda(frDados))
    PoeLargura(frDados, W - 60 - *e);
  if (const auto t = Topo(frDados))
    PoeAltura(frDados, H - 60 - *t);
  if (segundaPagina)
    TomaLugar(segundaPagina, frDados);

  PoeAltura(frBTBar, Altura(frDados));
  if (const auto a = Altura(frBTBar))
    PoeAltura(btBar, *a - 180);
  // The grid frame lies exactly over the data frame, so it has to be placed after that one has its
  // final size.
  if (comFrGrid)
    TomaLugar(Controlo(janela, QStringLiteral("FrGrid")), frDados);
}

} // namespace ArrumacaoJanela
