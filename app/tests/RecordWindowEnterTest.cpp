// The record window's Enter as each register gives it, on both engines, a
// clerk pressing it on the list, on the card's buttons, in a box and in a box
// of several lines.
#include "RecordWindowArtigos.h"

#include <QPlainTextEdit>

namespace artigosteste {
namespace {

// Enter as each window gives it: on the list grid it opens the row's card or
// moves on as Tab; where the window sees every Enter first, Enter on the
// card's buttons (with or without Shift or Ctrl), Shift+Enter in a box and
// Enter in a box of several lines move on too, and nothing of theirs runs;
// elsewhere those keep their Enter.
TEST_P(RecordWindowTest, EnterOpensTheRowOrMovesOnAsTheWindowSays) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  const struct {
    const char *caso;
    bool abreLinha, emTudo;
  } janelas[] = {{"Enter opens the row", true, false},
                 {"Enter on the list moves on", false, false},
                 {"every Enter moves on", false, true}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.caso);
    RecordWindowConfig c = config();
    c.ficha.notas(QStringLiteral("Nota"), QStringLiteral("Nota"), acima(2)).nome("EcrTxt_2");
    c.comp.enterAbreLinha = j.abreLinha;
    c.comp.enterEmTudo = j.emTudo;
    abre(c);
    ASSERT_FALSE(janela->FichaVisivel());
    QWidget *lista = janela->Grelha()->tableView();
    lista->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(janela->FichaVisivel(), j.abreLinha);
    if (!j.abreLinha) {
      QWidget *foco = QApplication::focusWidget();
      EXPECT_TRUE(foco && foco != lista && !janela->Grelha()->isAncestorOf(foco)) << "the focus moves on";
    }
    paraFicha();
    ASSERT_EQ(janela->Modo(), 3);
    const struct {
      const char *botao;
      Qt::KeyboardModifiers teclas;
    } botoes[] = {{"botao_3", Qt::NoModifier},
                  {"botao_3", Qt::ShiftModifier},
                  {"botao_3", Qt::ControlModifier},
                  {"botao_4", Qt::NoModifier},
                  {"botao_4", Qt::ShiftModifier}};
    for (const auto &b : botoes) {
      SCOPED_TRACE(testing::Message() << b.botao << " " << int(b.teclas));
      auto *botao = controlo<QPushButton>(QString::fromLatin1(b.botao));
      ASSERT_TRUE(botao && botao->isEnabled());
      botao->setFocus();
      QTest::keyClick(botao, Qt::Key_Return, b.teclas);
      QApplication::processEvents();
      ASSERT_FALSE(janela.isNull()) << "the window stays open";
      EXPECT_TRUE(janela->FichaVisivel());
      EXPECT_EQ(janela->Modo(), 3) << "no new card";
      // (A plain Enter on a button of the other windows is theirs: not asked here.)
      if (j.emTudo || b.teclas != Qt::NoModifier) {
        EXPECT_EQ(QApplication::focusWidget() != botao, j.emTudo);
      }
    }
    nome()->setFocus();
    QTest::keyClick(nome(), Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget() != nome(), j.emTudo);
    EXPECT_EQ(nome()->text(), QStringLiteral("Alfa"));
    auto *nota = controlo<QPlainTextEdit>("EcrTxt_2");
    nota->setFocus();
    QTest::keyClicks(nota, QStringLiteral("a"));
    QTest::keyClick(nota, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(nota->toPlainText(), j.emTudo ? QStringLiteral("a") : QStringLiteral("a\n"));
    EXPECT_EQ(QApplication::focusWidget() != nota, j.emTudo);
    fecha();
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

} // namespace
} // namespace artigosteste
