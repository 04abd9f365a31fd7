// The designers' canvas and property panel driven as a designer's user drives
// them: elements chosen by click, Ctrl+click and a rubber band, moved and
// resized by the mouse onto the grid and by the keys, a rectangle drawn to
// place a new one, the drawing order; the panel's editors telling the changes
// the user makes and not those the designer sets.
#include "platform/widgets/TelaDesenho.h"
#include "platform/widgets/PainelPropriedades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TelaDesenhoTest : public ::testing::Test {
protected:
  void SetUp() override {
    tela.resize(800, 600);
    tela.setPapel(QSize(11906, 6000));
    tela.setGrelha(150);
    ASSERT_TRUE(tela.Adiciona(1, QStringLiteral("Rotulo"), QRect(300, 300, 1500, 300), QStringLiteral("Nome")));
    ASSERT_TRUE(tela.Adiciona(2, QStringLiteral("Campo"), QRect(3000, 300, 1500, 300)));
    ASSERT_TRUE(tela.Adiciona(3, QStringLiteral("Linha"), QRect(300, 1500, 6000, 0)));
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
  }
  QPoint em(int x, int y) { return tela.ParaVista(QPoint(x, y)); }
  void arrasta(QPoint de, QPoint para, Qt::KeyboardModifiers m = {}) {
    QTest::mousePress(tela.viewport(), Qt::LeftButton, m, de);
    QTest::mouseMove(tela.viewport(), (de + para) / 2);
    QTest::mouseMove(tela.viewport(), para);
    QTest::mouseRelease(tela.viewport(), Qt::LeftButton, m, para);
  }

  TelaDesenho tela;
};

TEST_F(TelaDesenhoTest, AClickCtrlClickAndARubberBandSelect) {
  QSignalSpy seleccao(&tela, &TelaDesenho::SeleccaoMudou);
  QTest::mouseClick(tela.viewport(), Qt::LeftButton, {}, em(600, 450));
  EXPECT_EQ(tela.Seleccionados(), QList<int>({1}));
  QTest::mouseClick(tela.viewport(), Qt::LeftButton, Qt::ControlModifier, em(3600, 450));
  EXPECT_EQ(tela.Seleccionados(), QList<int>({1, 2}));
  EXPECT_EQ(tela.Principal(), 2) << "the last chosen has the handles";
  QTest::mouseClick(tela.viewport(), Qt::LeftButton, Qt::ControlModifier, em(600, 450));
  EXPECT_EQ(tela.Seleccionados(), QList<int>({2})) << "Ctrl+click takes a chosen element away";
  EXPECT_EQ(seleccao.count(), 3);

  // A line with no height is caught on its own line.
  QTest::mouseClick(tela.viewport(), Qt::LeftButton, {}, em(1000, 1500));
  EXPECT_EQ(tela.Seleccionados(), QList<int>({3}));

  // A band over the paper takes whatever it touches; a click on paper clears.
  arrasta(em(150, 150), em(3100, 1000));
  EXPECT_EQ(tela.Seleccionados(), QList<int>({1, 2}));
  QTest::mouseClick(tela.viewport(), Qt::LeftButton, {}, em(9000, 4000));
  EXPECT_TRUE(tela.Seleccionados().isEmpty());
  tela.SeleccionaTodos();
  EXPECT_EQ(tela.Seleccionados().size(), 3);
}

