#include "platform/widgets/frm2004Barra.h"

#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Frm2004BarraTest, IsModelessAndTakesItsCaption) {
  frm2004Barra janela;
  janela.myCaption = QStringLiteral("A converter tabelas...");
  janela.show();
  EXPECT_FALSE(janela.isModal());
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("A converter tabelas..."));
  janela.setTitulo(QStringLiteral("A verificar alertas"));
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("A verificar alertas"));
  EXPECT_EQ(janela.barra()->objectName(), QStringLiteral("barra"));

  // A blank myCaption leaves the caption alone.
  frm2004Barra outra;
  outra.setTitulo(QStringLiteral("Horas extra"));
  outra.myCaption = QStringLiteral("   ");
  outra.show();
  EXPECT_EQ(outra.windowTitle(), QStringLiteral("Horas extra"));
}

TEST(Frm2004BarraTest, AdvancesStepByStepAndIgnoresAStepPastTheEnd) {
  frm2004Barra janela;
  janela.show();
  janela.setMaximo(4);
  EXPECT_EQ(janela.barra()->minimum(), 0);
  EXPECT_EQ(janela.barra()->maximum(), 4);
  janela.Avanca(1);
  janela.Avanca(2);
  EXPECT_EQ(janela.barra()->value(), 3);
  // A step past the maximum is ignored: the bar keeps its value.
  janela.Avanca(5);
  EXPECT_EQ(janela.barra()->value(), 3);
  janela.Avanca(1);
  EXPECT_EQ(janela.barra()->value(), 4);
  janela.Avanca(1);
  EXPECT_EQ(janela.barra()->value(), 4);
  // A maximum below 0 is ignored; a new maximum keeps a value that fits.
  janela.setMaximo(-3);
  EXPECT_EQ(janela.barra()->maximum(), 4);
  janela.setMaximo(10);
  janela.Avanca(1);
  EXPECT_EQ(janela.barra()->value(), 5);
}

} // namespace
