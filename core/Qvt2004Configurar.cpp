#include "Qvt2004Configurar.h"

#include "ArrumacaoJanela.h"

#include <QWidget>

using namespace ArrumacaoJanela;

namespace Qvt2004Configurar {

void ArrumaFormDados(QWidget *janela) {
  if (!janela || Minimizada(janela))
    return;
  TamanhoMinimo(janela, true);
  QWidget *pagina0 = Controlo(janela, QStringLiteral("FrDados"), 0);
  QWidget *pagina1 = Controlo(janela, QStringLiteral("FrDados"), 1);
  MolduraComum(janela, pagina0, false, pagina1);

  const auto l0 = Largura(pagina0), a0 = Altura(pagina0);
  const auto l1 = Largura(pagina1), a1 = Altura(pagina1);
  QWidget *titulo0 = Controlo(janela, QStringLiteral("LblTitulo"), 0);
  QWidget *titulo1 = Controlo(janela, QStringLiteral("LblTitulo"), 1);
  PoeEsquerda(titulo0, 120);
  PoeTopo(titulo0, 240);
  if (l0)
    PoeLargura(titulo0, *l0 - 240);
  PoeEsquerda(titulo1, 120);
  PoeTopo(titulo1, 240);
  if (l1)
    PoeLargura(titulo1, *l1 - 240);
  QWidget *imagem0 = Controlo(janela, QStringLiteral("ImageTitulo"), 0);
  QWidget *imagem1 = Controlo(janela, QStringLiteral("ImageTitulo"), 1);
  if (l0)
    PoeEsquerda(imagem0, *l0 - 800);
  PoeTopo(imagem0, 240);
  if (l1)
    PoeEsquerda(imagem1, *l1 - 800);
  PoeTopo(imagem1, 240);

  QWidget *grid1 = Controlo(janela, QStringLiteral("GridEX1"));
  if (const auto t = Topo(titulo0), a = Altura(titulo0); t && a)
    PoeTopo(grid1, *t + *a + 30);
  PoeEsquerda(grid1, 120);
  if (const auto t = Topo(grid1); a0 && t)
    PoeAltura(grid1, *a0 - *t - 180);
  if (l0)
    PoeLargura(grid1, *l0 - 240);

  QWidget *frEnc = Controlo(janela, QStringLiteral("FrEnc"));
  PoeEsquerda(frEnc, 120);
  if (const auto t = Topo(titulo1), a = Altura(titulo1); t && a)
    PoeTopo(frEnc, *t + *a + 30);
  if (l1)
    PoeLargura(frEnc, *l1 - 240);

  QWidget *grid2 = Controlo(janela, QStringLiteral("GridEX2"));
  const auto te = Topo(frEnc), ae = Altura(frEnc);
  if (te && ae)
    PoeTopo(grid2, *te + *ae + 30);
  PoeEsquerda(grid2, 120);
  if (a1 && te && ae)
    PoeAltura(grid2, *a1 - *te - *ae - 180);
  if (l1)
    PoeLargura(grid2, *l1 - 240);
}

} // namespace Qvt2004Configurar