TEST_F(TelaDesenhoTest, MovingAndResizingSnapToTheGridAndReportOncePerGesture) {
  tela.Selecciona({2, 1});
  QSignalSpy geometria(&tela, &TelaDesenho::GeometriaMudou);
  // Dragged by 1 005 twips right and 525 down: the pressed element's corner
  // lands on the nearest grid point (150), the other keeps its distance.
  arrasta(em(600, 450), em(1605, 975));
  EXPECT_EQ(tela.Geometria(1), QRect(1350, 900, 1500, 300));
  EXPECT_EQ(tela.Geometria(2), QRect(4050, 900, 1500, 300));
  ASSERT_EQ(geometria.count(), 1);
  QList<int> ids = geometria.at(0).at(0).value<QList<int>>();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, QList<int>({1, 2}));

  // The bottom-right handle of the principal element (1).
  const QRect g = tela.Geometria(1);
  arrasta(em(g.right() + 1, g.bottom() + 1), em(3300, 1470));
  EXPECT_EQ(tela.Geometria(1), QRect(1350, 900, 1950, 600));
  // Past the opposite edge it keeps a pixel.
  arrasta(em(3300, 1500), em(100, 100));
  EXPECT_EQ(tela.Geometria(1).width(), TelaDesenho::MinimoTwips);
  EXPECT_EQ(tela.Geometria(1).height(), TelaDesenho::MinimoTwips);
  EXPECT_EQ(geometria.count(), 3);

  // Without snapping the point is kept as it is.
  tela.setAjustaGrelha(false);
  tela.Selecciona({3});
  arrasta(em(600, 1500), em(645, 1530));
  EXPECT_EQ(tela.Geometria(3).topLeft(), QPoint(345, 1530));
}

