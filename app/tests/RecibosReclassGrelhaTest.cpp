// The reclassified slip's line grid as the clerk keys it, from the real main
// window on both engines: F12 in the lines asks the list's question when
// something changed or the card can be saved, a line without a pay code still opens its cells, and a
// processed slip's lines are typed in and saved.
#include "RecibosReclassFluxo.h"
#include "core/RotinasMensagem.h"

#include <QPointer>

using namespace mainteste;
using namespace mainteste::recibosreclass;

// F12 in the line grid asks the list's question, not the window's own: with
// a line changed Cancel keeps the card, OK goes to the list; with nothing
// changed on a stored slip it switches at once; a new slip with "&Gravar" on asks.
TEST_P(RecibosReclassFluxo, F12InTheLinesAsksTheListsQuestionWhenSomethingChangedOrGravarIsOn) {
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
  // A new slip of an employee who has none, nothing typed yet: "&Gravar" is on, so F12 in the lines asks too.
  w->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(w->FichaVisivel());
  w->Codigo()->setFocus();
  fluxo::escreve(w->Codigo(), QStringLiteral("3"), true);
  ASSERT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo));
  ASSERT_TRUE(w->Botao(0)->isEnabled());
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

// A processed slip's lines are corrected and saved as an open one's.
TEST_P(RecibosReclassFluxo, AProcessedSlipsLinesAreCorrectedAndSaved) {
  ScriptedDialogs dialogos;
  const int id43 = idDoRecibo(43);
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  abreNaFicha(w, 43);
  if (HasFatalFailure())
    return;
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  ASSERT_NO_FATAL_FAILURE(escolhe(g, 0, frmReclass2005::Codigo, QStringLiteral("VB")));
  ASSERT_NO_FATAL_FAILURE(escolhe(g, 0, frmReclass2005::CodCC, QStringLiteral("C07")));
  escreveCelula(g, 0, frmReclass2005::Global, QStringLiteral("30"));
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE IdReciboReclass = ? AND "
                                        "IdCCusto = 7 AND VTotalRecl = 30"),
                         {id43})
                .toInt(),
            1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT EstadoRecibo FROM RecibosReclass WHERE NumRecibo = 43")).toInt(), 1);
  EXPECT_EQ(cartao(w), QStringLiteral("id%1 C07 30.00").arg(id43).toStdString());
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

// The line grid holds the rows that fit, more when a slip has more lines,
// and never fewer afterwards: a smaller slip shown after a larger one keeps
// the larger count. Its rows alternate the design's two colours.
TEST_P(RecibosReclassFluxo, TheLineGridGrowsWithALargerSlipAndNeverShrinks) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *lista = w->Grelha();
  const auto abreNaFicha = [&](int numero) {
    if (w->FichaVisivel())
      QTest::mouseClick(w->Botao(5), Qt::LeftButton);
    ASSERT_FALSE(w->FichaVisivel());
    lista->setCurrentRow(linhaDoRecibo(w, numero));
    lista->tableView()->setFocus();
    QTest::keyClick(lista->tableView(), Qt::Key_Return);
    ASSERT_TRUE(w->FichaVisivel());
  };
  abreNaFicha(43);
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  QTest::qWait(100); // the card laid out
  const QTreeView *v = g->tableView();
  const int cabem = v->viewport()->height() / std::max(g->rowHeight(), 1);
  EXPECT_GE(g->rowCount(), std::min(cabem, 12)) << "a slip without lines: blank rows";
  EXPECT_EQ(v->palette().color(QPalette::Base), QColor(255, 255, 191));
  EXPECT_EQ(v->palette().color(QPalette::AlternateBase), QColor(176, 215, 193));
  EXPECT_TRUE(v->alternatingRowColors());
  // Slip 42 with ten lines more than fit.
  const int mais = std::max(cabem, g->rowCount()) + 10;
  for (int i = 1; i < mais; ++i)
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Reclassificado (IdReciboReclass, IdPessoa, CodPessoa, NumRecibo, NumPeriodo, "
                       "IdCodRem, CodRem, IdCCusto, IdCategoria, VTotalRecl) VALUES (?, 1, '1', 42, 3, ?, 'VB', 8, 0, "
                       "1)"),
        {idRecibo, vb}));
  abreNaFicha(42);
  EXPECT_EQ(g->rowCount(), mais);
  abreNaFicha(43);
  EXPECT_EQ(g->rowCount(), mais) << "the larger count kept";
}

// An editor left with a choice not listed, by a click elsewhere or by Tab,
// gives the message Enter gives and keeps the focus with the text as typed;
// the line keeps its code.
TEST_P(RecibosReclassFluxo, AChoiceNotListedKeepsTheFocusWhenItsEditorIsLeft) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  abreNaFicha(w, 42);
  ASSERT_FALSE(HasFatalFailure());
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  QTreeView *v = g->tableView();
  const struct {
    frmReclass2005::Coluna coluna;
    const char *mensagem;
    bool porTab;
  } casos[] = {{frmReclass2005::Codigo, "Código Inválido.", false},
               {frmReclass2005::Remuneracao, "Registo Inválido.", false},
               {frmReclass2005::CodCC, "Código Inválido.", true}};
  for (const auto &k : casos) {
    SCOPED_TRACE(k.mensagem);
    const QString antes = texto(g, 0, k.coluna);
    QPointer<QComboBox> b = qobject_cast<QComboBox *>(editaCelula(g, 0, k.coluna));
    ASSERT_FALSE(b.isNull());
    b->setEditText(QStringLiteral("ZZ"));
    dialogos.acknowledgeExactly(QString::fromUtf8(k.mensagem), QStringLiteral("Reclassificação de Recibos"));
    if (k.porTab) {
      QTest::keyClick(b, Qt::Key_Tab);
    } else {
      // A click on the next line's cell.
      const QRect celula = v->visualRect(v->model()->index(1, g->columnIndex(Chave(frmReclass2005::Dias))));
      v->setFocus(Qt::MouseFocusReason);
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celula.center());
    }
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_FALSE(b.isNull());
    EXPECT_TRUE(b->isVisible());
    QWidget *foco = QApplication::focusWidget();
    EXPECT_TRUE(foco == b.data() || b->isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "none");
    EXPECT_EQ(b->currentText(), QStringLiteral("ZZ"));
    EXPECT_EQ(v->currentIndex().row(), 0);
    EXPECT_EQ(texto(g, 0, k.coluna), antes);
    // Escape leaves the cell as it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(texto(g, 0, k.coluna), antes);
  }
  EXPECT_EQ(dialogos.pending(), 0);
}
