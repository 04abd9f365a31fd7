// The work-plan window's focus as a clerk moves between its faces: Enter on a
// day of the plan grid moves on as Tab does, and going back to the list, by
// its key or by F12, gives the list grid the focus.
#include "PlanosTrabalhoFluxo.h"

#include <QComboBox>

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
  w->close();
}

} // namespace
