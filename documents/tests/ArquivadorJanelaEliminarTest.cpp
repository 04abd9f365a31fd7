// A document deleted on both engines: from the list, the row above the deleted one kept, from the card, an
// empty card; under the hourglass; a document gone meanwhile told under the delete's own title, on a list
// without rows too; a failure the database gives only at the end told as an unexpected one.
#include "ArquivadorJanela.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace arquivadorjanela;

namespace {

// A delete whose document went meanwhile (another workstation) is told as the
// delete's own stop notice, and the list keeps its other documents.
TEST_P(ArquivadorJanela, ADeleteOfADocumentGoneMeanwhileIsToldUnderTheDeletesTitle) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  // A delete the database refuses only at its end (a row of another table still naming the document when the
  // transaction commits) is an unexpected failure: the common error dialog, the pointer normal, nothing gone.
  ASSERT_TRUE(conn->exec("CREATE TABLE PrendePlic (IdPlic INTEGER REFERENCES Plic (IdPlic) DEFERRABLE INITIALLY "
                         "DEFERRED)"));
  ASSERT_TRUE(conn->exec("INSERT INTO PrendePlic (IdPlic) VALUES (?)", {contrato}));
  escolheLinha(contrato);
  dialogos.answer(true, "Confirma");
  dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO"));
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO"));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {contrato}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {contrato}), 1);
  ASSERT_TRUE(conn->exec("DROP TABLE PrendePlic"));
  dialogos.clear();
  escolheLinha(recibo);
  ASSERT_TRUE(conn->exec("DELETE FROM Plic WHERE IdPlic = ?", {recibo}));
  dialogos.answer(true, "Confirma");
  dialogos.acknowledgeExactly(QStringLiteral("Falha ao pesquisar arquivo do documento..."),
                              QStringLiteral("Eliminação de Registos"), 4);
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // Nothing else went with it.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {recibo}), 1);
  EXPECT_EQ(contaArquivo("Documento", recibo), 1);
  // On a list without rows the Delete key asks too, and then tells that no such document is there.
  ASSERT_TRUE(conn->exec("DELETE FROM PlicLiga"));
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_F5);
  ASSERT_EQ(w->Grelha()->rowCount(), 0);
  dialogos.answer(true, "Confirma eliminação deste registo.");
  dialogos.acknowledgeExactly(QStringLiteral("Falha ao pesquisar arquivo do documento..."),
                              QStringLiteral("Eliminação de Registos"), 4);
  QTest::keyClick(w->Grelha(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), 2);
}

// After a delete the list stands on the row above the deleted one (the
// first row deleted, on the row taking its place), and a card deleted is left
// empty, its code too, with nothing of the deleted document on it.
TEST_P(ArquivadorJanela, ADeleteLeavesTheListOnTheRowAboveAndTheCardEmpty) {
  ScriptedDialogs dialogos;
  const qint32 terceiro = documento("Terceiro", 0, 0, 1, "t");
  // The delete right is asked again inside the delete, once confirmed: under the hourglass, the pointer normal
  // once done.
  QList<bool> ampulhetas;
  RecordWindow *w = abre(true, [&ampulhetas](int opcao) {
    if (opcao == 36)
      ampulhetas << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    return true;
  });
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  dialogos.answer(true, "Confirma");
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(ampulhetas.contains(true));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {recibo}), 0);
  EXPECT_EQ(w->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), contrato);
  escolheLinha(contrato);
  dialogos.answer(true, "Confirma");
  QTest::keyClick(w->Grelha(), Qt::Key_Delete);
  EXPECT_EQ(w->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), terceiro);
  // On the card.
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), terceiro);
  dialogos.answer(true, "Confirma");
  QTest::mouseClick(w->Botao(2), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {terceiro}), 0);
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Codigo()->text(), "");
  EXPECT_EQ(c<QLineEdit>(*w, "EcrTxt_0")->text(), "");
  EXPECT_FALSE(w->DadosAlterados());
  // The clerk goes on in the description.
  QTest::qWait(10);
  EXPECT_EQ(QApplication::focusWidget(), c<QLineEdit>(*w, "EcrTxt_0"));
}

} // namespace
