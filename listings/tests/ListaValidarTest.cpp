// The listing properties dialog driven as a user would: what it shows of the
// record and the container, what "OK" writes back, and that "Fechar" and a
// file that is no picture change nothing.
#include "listings/cls2004ListaProp.h"
#include "listings/frm2004ListaValidar.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Encoding the same colour gives the same bytes each time, so a test can compare a stored picture
// with a fresh call. QPixmap needs a running QGuiApplication.
QByteArray figura(QColor cor) {
  QPixmap p(20, 20);
  p.fill(cor);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  p.save(&buf, "PNG");
  return b;
}

// The lookup needs both the object name and the widget type to match. A miss is reported under the
// widget's name, and the null pointer still goes back to the caller.
template <class T> T *w(QWidget &d, const char *nome) {
  T *x = d.findChild<T *>(QString::fromLatin1(nome));
  EXPECT_NE(x, nullptr) << nome;
  return x;
}

// The dialog is given plain pointers to both members, so each test declares its Caso before the
// dialog and it is destroyed after it. No IMAGEM style is added and the image flag is not set
// here, which lets the tests see the dialog bring them in.
struct Caso {
  cls2004ListaProp prop;
  DefinitionContainer grelha;
  Caso() {
    prop.setTitulo(QStringLiteral("Vendas do mês"));
    prop.setAutorCopyright(QStringLiteral("(c) Padaria"));
    prop.setAutorNome(QStringLiteral("Ana"));
    prop.setObservacoes(QStringLiteral("Linha 1\nLinha 2"));
    prop.setAutoVer(1);
    prop.setTemIcon(true);
    prop.setTemLogotipo(true);
    prop.setVerListagem(5);
    grelha.addStyle(QStringLiteral("ICON")).picture = figura(Qt::red);
    grelha.addStyle(QStringLiteral("LOGO")).picture = figura(Qt::blue);
    grelha.addEntry(QStringLiteral("E1")).texts.insert(QStringLiteral("Dimensoes"), QStringLiteral("x"));
  }
};

TEST(ListaValidar, ShowsTheRecordAndOkWritesTextsFlagsVersionAndPictures) {
  Caso c;
  frm2004ListaValidar d;
  // Both pointers go in before show(), because the checks right after it expect the widgets to be
  // filled already.
  d.m_Lista = &c.prop;
  d.m_Grid = &c.grelha;
  d.show();
  EXPECT_EQ(w<QLineEdit>(d, "EcrTxt_0")->text(), QStringLiteral("(c) Padaria"));
  EXPECT_EQ(w<QPlainTextEdit>(d, "EcrTxt_2")->toPlainText(), QStringLiteral("Linha 1\nLinha 2"));
  EXPECT_TRUE(w<QCheckBox>(d, "ChkAutoVer")->isChecked());
  EXPECT_FALSE(w<QCheckBox>(d, "ChkAutoVerDisable")->isChecked());
  EXPECT_TRUE(w<QCheckBox>(d, "chkIcon")->isChecked());
  EXPECT_FALSE(w<QCheckBox>(d, "chkImg")->isChecked());
  EXPECT_EQ(w<QComboBox>(d, "ListVersao")->currentText(), QStringLiteral(">= 2004"));

  w<QLineEdit>(d, "EcrTxt_1")->setText(QStringLiteral("Rui"));
  // A click toggles the box: this one goes from clear to ticked, so AutoVerDisable is expected as
  // 1 after OK.
  QTest::mouseClick(w<QCheckBox>(d, "ChkAutoVerDisable"), Qt::LeftButton);
  QTest::mouseClick(w<QCheckBox>(d, "chkIcon"), Qt::LeftButton); // the icon cleared: no picture stored
  d.EscolheGaleria(frm2004ListaValidar::Imagem, 2);
  EXPECT_TRUE(w<QCheckBox>(d, "chkImg")->isChecked());
  QTest::mouseClick(w<QPushButton>(d, "btOk"), Qt::LeftButton);

  ASSERT_TRUE(d.bOk);
  EXPECT_EQ(c.prop.AutorNome(), QStringLiteral("Rui"));
  EXPECT_EQ(c.prop.AutoVer(), 1);
  EXPECT_EQ(c.prop.AutoVerDisable(), 1);
  EXPECT_FALSE(c.prop.TemIcon());
  EXPECT_TRUE(c.prop.TemImagem());
  EXPECT_TRUE(c.prop.TemLogotipo());
  // The version is not kept as it was: 5 was shown as ">= 2004", and that choice is written back
  // as 4.
  EXPECT_EQ(c.prop.VerListagem(), 4);
  // Clearing the icon empties its picture but leaves the ICON style in the container.
  ASSERT_NE(c.grelha.style(QStringLiteral("ICON")), nullptr);
  EXPECT_TRUE(c.grelha.style(QStringLiteral("ICON"))->picture.isEmpty());
  // The gallery picture's bytes are not known here, so it is enough that they decode to an image.
  EXPECT_FALSE(QPixmap::fromImage(QImage::fromData(c.grelha.style(QStringLiteral("IMAGEM"))->picture)).isNull());
  EXPECT_EQ(c.grelha.style(QStringLiteral("LOGO"))->picture, figura(Qt::blue));
  EXPECT_NE(c.grelha.entry(QStringLiteral("E1")), nullptr); // the design is not the dialog's
}

