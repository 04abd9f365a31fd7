#include "Qvt2004ConfTabela.h"

#include "ArrumacaoJanela.h"
#include "platform/grid/LayoutGrid.h"

#include <QWidget>

using namespace ArrumacaoJanela;

namespace Qvt2004ConfTabela {

void ArrumaFormBanco(QWidget *janela) {
  if (!janela)
    return;
  QWidget *frDados = Controlo(janela, QStringLiteral("FrDados"));
  QWidget *frBTBar = Controlo(janela, QStringLiteral("frBTBar"));
  QWidget *btBar = Controlo(janela, QStringLiteral("BTBar"));
  PoeTopo(frDados, 390);
  PoeTopo(frBTBar, 390);
  PoeEsquerda(frBTBar, 60);
  PoeTopo(btBar, 135);
  PoeEsquerda(btBar, 45);
  if (const auto l = Largura(btBar))
    PoeLargura(frBTBar, *l + 90);
  if (const auto e = Esquerda(frBTBar), l = Largura(frBTBar); e && l)
    PoeEsquerda(frDados, *e + *l + 60);
  PoeAltura(frBTBar, Altura(frDados));
  if (const auto a = Altura(frBTBar))
    PoeAltura(btBar, *a - 180);

  if (const auto lb = Largura(frBTBar), ld = Largura(frDados); lb && ld)
    PoeMembro(janela, "myWidth", *lb + *ld + 280);
  if (const auto ab = Altura(frBTBar))
    PoeMembro(janela, "myHeight", *ab + 840);

  QWidget *frGrid = Controlo(janela, QStringLiteral("FrGrid"));
  if (TomaLugar(frGrid, frDados))
    frGrid->hide();
  QWidget *titulo = Controlo(janela, QStringLiteral("LblTitulo"));
  PoeEsquerda(titulo, 120);
  PoeTopo(titulo, 210);
  if (const auto l = Largura(frGrid))
    PoeLargura(titulo, *l - 240);

  QWidget *grid = Controlo(janela, QStringLiteral("GridDados"));
  if (const auto t = Topo(titulo), a = Altura(titulo); t && a)
    PoeTopo(grid, *t + *a + 10);
  PoeEsquerda(grid, 120);
  if (const auto a = Altura(frGrid), t = Topo(grid); a && t)
    PoeAltura(grid, *a - *t - 120);
  if (const auto l = Largura(frGrid), e = Esquerda(grid); l && e)
    PoeLargura(grid, *l - 2 * *e);
  if (auto *lg = qobject_cast<LayoutGrid *>(grid)) {
    lg->clearGroups();
    lg->setGroupByBoxVisible(false);
  }
  for (int i = 0;; ++i) {
    QWidget *pagina = Controlo(janela, QStringLiteral("frEcrTab"), i);
    if (!pagina || !TiraBorda(pagina))
      break;
  }
}

} // namespace Qvt2004ConfTabela
