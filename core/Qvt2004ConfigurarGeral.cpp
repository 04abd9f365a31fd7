#include "Qvt2004ConfigurarGeral.h"

#include "ArrumacaoJanela.h"

#include <QWidget>

using namespace ArrumacaoJanela;

namespace Qvt2004ConfigurarGeral {

namespace {
std::function<bool()> &barraVisivel() {
  static std::function<bool()> f;
  return f;
}
std::function<void(bool)> &mostraBarra() {
  static std::function<void(bool)> f;
  return f;
}

// The line under a title: its top + its height + gap.
std::optional<int> abaixoDe(const QWidget *titulo, int folga) {
  const auto t = Topo(titulo), a = Altura(titulo);
  if (!t || !a)
    return std::nullopt;
  return *t + *a + folga;
}
} // namespace

void DefineBarraPrincipal(std::function<bool()> visivel, std::function<void(bool)> mostra) {
  barraVisivel() = std::move(visivel);
  mostraBarra() = std::move(mostra);
}

void ArrumaFormFicha(QWidget *janela) {
  if (!janela || Minimizada(janela))
    return;
  TamanhoMinimo(janela, false);
  QWidget *frDados = Controlo(janela, QStringLiteral("FrDados"));
  QWidget *frGrid = Controlo(janela, QStringLiteral("FrGrid"));
  MolduraComum(janela, frDados, true);

  const auto lDados = Largura(frDados), aDados = Altura(frDados);
  QWidget *titulo0 = Controlo(janela, QStringLiteral("LblTitulo"), 0);
  QWidget *titulo1 = Controlo(janela, QStringLiteral("LblTitulo"), 1);
  PoeEsquerda(titulo0, 120);
  PoeTopo(titulo0, 240);
  if (lDados)
    PoeLargura(titulo0, *lDados - 240);
  QWidget *imgLista = Controlo(janela, QStringLiteral("ImgLista"));
  if (lDados)
    PoeEsquerda(imgLista, *lDados - 800);
  PoeTopo(imgLista, 240);
  PoeEsquerda(titulo1, 120);
  PoeTopo(titulo1, 240);
  if (lDados)
    PoeLargura(titulo1, *lDados - 240);

  // The card keeps its size and is centred under the card title; a card larger
  // than the room is not clamped.
  QWidget *frFicha = Controlo(janela, QStringLiteral("FrFicha"));
  const auto T = abaixoDe(titulo1, 30);
  if (const auto lf = Largura(frFicha); lDados && lf)
    PoeEsquerda(frFicha, 120 + ((*lDados - 240) - *lf) / 2);
  if (const auto af = Altura(frFicha); T && aDados && af)
    PoeTopo(frFicha, *T + ((*aDados - *T - 60) - *af) / 2);

  QWidget *grid = Controlo(janela, QStringLiteral("GridDados"));
  PoeTopo(grid, abaixoDe(titulo0, 30));
  PoeEsquerda(grid, 120);
  if (const auto a = Altura(frGrid), t = Topo(grid); a && t)
    PoeAltura(grid, *a - *t - 120);
  if (const auto l = Largura(frGrid))
    PoeLargura(grid, *l - 240);
}

void ArrumaFormDeclaracao(QWidget *janela) {
  ArrumaFormFicha(janela);
}

void ArrumaFormListagem(QWidget *janela) {
  if (!janela || Minimizada(janela))
    return;
  TamanhoMinimo(janela, true);
  QWidget *frDados = Controlo(janela, QStringLiteral("FrDados"));
  MolduraComum(janela, frDados, false);
  const auto lDados = Largura(frDados), aDados = Altura(frDados);
  QWidget *titulo0 = Controlo(janela, QStringLiteral("LblTitulo"), 0);
  PoeEsquerda(titulo0, 120);
  PoeTopo(titulo0, 240);
  if (lDados)
    PoeLargura(titulo0, *lDados - 240);
  QWidget *imgLista = Controlo(janela, QStringLiteral("ImgLista"));
  if (lDados)
    PoeEsquerda(imgLista, *lDados - 800);
  PoeTopo(imgLista, 240);
  QWidget *grid = Controlo(janela, QStringLiteral("GridEX1"));
  PoeTopo(grid, abaixoDe(titulo0, 30));
  PoeEsquerda(grid, 120);
  if (const auto t = Topo(grid); aDados && t)
    PoeAltura(grid, *aDados - *t - 180);
  if (lDados)
    PoeLargura(grid, *lDados - 240);
}

void CalculaTamanhoMinimo(QWidget *janela) {
  if (!janela)
    return;
  const auto lBar = Largura(Controlo(janela, QStringLiteral("frBTBar")));
  const auto aBar = Altura(Controlo(janela, QStringLiteral("frBTBar")));
  const auto lDados = Largura(Controlo(janela, QStringLiteral("FrDados")));
  const auto aTBar = Altura(Controlo(janela, QStringLiteral("TBar")));
  if (lBar && lDados)
    PoeMembro(janela, "myWidth", *lBar + *lDados + 180);
  if (aTBar && aBar)
    PoeMembro(janela, "myHeight", *aTBar + *aBar + 120);
}

void IniciarForm(QWidget *janela) {
  if (!janela)
    return;
  // Each step stops the routine when it cannot be done; what came before stays.
  QWidget *frGrid = Controlo(janela, QStringLiteral("FrGrid"));
  if (!frGrid)
    return;
  frGrid->hide();
  // Without a main window (a window opened on its own) there is no toolbar to hide.
  if (barraVisivel() && mostraBarra() && barraVisivel()())
    mostraBarra()(false);
  for (int i = 0;; ++i) {
    QWidget *pagina = Controlo(janela, QStringLiteral("frEcrTab"), i);
    if (!pagina || !TiraBorda(pagina))
      return;
  }
}

} // namespace Qvt2004ConfigurarGeral
