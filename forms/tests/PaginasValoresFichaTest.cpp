// The built card's pages and its dense pages' amount boxes: each tab's page
// is found by its number, inside its scroll area when the pages scroll and
// also once another tab stands before it; a dense page's boxes, of different
// decimals, suffixes, buttons and read-only states side by side, are each as
// wide as a box of their own kind with seven whole digits needs.
#include "forms/ConstrutorFicha.h"
#include "forms/RecordStore.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

FichaDeclarada ficha(bool comScroll) {
  FichaDeclarada f;
  f.pastas << QStringLiteral("Geral") << QStringLiteral("Valores") << QStringLiteral("Notas");
  f.paginasComScroll = comScroll;
  f.texto(QStringLiteral("Nome"), QStringLiteral("Nome :"), em(QStringLiteral("Geral"), 0));
  f.quadro(QStringLiteral("FrValores"), QStringLiteral("Valores"), 0, QStringLiteral("Valores"));
  f.valor(QStringLiteral("A"), QStringLiteral("A :"), 2, noQuadro(QStringLiteral("FrValores"), 0));
  f.valor(QStringLiteral("B"), QStringLiteral("B :"), 2, noQuadro(QStringLiteral("FrValores"), 0, 1))
      .sufixo(QStringLiteral(" %"));
  f.valor(QStringLiteral("C"), QStringLiteral("C :"), 0, noQuadro(QStringLiteral("FrValores"), 1));
  f.valor(QStringLiteral("D"), QStringLiteral("D :"), 4, noQuadro(QStringLiteral("FrValores"), 1, 1));
  f.valor(QStringLiteral("E"), QStringLiteral("E :"), 2, noQuadro(QStringLiteral("FrValores"), 2));
  f.valor(QStringLiteral("F"), QStringLiteral("F :"), 2, noQuadro(QStringLiteral("FrValores"), 2, 1));
  for (CampoFicha &c : f.campos) {
    c.minimo = -1e12;
    c.maximo = 1e12; // wider than seven digits
  }
  return f;
}

} // namespace

TEST(PaginasFicha, EachTabsPageIsFoundByItsNumberWithOrWithoutScrollAndAfterATabPutBeforeIt) {
  RecordStoreConfig loja;
  for (const bool comScroll : {false, true}) {
    SCOPED_TRACE(comScroll ? "com scroll" : "sem scroll");
    QWidget janela;
    const FichaDeclarada f = ficha(comScroll);
    QVector<QWidget *> controlos;
    QTabWidget *pastas = ConstrutorFicha::Constroi(&janela, f, loja, nullptr, controlos);
    ASSERT_NE(pastas, nullptr);
    for (int n = 0; n < f.pastas.size(); ++n) {
      QWidget *p = ConstrutorFicha::Pagina(&janela, f, n);
      ASSERT_NE(p, nullptr) << n;
      EXPECT_EQ(p, janela.findChild<QWidget *>(QStringLiteral("FrEcrTab_%1").arg(n)));
      EXPECT_EQ(p->layout() != nullptr, n < 2) << "the pages with fields have their grid";
    }
    EXPECT_TRUE(ConstrutorFicha::Pagina(&janela, f, 0)->isAncestorOf(controlos.at(0)));
    EXPECT_EQ(ConstrutorFicha::Pagina(&janela, f, 3), nullptr) << "no such tab";
    // A tab put before the others: each page is still the one of its name.
    pastas->insertTab(0, new QWidget, QStringLiteral("Outra"));
    for (int n = 0; n < f.pastas.size(); ++n)
      EXPECT_EQ(ConstrutorFicha::Pagina(&janela, f, n),
                janela.findChild<QWidget *>(QStringLiteral("FrEcrTab_%1").arg(n)))
          << n;
  }
  // A card without tabs has no pages.
  QWidget janela;
  FichaDeclarada f;
  f.texto(QStringLiteral("Nome"), QStringLiteral("Nome :"));
  QVector<QWidget *> controlos;
  EXPECT_EQ(ConstrutorFicha::Constroi(&janela, f, loja, nullptr, controlos), nullptr);
  EXPECT_EQ(ConstrutorFicha::Pagina(&janela, f, 0), nullptr);
}