TEST(ListaValidar, AnOldVersionIsWrittenBackAsThreeAndAClearedGalleryImageStoresNone) {
  Caso c;
  c.prop.setVerListagem(2);
  frm2004ListaValidar d;
  d.m_Lista = &c.prop;
  d.m_Grid = &c.grelha;
  d.show();
  EXPECT_EQ(w<QComboBox>(d, "ListVersao")->currentText(), QStringLiteral("<= 2003"));
  // Choosing from the gallery ticks chkImg, so the click that follows clears it. Without the
  // choice first, the same click would tick the box.
  d.EscolheGaleria(frm2004ListaValidar::Imagem, 0);
  QTest::mouseClick(w<QCheckBox>(d, "chkImg"), Qt::LeftButton);
  QTest::mouseClick(w<QPushButton>(d, "btOk"), Qt::LeftButton);
  EXPECT_EQ(c.prop.VerListagem(), 3);
  EXPECT_FALSE(c.prop.TemImagem());
  EXPECT_TRUE(c.grelha.style(QStringLiteral("IMAGEM"))->picture.isEmpty());
}

TEST(ListaValidar, CloseAndAFileThatIsNoPictureLeaveRecordAndContainerAsTheyWere) {
  Caso c;
  // These are copies by value, taken before the dialog can reach the originals through its
  // pointers.
  const cls2004ListaProp antes = c.prop;
  const DefinitionContainer grelhaAntes = c.grelha;
  QTemporaryDir pasta;
  const QString falso = pasta.filePath(QStringLiteral("logo.gif"));
  {
    // The inner block closes the file, so its text is flushed to disk before the dialog reads it.
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é uma imagem");
  }
  ScriptedDialogs dialogos;
  // The answer is queued before the load that raises the error; pending() at 0 in the end shows
  // that the message did appear.
  dialogos.answerError(false, QStringLiteral("Ficheiro ou Tipo Inválido "));
  frm2004ListaValidar d;
  d.m_Lista = &c.prop;
  d.m_Grid = &c.grelha;
  d.show();
  EXPECT_FALSE(d.CarregaFicheiro(frm2004ListaValidar::Imagem, falso));
  EXPECT_FALSE(w<QCheckBox>(d, "chkImg")->isChecked());
  // This edit and the icon click give "Fechar" something to discard; without them the comparisons
  // below would prove little.
  w<QLineEdit>(d, "EcrTxt_0")->setText(QStringLiteral("outro"));
  QTest::mouseClick(w<QCheckBox>(d, "chkIcon"), Qt::LeftButton);
  QTest::mouseClick(w<QPushButton>(d, "btFechar"), Qt::LeftButton);
  EXPECT_FALSE(d.bOk);
  EXPECT_EQ(c.prop.Registo(), antes.Registo());
  EXPECT_EQ(c.prop.AutorCopyright(), antes.AutorCopyright());
  EXPECT_EQ(c.grelha, grelhaAntes);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
