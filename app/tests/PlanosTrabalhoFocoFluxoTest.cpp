// The work-plan window's focus as a clerk moves between its faces: Enter on a
// day of the plan grid moves on as Tab does, and going back to the list, by
// its key or by F12, gives the list grid the focus; Enter on the list grid and
// on the card's buttons moves on as well; a refused assignment leaves the
// focus on the day grid.
#include "PlanosTrabalhoFluxo.h"

#include <QComboBox>
#include <QPushButton>

using namespace mainteste;
using namespace mainteste::planostrabalho;

namespace {

TEST_P(PlanosTrabalhoFluxo, EnterOnADayMovesOnAndBackOnTheListTheListGridTakesTheFocus) {
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  janela->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
  if (!w->FichaVisivel())
    w->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(w->FichaVisivel());
  // Enter on a day that is not being edited moves on, and opens no cell.
  ASSERT_GT(w->Grelha()->rowCount(), 0);
  w->Grelha()->setCurrentRow(0);
  QWidget *dias = w->Grelha()->tableView();
  dias->setFocus();
  ASSERT_TRUE(dias->hasFocus());
  QTest::keyClick(dias, Qt::Key_Return);
  QWidget *foco = QApplication::focusWidget();
  EXPECT_TRUE(foco && foco != dias && !w->Grelha()->isAncestorOf(foco));
  // Back on the list, by its key or by F12: the list grid has the focus.
  for (bool f12 : {false, true}) {
    if (!w->FichaVisivel())
      w->Tecla(QStringLiteral("FICHA"))->trigger();
    ASSERT_TRUE(w->FichaVisivel());
    QWidget *centro = fluxo::controlo<QComboBox>(w, QStringLiteral("EditCusto"));
    centro->setFocus();
    if (f12)
      QTest::keyClick(centro, Qt::Key_F12);
    else
      w->Tecla(QStringLiteral("LISTAR"))->trigger();
    ASSERT_FALSE(w->FichaVisivel()) << f12;
    foco = QApplication::focusWidget();
    EXPECT_TRUE(foco && (foco == w->Lista() || w->Lista()->isAncestorOf(foco))) << f12;
  }
  // Enter on the list grid moves on as Tab does, and does not open the card.
  QWidget *lista = w->Lista()->tableView();
  lista->setFocus();
  ASSERT_TRUE(lista->hasFocus());
  QTest::keyClick(lista, Qt::Key_Return);
  foco = QApplication::focusWidget();
  EXPECT_TRUE(foco && foco != lista && !w->Lista()->isAncestorOf(foco));
  EXPECT_FALSE(w->FichaVisivel());
  // So does Enter on a card's button, which it does not press.
  w->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(w->FichaVisivel());
  auto *listaBotao = fluxo::controlo<QPushButton>(w, QStringLiteral("botao_5"));
  listaBotao->setFocus();
  ASSERT_TRUE(listaBotao->hasFocus());
  QTest::keyClick(listaBotao, Qt::Key_Return);
  EXPECT_FALSE(listaBotao->hasFocus());
  EXPECT_TRUE(w->FichaVisivel());
  w->close();
}

// An assignment the window refuses for want of a cost centre is told, and
// then the day grid has the focus, not the cost centre's box.
TEST_P(PlanosTrabalhoFluxo, ARefusedAssignmentGivesTheGridTheFocus) {
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  janela->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
  LayoutGrid *g = w->Grelha();
  auto *custo = fluxo::controlo<QComboBox>(w, QStringLiteral("EditCusto"));
  ASSERT_NE(custo, nullptr);
  ScriptedDialogs dialogos;
  custo->setCurrentIndex(-1);
  g->setCurrentRow(0);
  custo->setFocus();
  dialogos.acknowledge(QStringLiteral("Tem de seleccionar C.Custo"));
  clica(w, "btMarcar");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(g->tableView()->hasFocus());
  EXPECT_EQ(w->Modo(), 2) << "nothing changed";
  w->close();
  QApplication::processEvents();
}

} // namespace