TEST(PaginasFicha, ADensePagesAmountBoxesAreEachAsWideAsSevenDigitsOfTheirOwnKindNeed) {
  RecordStoreConfig loja;
  // Twice, the kinds in another order the second time: a width measured for
  // one kind of box is never given to another.
  for (const bool invertidos : {false, true}) {
    SCOPED_TRACE(invertidos ? "invertidos" : "na ordem");
    QWidget janela;
    const FichaDeclarada f = ficha(true);
    QVector<QWidget *> controlos;
    ConstrutorFicha::Constroi(&janela, f, loja, nullptr, controlos);
    QVector<QDoubleSpinBox *> caixas;
    for (QWidget *w : controlos)
      if (auto *v = qobject_cast<QDoubleSpinBox *>(w))
        caixas << v;
    ASSERT_EQ(caixas.size(), 6);
    caixas.at(4)->setReadOnly(true);
    caixas.at(5)->setButtonSymbols(QAbstractSpinBox::NoButtons);
    if (invertidos)
      std::reverse(caixas.begin(), caixas.end());
    QVector<int> antes;
    for (QDoubleSpinBox *v : caixas)
      antes << v->minimumSizeHint().width();
    auto *quadro = janela.findChild<QGroupBox *>(QStringLiteral("FrValores"));
    ConstrutorFicha::ValoresCompactos(quadro);
    for (int i = 0; i < caixas.size(); ++i) {
      QDoubleSpinBox *v = caixas.at(i);
      SCOPED_TRACE(v->objectName().toStdString());
      QDoubleSpinBox medida;
      medida.setDecimals(v->decimals());
      medida.setRange(-9999999.99, 9999999.99);
      medida.setSuffix(v->suffix());
      medida.setButtonSymbols(v->buttonSymbols());
      medida.setReadOnly(v->isReadOnly());
      const int largura = medida.minimumSizeHint().width();
      ASSERT_GT(antes.at(i), largura) << "the box's own range asks for more";
      EXPECT_EQ(v->minimumWidth(), largura);
    }
  }
}

// Scrolling pages: the pages that hold fields or frames sit in a scroll area
// (of a caption given twice, the first tab, which takes its fields), the
// others do not; the Tab key goes from the fields above the tabs to the
// pages' fields in their order; shown, a scrolled page fills its area with
// its fields laid out.
TEST(PaginasFicha, ScrolledPagesAreThoseWithFieldsAndKeepTheCardsTabOrderAndTheirLayout) {
  RecordStoreConfig loja;
  FichaDeclarada f;
  f.pastas << QStringLiteral("Geral") << QStringLiteral("Quadro") << QStringLiteral("Vazia") << QStringLiteral("Geral");
  f.paginasComScroll = true;
  f.texto(QStringLiteral("Nome"), QStringLiteral("Nome :"), em(QStringLiteral("Geral"), 0));
  f.quadro(QStringLiteral("FrSo"), QStringLiteral("Quadro"), 0, QStringLiteral("Só"));
  f.texto(QStringLiteral("Codigo"), QStringLiteral("Código :"));
  f.texto(QStringLiteral("Morada"), QStringLiteral("Morada :"), em(QStringLiteral("Geral"), 1));
  f.texto(QStringLiteral("NoQuadro"), QStringLiteral("No quadro :"), noQuadro(QStringLiteral("FrSo"), 0));
  QWidget janela;
  QVector<QWidget *> controlos;
  QTabWidget *pastas = ConstrutorFicha::Constroi(&janela, f, loja, nullptr, controlos);
  ASSERT_NE(pastas, nullptr);
  const bool comArea[] = {true, true, false, false};
  for (int n = 0; n < f.pastas.size(); ++n) {
    auto *area = qobject_cast<QScrollArea *>(pastas->widget(n));
    EXPECT_EQ(area != nullptr, comArea[n]) << n;
    QWidget *p = ConstrutorFicha::Pagina(&janela, f, n);
    ASSERT_NE(p, nullptr) << n;
    if (area) {
      EXPECT_EQ(area->widget(), p) << n;
    }
  }
  ASSERT_EQ(controlos.size(), 4);
  QWidget *nome = controlos.at(0), *codigo = controlos.at(1), *morada = controlos.at(2), *quadro = controlos.at(3);
  ASSERT_TRUE(nome && codigo && morada && quadro);
  // The chain of the Tab key, of the card's fields only.
  QList<QWidget *> ordem;
  for (QWidget *w = janela.nextInFocusChain(); w && w != &janela; w = w->nextInFocusChain())
    if (w == nome || w == codigo || w == morada || w == quadro)
      ordem << w;
  EXPECT_EQ(ordem, (QList<QWidget *>{codigo, nome, morada, quadro}));
  janela.resize(500, 400);
  janela.show();
  QWidget *p = ConstrutorFicha::Pagina(&janela, f, 0);
  auto *area = qobject_cast<QScrollArea *>(pastas->widget(0));
  EXPECT_EQ(p->width(), area->viewport()->width());
  EXPECT_GE(p->height(), p->minimumSizeHint().height());
  EXPECT_GT(nome->width(), 0);
  EXPECT_LT(nome->y(), morada->y()) << "its rows laid out";
  EXPECT_TRUE(nome->isVisible() && morada->isVisible());
}
