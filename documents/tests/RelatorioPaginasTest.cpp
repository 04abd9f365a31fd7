// The report of scanned pages and its preview in the scanning window: one
// page per image, the image filling the paper less its margin with its
// proportions kept, the label of notes or user, date and time over each page
// only when asked for, the zoom list read as the clerk types it, and the page
// field and keys moving the viewer.
#include "core/Sessao.h"
#include "documents/ar06Twain.h"
#include "documents/frmArqTwain.h"
#include "documents/tests/SaneTeste.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class RelatorioPaginas : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
  // A page image of w x h pixels, all of one colour.
  QString imagem(const QString &nome, int w, int h, Qt::GlobalColor cor) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(cor);
    const QString f = tmp.filePath(nome);
    EXPECT_TRUE(i.save(f));
    return f;
  }
  static bool escuro(const QImage &img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }
  static bool temEscuro(const QImage &img, const QRect &r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (escuro(img, x, y))
          return true;
    return false;
  }
  QTemporaryDir tmp;
};

TEST_F(RelatorioPaginas, TheZoomListReadsTheDigitsOfItsFirstThreeCharactersWithinItsLimits) {
  struct Caso {
    const char *texto;
    int zoom;
  };
  for (const Caso &c : {Caso{"150%", 150}, Caso{"150 %", 150}, Caso{"5", 10}, Caso{"1000", 100}, Caso{"9,9", 99},
                        Caso{"abc", 10}, Caso{"", 10}, Caso{"800 %", 800}, Caso{"10 %", 10}, Caso{"x75", 75},
                        Caso{"Pág.Inteira", frmArqTwain::ZoomInteira}, Caso{"Larg.Página", frmArqTwain::ZoomLargura}}) {
    EXPECT_EQ(frmArqTwain::LeZoom(QString::fromUtf8(c.texto)), c.zoom) << c.texto;
  }
}

TEST_F(RelatorioPaginas, ThePagesComeOutOnePerImageWithTheLabelOnlyWhenAskedFor) {
  const QDateTime quando(QDate(2026, 3, 9), QTime(14, 5, 7));
  // The date and time in the workstation's forms, not the program's own date form.
  const QLocale l = QLocale::system();
  const QString carimbo = QStringLiteral("ANA ") + l.toString(quando.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                          l.toString(quando.time(), QLocale::LongFormat);
  EXPECT_EQ(ar06Twain::TextoInfo(true, true, QStringLiteral("BI"), QStringLiteral("ANA"), quando),
            QStringLiteral("BI / ") + carimbo);
  EXPECT_EQ(ar06Twain::TextoInfo(false, true, QStringLiteral("BI"), QStringLiteral("ANA"), quando),
            QStringLiteral("BI"));
  EXPECT_EQ(ar06Twain::TextoInfo(false, false, QStringLiteral("BI"), QStringLiteral("ANA"), quando), carimbo);

  // A tall black page (1 by 2) and two white ones.
  ar06Twain r;
  r.setPaginas({imagem(QStringLiteral("a.png"), 100, 200, Qt::black),
                imagem(QStringLiteral("b.png"), 50, 50, Qt::white),
                imagem(QStringLiteral("c.png"), 50, 50, Qt::white)});
  EXPECT_EQ(r.Indice(), (QStringList{QStringLiteral("Pag.1"), QStringLiteral("Pag.2"), QStringLiteral("Pag.3")}));
  // At a tenth of a pixel a twip: the paper is 1 191 x 1 684.
  const double escala = 0.1;
  const QImage p1 = r.Imagem(0, escala);
  ASSERT_EQ(p1.size(), QSize(1191, 1684));
  // The frame is the paper less 100 twips at 15 from the corner; the tall image
  // takes its whole height and half as much width.
  const int altura = qRound((16838 - 100) * escala), largura = altura / 2;
  EXPECT_FALSE(escuro(p1, 0, 0)) << "15 twips of margin";
  EXPECT_TRUE(escuro(p1, 3, 3));
  EXPECT_TRUE(escuro(p1, largura - 2, altura - 2));
  EXPECT_FALSE(escuro(p1, largura + 4, altura / 2)) << "the proportions are kept";
  EXPECT_FALSE(escuro(p1, 20, altura + 6));
  // The label's place (570, 285 twips; 7 500 by 270) on a white page.
  const QRect lugar(57, 28, 750, 27);
  EXPECT_FALSE(temEscuro(r.Imagem(1, escala), lugar));
  r.setInfo(false, QStringLiteral("Bilhete de identidade"));
  EXPECT_FALSE(temEscuro(r.Imagem(1, escala), lugar)) << "a hidden label does not print";
  r.setInfo(true, QStringLiteral("Bilhete de identidade"));
  EXPECT_TRUE(temEscuro(r.Imagem(1, escala), lugar));
  EXPECT_TRUE(temEscuro(r.Imagem(2, escala), lugar)) << "on every page";
  EXPECT_FALSE(temEscuro(r.Imagem(2, escala), QRect(57, 70, 750, 400)));

  const QString pdf = tmp.filePath(QStringLiteral("PDF_1.PDF"));
  QString erro;
  ASSERT_TRUE(r.ExportaPdf(pdf, erro)) << erro.toStdString();
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  EXPECT_EQ(doc.pageCount(), 3);
  EXPECT_NEAR(doc.pagePointSize(0).width(), 595.3, 1.0);
  EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), ar06Twain::Titulo());
  doc.close();

  // A page whose image is gone: no PDF is left.
  QFile::remove(tmp.filePath(QStringLiteral("b.png")));
  EXPECT_FALSE(r.ExportaPdf(pdf, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("página 2"))) << erro.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(ar06Twain().ExportaPdf(pdf, erro));
  EXPECT_EQ(erro, QStringLiteral("Não tem ficheiro para exportar..."));
}

