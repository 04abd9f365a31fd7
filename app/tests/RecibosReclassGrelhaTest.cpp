// The reclassified slip's line grid as the clerk keys it, from the real main
// window on both engines: F12 in the lines asks the list's question only when
// something changed, and a line without a pay code still opens its cells.
#include "RecibosReclassFluxo.h"
#include "core/RotinasMensagem.h"

using namespace mainteste;
using namespace mainteste::recibosreclass;

// F12 in the line grid asks the list's question, not the window's own: with
// a line changed Cancel keeps the card, OK goes to the list; with nothing
// changed it switches at once.
TEST_P(RecibosReclassFluxo, F12InTheLinesAsksTheListsQuestionOnlyWhenSomethingChanged) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = nullptr;
  ASSERT_NO_FATAL_FAILURE(abreORecibo42DaLista(w, g));
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  ASSERT_FALSE(w->FichaVisivel());
  ASSERT_NO_FATAL_FAILURE(abreORecibo42DaLista(w, g));
  escreveCelula(g, 0, frmReclass2005::Dias, QStringLiteral("9"));
  ASSERT_EQ(w->TextoOperacao(), QStringLiteral("Alterar Ficha"));
  const QString titulo = QStringLiteral("Reclassificação de Recibos");
  const int pare = CV2004RotinasBase::PerguntaOkCancelar;
  dialogos.acknowledgeExactly(RecordWindow::TextoAlteracaoLista(), titulo, pare);
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(w->FichaVisivel());
  dialogos.answer(true, RecordWindow::TextoAlteracaoLista());
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(w->FichaVisivel());
}

// A line without a pay code still opens its cells' editors; only its unit
// value, which asks the code, stays closed.
TEST_P(RecibosReclassFluxo, ALineWithoutACodeOpensEveryCellButItsUnitValue) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = nullptr;
  ASSERT_NO_FATAL_FAILURE(abreORecibo42DaLista(w, g));
  ASSERT_TRUE(texto(g, 1, frmReclass2005::Codigo).isEmpty());
  for (const auto c : {frmReclass2005::CodCC, frmReclass2005::Dias, frmReclass2005::Global}) {
    QWidget *editor = reclassificacao::editaCelula(g, 1, Chave(c));
    EXPECT_NE(editor, nullptr) << int(c);
    if (editor)
      QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
  }
  EXPECT_EQ(reclassificacao::editaCelula(g, 1, Chave(frmReclass2005::Unitario)), nullptr);
  EXPECT_TRUE(dialogos.messages().isEmpty());
}
