// The notes dialog of a new version and of an attachment, driven by keys.
#include "documents/frmArqAnexo.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/widgets/IconesTeclas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// exec() blocks, so the checks are queued beforehand with a zero timer and run inside the dialog's
// own event loop, once it is on screen. The lambda has to end by closing the dialog, or exec()
// would not return.
TEST(NotasAnexo, AVersionAsksForNotesOnlyAndEnterMovesOn) {
  frmArqAnexo d;
  d.UsoVersao = true;
  // Given on purpose although a version has no name to edit: the name field must stay hidden all
  // the same.
  d.NomeAnexo = QStringLiteral("ignorado");
  d.Carregar();
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(d.windowTitle(), "Nova Versão");
    EXPECT_FALSE(d.windowIcon().isNull());
    EXPECT_EQ(d.windowIcon().cacheKey(), IconesTeclas::Icone("DOCVERSAO").cacheKey());
    EXPECT_FALSE(d.EcrNome()->isVisible());
    EXPECT_EQ(aspecto::verifica(&d, "frmArqAnexo"), QStringList());
    d.EcrNotas()->setFocus();
    // 60 characters are typed and 50 stay, the limit of the notes field; the same 50 reach
    // Descritivo at the end.
    QTest::keyClicks(d.EcrNotas(), QString(60, 'x'));
    EXPECT_EQ(d.EcrNotas()->text().size(), 50);
    QTest::keyClick(d.EcrNotas(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible()); // Enter does not confirm
    EXPECT_FALSE(d.EcrNotas()->hasFocus());
    // Enter on a button moves on as well: it presses nothing.
    auto *confirmar = d.findChild<QPushButton *>("botao0");
    confirmar->setFocus();
    QTest::keyClick(confirmar, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(confirmar->hasFocus());
    // A click is needed to confirm, since Enter only moves the focus.
    confirmar->click();
  });
  d.exec();
  EXPECT_TRUE(d.Resposta);
  EXPECT_EQ(d.Descritivo, QString(50, 'x'));
}

// Three dialogs, one for each way out: cancel, the close box, and confirming with nothing filled
// in.
TEST(NotasAnexo, AnAttachmentEditsNotesAndNameAndCancelChangesNothing) {
  frmArqAnexo d;
  d.UsoVersao = false;
  d.Descritivo = QStringLiteral("Cópia");
  d.NomeAnexo = QStringLiteral("bi.pdf");
  d.Carregar();
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(d.windowTitle(), "Editar Notas");
    EXPECT_FALSE(d.windowIcon().isNull());
    EXPECT_EQ(d.windowIcon().cacheKey(), IconesTeclas::Icone("DOCANEXO").cacheKey());
    EXPECT_TRUE(d.EcrNome()->isVisible());
    EXPECT_EQ(d.EcrNome()->text(), "bi.pdf");
    EXPECT_EQ(aspecto::verifica(&d, "frmArqAnexo"), QStringList());
    // The field is changed before cancelling, so NomeAnexo still being "bi.pdf" afterwards shows
    // that edits are copied back only on confirmation.
    d.EcrNome()->setText("cc.pdf");
    d.findChild<QPushButton *>("botao1")->click();
  });
  d.exec();
  EXPECT_FALSE(d.Resposta);
  EXPECT_EQ(d.NomeAnexo, "bi.pdf");

  // Closed by its close box: no answer either.
  frmArqAnexo fechado;
  fechado.UsoVersao = false;
  fechado.Carregar();
  QTimer::singleShot(0, [&] { fechado.close(); });
  fechado.exec();
  EXPECT_FALSE(fechado.Resposta);

  // Empty fields do not prevent confirming: Resposta is true and both texts are empty, so a caller
  // must look at Resposta and not at the texts.
  frmArqAnexo vazio;
  vazio.UsoVersao = false;
  vazio.Carregar();
  QTimer::singleShot(0, [&] { vazio.findChild<QPushButton *>("botao0")->click(); });
  vazio.exec();
  EXPECT_TRUE(vazio.Resposta);
  EXPECT_TRUE(vazio.Descritivo.isEmpty());
  EXPECT_TRUE(vazio.NomeAnexo.isEmpty());
}

} // namespace
