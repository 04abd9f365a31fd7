// The record window's delete as the pattern authorises it, on both engines: a
// clerk deleting from the list (its key and the Delete key) and from the card.
#include "RecordWindowArtigos.h"

namespace artigosteste {
namespace {

// The pattern's own delete authorisation: a window that brings none of its own refuses every delete with
// "ROTINA NÃO IMPLEMENTADA" under a stop, captioned with the maker's name, before any question, from the list
// (its row kept) and from the card (the focus back in the code box); one that brings its own keeps it.
TEST_P(RecordWindowTest, ThePatternsOwnDeleteAuthorisationRefusesEveryDelete) {
  ScriptedDialogs dialogos;
  artigo(QStringLiteral("A1"), QStringLiteral("Alfa"));
  artigo(QStringLiteral("B2"), QStringLiteral("Beta"));
  RecordWindowConfig c = config();
  c.podeEliminar = {};
  c.comp.eliminarPorImplementar = true;
  abre(c);
  const auto recusa = [&] {
    dialogos.acknowledgeExactly(QStringLiteral("ROTINA NÃO IMPLEMENTADA"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4);
  };
  janela->Grelha()->setCurrentRow(1);
  recusa();
  tecla("ELIMINAR")->trigger();
  janela->Grelha()->tableView()->setFocus();
  recusa();
  tecla(Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), 2) << "no confirmation is asked";
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 2);
  EXPECT_EQ(janela->Grelha()->currentRow(), 1);

  paraFicha();
  ASSERT_EQ(codigo()->text(), QStringLiteral("B2"));
  recusa();
  QTest::mouseClick(controlo<QPushButton>("botao_2"), Qt::LeftButton); // "&Eliminar"
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 2);
  EXPECT_EQ(QApplication::focusWidget(), codigo());
  EXPECT_EQ(janela->Modo(), 3);
  fecha();

  // A window built on the pattern with its own routine: its answer, as before.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Movimentos (CodArt) VALUES ('A1')")));
  RecordWindowConfig propria = config();
  propria.comp.eliminarPorImplementar = true;
  abre(propria);
  dialogos.clear();
  dialogos.acknowledge(QStringLiteral("O artigo tem movimentos e não pode ser eliminado."));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  janela->Grelha()->setCurrentRow(1);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla("ELIMINAR")->trigger();
  EXPECT_FALSE(nomeGravado(QStringLiteral("B2")).isValid());
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
} // namespace artigosteste
