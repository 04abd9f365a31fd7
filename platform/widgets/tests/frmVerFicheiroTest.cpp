#include "platform/widgets/frmVerFicheiro.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `passo` on the viewer once it is up modally; the viewer must be left by `passo`.
bool mostra(frmVerFicheiro &v, QWidget *dono, const QString &caminho, const QString &titulo,
            const std::function<void(frmVerFicheiro &)> &passo, bool *visto = nullptr) {
  QTimer vigia;
  vigia.setInterval(5);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != &v)
      return;
    vigia.stop();
    if (visto)
      *visto = true;
    passo(v);
  });
  vigia.start();
  return v.VerEdicao(dono, caminho, titulo);
}

class FrmVerFicheiroTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    caminho = pasta.filePath(QStringLiteral("ficheiro.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written as the program writes its files: Windows-1252, CR LF.
    f.write("0001 Jos\xe9 Concei\xe7\xe3o\r\n0002 Ant\xf3nio\r\n");
  }
  QByteArray noDisco() const {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir pasta;
  QString caminho;
  QWidget dono;
};

TEST_F(FrmVerFicheiroTest, ShowsTheFileModallyWithTheCaptionItIsGiven) {
  struct Caso {
    QString titulo, legenda;
  };
  const Caso casos[] = {
      {QString(), QStringLiteral("Editar texto ")},
      {QStringLiteral("Ficheiro:") + QStringLiteral("/tmp/a.txt"), QStringLiteral(" Ficheiro:/tmp/a.txt")},
  };
  for (const Caso &c : casos) {
    frmVerFicheiro v;
    QString legenda, texto;
    bool modal = false, editavel = false;
    int largura = 0;
    bool visto = false;
    ASSERT_TRUE(mostra(
        v, &dono, caminho, c.titulo,
        [&](frmVerFicheiro &w) {
          legenda = w.windowTitle();
          texto = w.Editor->toPlainText();
          modal = w.isModal() || w.windowModality() != Qt::NonModal;
          editavel = !w.Editor->isReadOnly();
          largura = w.width();
          QTest::mouseClick(w.botao0, Qt::LeftButton);
        },
        &visto));
    ASSERT_TRUE(visto) << c.titulo.toStdString();
    EXPECT_EQ(legenda, c.legenda);
    EXPECT_EQ(texto, QStringLiteral("0001 José Conceição\n0002 António\n"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(editavel);
    EXPECT_EQ(largura, 11700 / 15);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.botao0->text(), QStringLiteral("Sair [Esc]"));
  }
}

// Edits can be read back, but the file on disk stays as it was written; Esc leaves the viewer.
TEST_F(FrmVerFicheiroTest, EditsAreReadBackButNeverWrittenAndEscLeaves) {
  const QByteArray antes = noDisco();
  frmVerFicheiro v;
  bool visto = false;
  ASSERT_TRUE(mostra(
      v, &dono, caminho, QStringLiteral("Ficheiro:") + caminho,
      [&](frmVerFicheiro &w) {
        w.Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.Editor, QStringLiteral("0003 Ines"));
        QTest::keyClick(w.Editor, Qt::Key_Escape);
      },
      &visto));
  ASSERT_TRUE(visto);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(v.GetTextoEdidato(), QStringLiteral("0001 José Conceição\n0002 António\n0003 Ines"));
  EXPECT_EQ(noDisco(), antes);
}

// A file that cannot be read fails the call, and nothing is shown: the caller tells the user.
TEST_F(FrmVerFicheiroTest, AFileThatCannotBeReadFailsWithoutShowing) {
  frmVerFicheiro v;
  bool visto = false;
  EXPECT_FALSE(mostra(
      v, &dono, pasta.filePath(QStringLiteral("nao-existe.txt")), QStringLiteral("x"),
      [](frmVerFicheiro &w) { w.reject(); }, &visto));
  EXPECT_FALSE(visto);
  EXPECT_FALSE(v.isVisible());
}

// The text box fills the window less its margins, the border sits just outside it, the button under its right end.
TEST_F(FrmVerFicheiroTest, TheLayoutFollowsTheWindowSize) {
  frmVerFicheiro v;
  bool visto = false;
  QRect editor, borda, botao;
  ASSERT_TRUE(mostra(
      v, &dono, caminho, QString(),
      [&](frmVerFicheiro &w) {
        w.resize(900, 500);
        QApplication::processEvents();
        editor = w.Editor->geometry();
        borda = w.lblTexto->geometry();
        botao = w.botao0->geometry();
        w.reject();
      },
      &visto));
  ASSERT_TRUE(visto);
  EXPECT_EQ(editor.topLeft(), QPoint(8, 8));
  EXPECT_EQ(editor.width(), 900 - 16);
  EXPECT_EQ(editor.height(), 500 - 16 - botao.height());
  EXPECT_EQ(borda, editor.adjusted(-2, -2, 2, 2));
  EXPECT_EQ(botao.right(), editor.right());
  EXPECT_EQ(botao.top(), editor.bottom() + 1 + 4);
}

} // namespace