// The preview as the clerk works it, on pages from SANE's test backend.
TEST_F(RelatorioPaginas, TheScanningWindowPreviewsItsPagesAndMovesZoomsAndDeletesThere) {
  QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
  saneteste::backends("test\n");
  ScriptedDialogs dialogos;
  RelogioFixo relogio(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)));
  Sessao &s = Sessao::atual();
  const Relogio *antes = s.relogio;
  const QString utilizador = s.CodUtilizador;
  s.relogio = &relogio;
  s.CodUtilizador = QStringLiteral("ANA");
  // The printer in use takes Letter paper: the pages are drawn on it.
  const std::function<QSizeF()> papelAntes = frmArqTwain::PapelImpressora();
  frmArqTwain::PapelImpressora() = [] { return QSizeF(12240, 15840); };
  QString pdf;
  {
    frmArqTwain w(tmp.path());
    w.Carregar();
    w.show();
    auto *numPag = w.findChild<QLineEdit *>(QStringLiteral("NumPag"));
    auto *maxPag = w.findChild<QLineEdit *>(QStringLiteral("MaxPag"));
    auto *zoom = w.findChild<QComboBox *>(QStringLiteral("ListZoom"));
    auto *barra = w.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(numPag && maxPag && zoom && barra);
    // The page toolbar's buttons in their order, the zoom list and the page fields in their places.
    QStringList chaves;
    for (QAction *a : barra->actions())
      chaves << (a->objectName().isEmpty() ? QStringLiteral("[]") : a->objectName());
    EXPECT_EQ(chaves, (QStringList{"ZOOM-", "ZOOM+", "[]", "ELIMINAR", "FIRSTPAGE", "PREVIEWPAGE", "[]", "[]", "[]",
                                   "NEXTPAGE", "LASTPAGE"}));
    auto tecla = [&](const char *k) { barra->findChild<QAction *>(QString::fromLatin1(k))->trigger(); };
    EXPECT_EQ(maxPag->text(), QString()) << "an empty viewer";
    for (int i = 0; i < 3; ++i)
      w.findChild<QPushButton *>(QStringLiteral("cmdSelectSource"))->click();
    EXPECT_EQ(maxPag->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Relatorio().Papel(), QSizeF(12240, 15840));
    EXPECT_EQ(w.Relatorio().Indice().last(), QStringLiteral("Pag.3"));
    EXPECT_EQ(w.Zoom(), frmArqTwain::ZoomLargura) << "the report opens at page width";
    EXPECT_EQ(numPag->text(), QStringLiteral("1")) << "the rebuilt report opens on its first page";
    auto *vista = w.findChild<QWidget *>(QStringLiteral("arv"));
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(w.focusWidget(), vista) << "the loaded report takes the focus from the scan button";
    EXPECT_EQ(aspecto::verifica(&w, "frmArqTwain"), QStringList());

    tecla("FIRSTPAGE");
    EXPECT_EQ(w.PaginaActual(), 0);
    tecla("PREVIEWPAGE");
    EXPECT_EQ(numPag->text(), QStringLiteral("1"));
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(numPag->text(), QStringLiteral("2"));
    // The page change's own number, the viewer's index of the page.
    auto *label2 = w.findChild<QLabel *>(QStringLiteral("Label2"));
    ASSERT_NE(label2, nullptr);
    EXPECT_EQ(label2->text(), QStringLiteral("1"));
    tecla("LASTPAGE");
    tecla("NEXTPAGE");
    EXPECT_EQ(numPag->text(), QStringLiteral("3"));
    // A page the report does not have: page 1.
    numPag->setText(QStringLiteral("7"));
    emit numPag->editingFinished();
    EXPECT_EQ(numPag->text(), QStringLiteral("1"));
    EXPECT_EQ(w.PaginaActual(), 0);

    zoom->setEditText(QStringLiteral("150%"));
    emit zoom->lineEdit()->editingFinished();
    EXPECT_EQ(w.Zoom(), 150);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("150 %"));
    tecla("ZOOM+");
    EXPECT_EQ(w.Zoom(), 160);
    QTest::keyClick(&w, Qt::Key_F8);
    EXPECT_EQ(w.Zoom(), frmArqTwain::ZoomInteira);
    QTest::keyClick(&w, Qt::Key_F11);
    EXPECT_EQ(w.Zoom(), 200);
    for (int i = 0; i < 25; ++i)
      tecla("ZOOM-");
    EXPECT_EQ(w.Zoom(), 10);

    // The page in the page field is the one deleted; the report is rebuilt.
    numPag->setText(QStringLiteral("2"));
    emit numPag->editingFinished();
    numPag->setFocus();
    dialogos.answer(true, QStringLiteral("Confirma a eliminação da página 2"));
    tecla("ELIMINAR");
    EXPECT_EQ(maxPag->text(), QStringLiteral("2"));
    EXPECT_EQ(w.focusWidget(), vista) << "and again once rebuilt after a deletion";
    EXPECT_EQ(w.Relatorio().Indice(), (QStringList{QStringLiteral("Pag.1"), QStringLiteral("Pag.2")}));

    // The label takes the ticks and notes at "Actualizar", and the PDF is what the viewer shows.
    w.findChild<QCheckBox *>(QStringLiteral("ChkInfo"))->setChecked(true);
    w.findChild<QCheckBox *>(QStringLiteral("chkUser"))->setChecked(true);
    w.findChild<QLineEdit *>(QStringLiteral("EcrNotas"))->setText(QStringLiteral("Contrato"));
    EXPECT_FALSE(w.Relatorio().InfoVisivel());
    w.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(w.Relatorio().InfoVisivel());
    EXPECT_EQ(w.Relatorio().Info(),
              ar06Twain::TextoInfo(true, true, QStringLiteral("Contrato"), QStringLiteral("ANA"), relogio.agora()));
    w.findChild<QToolBar *>(QStringLiteral("TBar"))->findChild<QAction *>(QStringLiteral("EXECUTA"))->trigger();
    EXPECT_TRUE(w.Resposta);
    pdf = w.FicheiroPDF;
  }
  s.relogio = antes;
  s.CodUtilizador = utilizador;
  frmArqTwain::PapelImpressora() = papelAntes;
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_NEAR(doc.pagePointSize(0).width(), 612, 1);
  EXPECT_NEAR(doc.pagePointSize(0).height(), 792, 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