TEST_F(TelaDesenhoTest, TheKeysNudgeByTheGridOrAPixelAndShiftResizes) {
  tela.Selecciona({1});
  tela.setFocus();
  QSignalSpy geometria(&tela, &TelaDesenho::GeometriaMudou);
  QTest::keyClick(&tela, Qt::Key_Right);
  EXPECT_EQ(tela.Geometria(1).topLeft(), QPoint(450, 300));
  QTest::keyClick(&tela, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(tela.Geometria(1).topLeft(), QPoint(450, 285));
  QTest::keyClick(&tela, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(tela.Geometria(1).size(), QSize(1500, 450));
  for (int i = 0; i < 20; ++i)
    QTest::keyClick(&tela, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(tela.Geometria(1).width(), TelaDesenho::MinimoTwips) << "never a negative size";
  EXPECT_EQ(geometria.count(), 23);
}

TEST_F(TelaDesenhoTest, PlacingDrawsARectangleAndTheOrderDecidesWhichIsHit) {
  QSignalSpy area(&tela, &TelaDesenho::AreaDesenhada);
  tela.setModoColocar(true);
  arrasta(em(6010, 3020), em(7480, 3320));
  ASSERT_EQ(area.count(), 1);
  EXPECT_EQ(area.at(0).at(0).toRect(), QRect(QPoint(6000, 3000), QPoint(7500, 3300)).normalized());
  EXPECT_FALSE(tela.ModoColocar()) << "one rectangle per placing";
  EXPECT_TRUE(tela.Seleccionados().isEmpty());

  ASSERT_TRUE(tela.Adiciona(4, QStringLiteral("Imagem"), QRect(0, 0, 2000, 2000)));
  EXPECT_FALSE(tela.Adiciona(4, QStringLiteral("Imagem"), QRect()));
  EXPECT_EQ(tela.ElementoEm(QPoint(600, 450)), 4) << "the newest in front";
  tela.EnviaParaTras(4);
  EXPECT_EQ(tela.ElementoEm(QPoint(600, 450)), 1);
  EXPECT_EQ(tela.Ids().first(), 4);
  tela.setOrdem({1, 4});
  EXPECT_EQ(tela.Ids().mid(2), QList<int>({1, 4}));
  tela.Selecciona({4});
  ASSERT_TRUE(tela.Remove(4));
  EXPECT_TRUE(tela.Seleccionados().isEmpty());
}

TEST(PainelPropriedades, TheUsersEditsAreReportedAndTheDesignersAreNot) {
  PainelPropriedades painel;
  using T = PainelPropriedades::Tipo;
  ASSERT_TRUE(painel.Adiciona(PainelPropriedades::Propriedade::de(QStringLiteral("Texto"), QStringLiteral("Texto"),
                                                                  T::Texto, QStringLiteral("Nome"))));
  auto largura =
      PainelPropriedades::Propriedade::de(QStringLiteral("Largura"), QStringLiteral("Largura"), T::Inteiro, 1500);
  largura.minimo = 15;
  largura.maximo = 20000;
  ASSERT_TRUE(painel.Adiciona(largura));
  ASSERT_TRUE(painel.Adiciona(
      PainelPropriedades::Propriedade::de(QStringLiteral("Negrito"), QStringLiteral("Negrito"), T::Booleano, false)));
  auto alinh =
      PainelPropriedades::Propriedade::de(QStringLiteral("Alinhamento"), QStringLiteral("Alinhamento"), T::Lista, 2);
  alinh.opcoes = {QStringLiteral("Esquerda"), QStringLiteral("Direita"), QStringLiteral("Centro")};
  alinh.valores = {0, 1, 2};
  ASSERT_TRUE(painel.Adiciona(alinh));
  ASSERT_TRUE(painel.Adiciona(
      PainelPropriedades::Propriedade::de(QStringLiteral("Cor"), QStringLiteral("Cor"), T::Cor, QColor(Qt::black))));
  EXPECT_FALSE(painel.Adiciona(
      PainelPropriedades::Propriedade::de(QStringLiteral("Cor"), QStringLiteral("Outra"), T::Cor, QColor())));
  painel.EscolheCor = [](QColor &c, QWidget *) {
    c = QColor(255, 0, 0);
    return true;
  };
  painel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&painel));

  QSignalSpy muda(&painel, &PainelPropriedades::PropriedadeMudou);
  painel.setValor(QStringLiteral("Largura"), 3000);
  painel.setValor(QStringLiteral("Texto"), QStringLiteral("Outro"));
  EXPECT_EQ(muda.count(), 0) << "the designer's own values are not the user's edits";
  EXPECT_EQ(static_cast<QSpinBox *>(painel.Editor(QStringLiteral("Largura")))->value(), 3000);

  auto *texto = static_cast<QLineEdit *>(painel.Editor(QStringLiteral("Texto")));
  texto->setFocus();
  // Escape after typing brings the row's value back and applies nothing,
  // neither then nor when the box is left.
  texto->selectAll();
  QTest::keyClicks(texto, QStringLiteral("Errado"));
  QTest::keyClick(texto, Qt::Key_Escape);
  EXPECT_EQ(texto->text(), QStringLiteral("Outro"));
  QTest::keyClick(texto, Qt::Key_Return);
  EXPECT_EQ(muda.count(), 0);
  texto->selectAll();
  QTest::keyClicks(texto, QStringLiteral("Vencimento"));
  QTest::keyClick(texto, Qt::Key_Return);
  auto *caixa = static_cast<QCheckBox *>(painel.Editor(QStringLiteral("Negrito")));
  QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(4, caixa->height() / 2));
  auto *combo = static_cast<QComboBox *>(painel.Editor(QStringLiteral("Alinhamento")));
  EXPECT_EQ(combo->currentIndex(), 2);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Up);
  QTest::mouseClick(static_cast<QPushButton *>(painel.Editor(QStringLiteral("Cor"))), Qt::LeftButton);
  auto *spin = static_cast<QSpinBox *>(painel.Editor(QStringLiteral("Largura")));
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, QStringLiteral("99999"));
  QTest::keyClick(spin, Qt::Key_Return);

  ASSERT_EQ(muda.count(), 5);
  EXPECT_EQ(muda.at(0).at(0).toString(), QStringLiteral("Texto"));
  EXPECT_EQ(muda.at(0).at(1).toString(), QStringLiteral("Vencimento"));
  EXPECT_EQ(muda.at(1).at(1).toBool(), true);
  EXPECT_EQ(muda.at(2).at(1).toInt(), 1);
  EXPECT_EQ(muda.at(3).at(1).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(muda.at(4).at(1).toInt(), 9999) << "kept within the property's range";
  EXPECT_EQ(painel.Valor(QStringLiteral("Cor")).value<QColor>(), QColor(255, 0, 0));
  painel.Limpa();
  EXPECT_TRUE(painel.Chaves().isEmpty());
}

} // namespace
