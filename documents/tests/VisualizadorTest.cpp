// A filed PDF shown in the document viewer, driven through its toolbar keys
// as the user does, on both engines; the viewer comes back where the user
// left it.
#include "core/ClsPlicTabelas.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/VistaPagina.h"
#include "documents/clsPlicGere.h"
#include "documents/frmVerDocPDF.h"
#include "mail/Cls07Email.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/StandardDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {

// Files a three-page PDF through clsPlicGere, so that the test starts from a document id in the
// database and not from a path.
class Visualizador : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    ASSERT_TRUE(tmp.isValid());
    pdf = tmp.filePath("tres.pdf");
    {
      // The block ends the painter and then the writer before Inserir below reads the file; the
      // PDF is complete only then.
      QPdfWriter w(pdf);
      QPainter p(&w);
      for (int i = 0; i < 3; ++i) {
        // A new writer already stands on its first page: newPage() before the first text would
        // give four pages instead of three.
        if (i)
          w.newPage();
        p.drawText(100, 100, QStringLiteral("Página %1").arg(i + 1));
      }
    }
    clsPlicGere g;
    g.setAdoCn(conn.get());
    g.Inicializa(dbName, dbName, 1, 0, 1, 1, tmp.path());
    ASSERT_TRUE(g.Inserir(7, 0, "Contrato", pdf, "PDF", true)) << g.Mensagem().toStdString();
    id = g.IdDocumento();
    VisualizadorPdf::Instala();
  }
  // The caller of MostraAnexoPDF gets no pointer to the viewer, so it is looked up among the
  // top-level windows. Hidden ones are passed over, and null means that no viewer is on screen.
  static frmVerDocPDF *janela() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *v = qobject_cast<frmVerDocPDF *>(w); v && v->isVisible())
        return v;
    return nullptr;
  }
  // Presses a toolbar key by its action's object name. trigger() does nothing on a disabled
  // action, so the checks after it would notice; the pending events are then worked off so that
  // page, zoom and boxes have settled.
  static void carrega(frmVerDocPDF *v, const QString &chave) {
    QAction *a = v->findChild<QAction *>(chave);
    ASSERT_TRUE(a) << chave.toStdString();
    a->trigger();
    QApplication::processEvents();
  }
  QTemporaryDir tmp;
  QString pdf;
  qint32 id = 0;
};

// A showing blocks until the viewer closes, so the steps are queued in a zero timer beforehand and
// end with EXIT, without which MostraAnexoPDF would not return.
TEST_P(Visualizador, TheFiledPdfIsShownPagedZoomedAndComesBackWhereItWasLeft) {
  ClsPlicEditSys s;
  ClsPlicTabelas t;
  s.setTPlic(&t);
  s.setBDDocumentos(dbName);
  s.setDirTmp(tmp.path());
  // The main window the viewer is shown over.
  QWidget principal;
  principal.setGeometry(100, 80, 1000, 900);
  principal.show();
  StandardDialogs::setMainWindow(&principal);
  // Takes back the static pointer on every way out, including a failed ASSERT. It is declared
  // after principal and so destroyed before it, which keeps the pointer from outliving the window.
  struct Limpa {
    ~Limpa() { StandardDialogs::setMainWindow(nullptr); }
  } limpa;
  bool visto = false;
  QTimer::singleShot(0, [&] {
    frmVerDocPDF *v = janela();
    ASSERT_TRUE(v);
    visto = true;
    EXPECT_EQ(v->windowTitle(), "Contrato de Ana");
    EXPECT_EQ(v->Paginas(), 3);
    // First shown: owned by the main window and centred over it.
    EXPECT_EQ(v->parentWidget(), &principal);
    // pos() of a window counts its frame, hence frameGeometry() here. With a main window 1000 wide
    // at 100 and a viewer 600 wide, the left edge is 100 + 400 / 2 = 300.
    const QRect g = principal.frameGeometry();
    EXPECT_EQ(v->pos(), QPoint(g.left() + (g.width() - v->width()) / 2, g.top() + (g.height() - v->height()) / 2));
    // At page width the zoom box shows the fitted zoom, and Z+ zooms in from it.
    const int ajustado = v->findChild<QLineEdit *>("txtZoom")->text().chopped(1).toInt();
    EXPECT_NE(ajustado, 100) << "the page is not shown at its own size";
    carrega(v, "Z+");
    // The box shows whole percent with the rest cut off, so up to 0.01 is missing before the
    // factor 1.25, or 0.0125 after it; 0.02 leaves room for that.
    EXPECT_NEAR(v->Zoom(), ajustado / 100.0 * 1.25, 0.02);
    carrega(v, "DOWN");
    EXPECT_EQ(v->PaginaActual(), 1);
    carrega(v, "BOTTOM");
    EXPECT_EQ(v->PaginaActual(), 2);
    carrega(v, "DOWN");
    EXPECT_EQ(v->PaginaActual(), 2);
    carrega(v, "TOP");
    EXPECT_EQ(v->PaginaActual(), 0);
    carrega(v, "Z100");
    EXPECT_DOUBLE_EQ(v->Zoom(), 1.0);
    EXPECT_EQ(v->findChild<QLineEdit *>("txtZoom")->text(), "100%");
    carrega(v, "Z+");
    EXPECT_DOUBLE_EQ(v->Zoom(), 1.25);
    EXPECT_EQ(v->findChild<QLineEdit *>("txtZoom")->text(), "125%");
    carrega(v, "DOWN");
    EXPECT_EQ(v->findChild<QLineEdit *>("TxtPages")->text(), "2/3");
    EXPECT_EQ(frmVerDocPDF::TextoZoom(0.335), "33%");
    EXPECT_EQ(v->findChild<QAction *>("PRINT")->toolTip(), "Imprimir documento");
    EXPECT_EQ(aspecto::verifica(v, "frmVerDocPDF"), QStringList());
    // A place and size that centring would not give, so the second showing can only match by
    // remembering them. The events are processed before EXIT so that the viewer has taken the new
    // geometry.
    v->setGeometry(40, 50, 600, 700);
    QApplication::processEvents();
    carrega(v, "EXIT");
  });
  ASSERT_TRUE(s.MostraAnexoPDF(*conn, id, dbName, "Contrato de Ana")) << s.Mensagem().toStdString();
  EXPECT_TRUE(visto);
  QRect segunda;
  QTimer::singleShot(0, [&] {
    frmVerDocPDF *v = janela();
    ASSERT_TRUE(v);
    segunda = v->geometry();
    carrega(v, "EXIT");
  });
  ASSERT_TRUE(s.MostraAnexoPDF(*conn, id, dbName, "Contrato de Ana"));
  EXPECT_EQ(segunda.size(), QSize(600, 700));
  EXPECT_EQ(segunda.topLeft(), QPoint(40, 50));
  EXPECT_FALSE(s.MostraAnexoPDF(*conn, id + 100, dbName, "x"));
  EXPECT_EQ(s.Mensagem(), "Documento/Anexo não encontrado");
}

TEST(VisualizadorPdf, ThePlainViewerFitsTheScreenInPortuguese) {
  frmVerDocPDF v(nullptr, false);
  // A file that cannot be loaded leaves a usable window with zero pages, and paging must cope with
  // that.
  v.MyFile = QStringLiteral("nao_existe.pdf");
  v.Carregar();
  v.show();
  QApplication::processEvents();
  EXPECT_EQ(v.windowTitle(), "Visualizar PDF");
  EXPECT_EQ(v.Paginas(), 0);
  v.Tecla("DOWN"); // nothing to page through
  EXPECT_EQ(aspecto::verifica(&v, "frmVerPDF"), QStringList());
  EXPECT_TRUE(v.findChild<QAction *>("PRINT")->toolTip().isEmpty() ||
              v.findChild<QAction *>("PRINT")->toolTip() == v.findChild<QAction *>("PRINT")->text());

  // PRINT: straight to the print queue, or first through the printer set-up
  // with PDFPrintSetup (nothing printed when the clerk leaves it).
  const auto configuraAntes = frmVerDocPDF::ConfiguraImpressora();
  // Both hooks are static and returned by reference. The replacements hold references to this
  // test's locals, so the old ones are put back before the ASSERT further down can leave the test
  // early.
  const auto filaAntes = frmVerDocPDF::FilaImpressao();
  int configuracoes = 0;
  bool aceita = true;
  QList<QStringList> impressos;
  frmVerDocPDF::ConfiguraImpressora() = [&](QStringList &opcoes) {
    ++configuracoes;
    opcoes << QStringLiteral("-d") << QStringLiteral("RH");
    return aceita;
  };
  frmVerDocPDF::FilaImpressao() = [&](const QStringList &argumentos) {
    impressos << argumentos;
    return true;
  };
  // Three presses: the first skips the set-up and prints; the second goes through it and prints
  // with its options; the third is refused in it and prints nothing. That makes two set-ups and
  // two prints.
  v.findChild<QAction *>("PRINT")->trigger();
  v.PDFPrintSetup = true;
  v.findChild<QAction *>("PRINT")->trigger();
  aceita = false;
  v.findChild<QAction *>("PRINT")->trigger();
  frmVerDocPDF::ConfiguraImpressora() = configuraAntes;
  frmVerDocPDF::FilaImpressao() = filaAntes;
  EXPECT_EQ(configuracoes, 2);
  ASSERT_EQ(impressos.size(), 2);
  EXPECT_EQ(impressos[0], (QStringList{"--", v.MyFile}));
  EXPECT_EQ(impressos[1], (QStringList{"-d", "RH", "--", v.MyFile}));
}

// The document viewer's e-mail panel, its signature mark and its turn of the
// page by 90 degrees, offscreen: the file goes to the mail client (a stand-in
// that records its arguments) or, where direct sending is allowed, through
// the program's sender to an SMTP stand-in.
class VisualizadorEmail : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    pdf = tmp.filePath("duas.pdf");
    {
      // Two A4 pages, the first with a black square in its top left corner.
      QPdfWriter w(pdf);
      // Size and margins are set before the painter starts, and the margins are zero so that the
      // square reaches the very corner sampled after the turn.
      w.setPageSize(QPageSize(QPageSize::A4));
      w.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter p(&w);
      p.fillRect(QRect(0, 0, w.width() / 4, w.height() / 8), Qt::black);
      w.newPage();
      p.drawText(100, 100, QStringLiteral("Página 2"));
    }
    antigo = Cls07Email::Programa();
    const QString prog = tmp.filePath(QStringLiteral("xdg-email"));
    QFile f(prog);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes its arguments one to a line into args.txt, replacing the last run's. arg() fills just
    // the %1; the %s is left for printf.
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n")
                .arg(tmp.filePath(QStringLiteral("args.txt")))
                .toUtf8());
    // Closed before use: the text must be on disk, and Linux refuses to run a program still open
    // for writing. New files have no execute bit, hence the permissions.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Cls07Email::Programa() = prog;
  }
  // Both settings are program-wide, and the account function of the direct-send test points at a
  // server that ends with that test.
  void TearDown() override {
    Cls07Email::Programa() = antigo;
    CV2004RotinasBase::definirContaEmail(nullptr);
  }
  void abre(frmVerDocPDF &v) {
    v.MyFile = pdf;
    v.EmailOFF = false;
    v.MsgTO = QStringLiteral("ana@exemplo.pt");
    v.MsgBCC = QStringLiteral("arquivo@exemplo.pt");
    v.Carregar();
    v.show();
    QApplication::processEvents();
  }
  // The list is also empty when no client has run yet. Empty arguments are dropped, and one with
  // line breaks would show up as several.
  QStringList recebidos() {
    QFile f(tmp.filePath(QStringLiteral("args.txt")));
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QTemporaryDir tmp;
  QString pdf, antigo;
  ScriptedDialogs dialogos;
};

TEST_F(VisualizadorEmail, ThePanelHandsTheFileToTheMailClientAndThePageTurnsByQuarters) {
  // The program's image list, as the main window fills it.
  auto &lista = CV2004RotinasBase::ListaImgGlobal();
  // The list is shared by the program. Putting it back right after construction works because the
  // viewer has taken its icons by then, as the checks below confirm.
  const auto listaAntes = lista;
  for (const QString &k : IconesTeclas::Chaves())
    lista.insert(k, IconesTeclas::Icone(k));
  frmVerDocPDF v(nullptr, true);
  lista = listaAntes;
  // Every key of both toolbars shows its picture from the image list.
  int teclas = 0;
  for (const char *barra : {"TBar1", "TBar2"})
    for (const QAction *a : v.findChild<QToolBar *>(barra)->actions()) {
      if (a->isSeparator() || qobject_cast<const QWidgetAction *>(a))
        continue;
      ++teclas;
      EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
      EXPECT_EQ(a->icon().cacheKey(), IconesTeclas::Icone(a->objectName()).cacheKey()) << a->objectName().toStdString();
    }
  // Guards the loop: with empty toolbars the checks in it would pass without running.
  EXPECT_EQ(teclas, 21);
  v.Signed = true;
  abre(v);
  EXPECT_EQ(v.windowTitle(), pdf);
  EXPECT_TRUE(v.PainelEmailVisivel());
  EXPECT_TRUE(v.findChild<QWidget *>("frSign")->isVisible());
  // The signature mark is its fixed picture.
  const auto *assinatura = v.findChild<QLabel *>("imgSign");
  ASSERT_NE(assinatura, nullptr);
  EXPECT_TRUE(assinatura->text().isEmpty());
  EXPECT_EQ(assinatura->pixmap().toImage(), frmVerDocPDF::ImagemAssinatura().toImage());
  // Two null pictures would compare equal, so the mark must also not be null.
  EXPECT_FALSE(assinatura->pixmap().isNull());
  EXPECT_EQ(v.findChild<QLineEdit *>("txtrMail_3")->text(), QStringLiteral("Enviar documento"));
  EXPECT_FALSE(v.findChild<QPushButton *>("btSendMail_0")->isEnabled()) << "no direct sending configured";
  EXPECT_EQ(aspecto::verifica(&v, "frmVerDocPDF (email)"), QStringList());
  v.Tecla("EMAIL");
  EXPECT_FALSE(v.PainelEmailVisivel());
  v.Tecla("EMAIL");
  EXPECT_TRUE(v.PainelEmailVisivel());

  // Page Down and Page Up: the bottom and the top of the page shown, on the same page.
  auto *vista = v.findChild<QAbstractScrollArea *>("GdViewer1");
  vista->setFocus();
  QTest::keyClick(vista, Qt::Key_PageDown);
  // Proves that the page overflows the view; with a maximum of 0 the next check would hold without
  // any scrolling.
  EXPECT_GT(vista->verticalScrollBar()->value(), 0);
  EXPECT_EQ(vista->verticalScrollBar()->value(), vista->verticalScrollBar()->maximum());
  EXPECT_EQ(v.PaginaActual(), 0);
  QTest::keyClick(vista, Qt::Key_Up);
  EXPECT_EQ(vista->verticalScrollBar()->value(), vista->verticalScrollBar()->maximum() - 20);
  QTest::keyClick(vista, Qt::Key_PageUp);
  EXPECT_EQ(vista->verticalScrollBar()->value(), 0);
  EXPECT_EQ(v.PaginaActual(), 0);
  // The same keys move the page while a box of the mail panel has the focus.
  for (const char *caixa : {"txtrMail_0", "MsgEmail"}) {
    auto *w = v.findChild<QWidget *>(caixa);
    w->setFocus();
    // The key goes to the box, yet the page view must move. Each round begins and ends at scroll
    // value 0, so it does not lean on the one before.
    QTest::keyClick(w, Qt::Key_PageDown);
    EXPECT_EQ(vista->verticalScrollBar()->value(), vista->verticalScrollBar()->maximum()) << caixa;
    QTest::keyClick(w, Qt::Key_Up);
    EXPECT_EQ(vista->verticalScrollBar()->value(), vista->verticalScrollBar()->maximum() - 20) << caixa;
    QTest::keyClick(w, Qt::Key_PageUp);
    EXPECT_EQ(vista->verticalScrollBar()->value(), 0) << caixa;
  }

  // A quarter turn: the portrait page lies on its side, its top left corner now top right.
  v.Tecla("RODAR");
  EXPECT_EQ(v.Rotacao(), 90);
  auto *rodada = static_cast<VistaPagina *>(v.findChild<QAbstractScrollArea *>("GdViewerRodado"));
  ASSERT_TRUE(rodada);
  const QImage img = rodada->Imagem();
  ASSERT_FALSE(img.isNull());
  EXPECT_GT(img.width(), img.height());
  // Turned clockwise, a page of height H sends its point (x, y) to (H - 1 - y, x): the pixel
  // looked at comes from page point (5, 4), inside the square. The left corner was the white
  // bottom left. The grey limits allow for smoothing.
  EXPECT_LT(qGray(img.pixel(img.width() - 5, 5)), 64);
  EXPECT_GT(qGray(img.pixel(5, 5)), 192);
  v.Tecla("DOWN");
  EXPECT_EQ(v.PaginaActual(), 1);
  v.Tecla("Z100");
  EXPECT_DOUBLE_EQ(v.Zoom(), 1.0);
  // 90 plus three times 90 is 360, which must read as 0 and bring back the first view.
  for (int i = 0; i < 3; ++i)
    v.Tecla("RODAR");
  EXPECT_EQ(v.Rotacao(), 0);
  QApplication::processEvents();
  EXPECT_EQ(v.PaginaActual(), 1) << "back on the PDF view at the same page";

  v.findChild<QLineEdit *>("txtrMail_1")->setText(QStringLiteral("rui@exemplo.pt"));
  QTest::mouseClick(v.findChild<QPushButton *>("btSendMail_1"), Qt::LeftButton);
  const QStringList a = recebidos();
  EXPECT_TRUE(a.contains(QStringLiteral("ana@exemplo.pt")) && a.contains(QStringLiteral("rui@exemplo.pt")) &&
              a.contains(QStringLiteral("arquivo@exemplo.pt")))
      << a.join(u' ').toStdString();
  // Takes the argument after the option. Were the option missing, -1 + 1 would pick the first
  // argument, and value() gives an empty text past the end instead of failing.
  EXPECT_EQ(a.value(a.indexOf(QStringLiteral("--attach")) + 1), pdf);
  EXPECT_EQ(a.value(a.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Enviar documento"));
  EXPECT_FALSE(v.isVisible()) << "the client route closes the viewer";
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_F(VisualizadorEmail, TheDirectSendGoesThroughTheSenderAndAFailureKeepsTheViewerOpen) {
  SmtpStandInOptions o;
  o.rejectRecipients << QStringLiteral("<recusado@exemplo.pt>");
  SmtpStandIn servidor(o);
  const quint16 porta = servidor.port();
  CV2004RotinasBase::definirContaEmail([porta] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(porta);
    c.EmailNome = c.EmailLogin = QStringLiteral("conta@exemplo.pt");
    c.EmailSenha = QStringLiteral("s3gredo");
    return c;
  });
  {
    // No: nothing goes, the panel stays.
    frmVerDocPDF v(nullptr, true);
    v.EmailDirectSMTP = true;
    abre(v);
    dialogos.answer(false, QStringLiteral("Confirma o envio por email direto?"));
    QTest::mouseClick(v.findChild<QPushButton *>("btSendMail_0"), Qt::LeftButton);
    EXPECT_TRUE(v.PainelEmailVisivel());
    EXPECT_TRUE(v.isVisible());
    // Refused by the server: told, the viewer stays.
    v.findChild<QLineEdit *>("txtrMail_0")->setText(QStringLiteral("recusado@exemplo.pt"));
    // Two boxes follow one another here: the confirmation, answered yes, then the notice of the
    // failure.
    dialogos.answer(true, QStringLiteral("Confirma o envio por email direto?"));
    dialogos.acknowledge();
    QTest::mouseClick(v.findChild<QPushButton *>("btSendMail_0"), Qt::LeftButton);
    EXPECT_TRUE(v.isVisible());
    ASSERT_FALSE(dialogos.messages().isEmpty());
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Envio de documento por email directo"));
    // Sent: the viewer closes.
    v.findChild<QLineEdit *>("txtrMail_0")->setText(QStringLiteral("ana@exemplo.pt"));
    v.findChild<QPlainTextEdit *>("MsgEmail")->setPlainText(QStringLiteral("Segue o contrato."));
    dialogos.answer(true, QStringLiteral("Confirma o envio por email direto?"));
    QTest::mouseClick(v.findChild<QPushButton *>("btSendMail_0"), Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
  }
  EXPECT_EQ(dialogos.pending(), 0);
  const auto sessoes = servidor.sessions();
  ASSERT_FALSE(sessoes.empty());
  const auto &ultima = sessoes.back();
  EXPECT_EQ(ultima.recipients.first(), QStringLiteral("<ana@exemplo.pt>"));
  EXPECT_TRUE(ultima.data.contains("filename=\"duas.pdf\"")) << ultima.data.left(400).data();
  // The mail may carry its text plain or in base64. "Segue o cont" has 12 bytes, a multiple of 3,
  // so its 16 characters end without padding and are a true beginning of the longer text's
  // encoding.
  EXPECT_TRUE(ultima.data.contains("Segue o contrato.") || ultima.data.contains(QByteArray("Segue o cont").toBase64()))
      << ultima.data.left(600).data();

  // The personalised texts asked for: the installation's hook has none and
  // returns no text, so the stop notice is empty and the default texts stay.
  frmVerDocPDF p(nullptr, true);
  p.MsgPersonalizada = true;
  dialogos.acknowledgeExactly(QString(), QStringLiteral("Personalizar email"));
  abre(p);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Personalizar email"));
  EXPECT_EQ(dialogos.messages().last().text, QString());
  EXPECT_EQ(p.findChild<QLineEdit *>("txtrMail_3")->text(), QStringLiteral("Enviar documento"));
}

// Only the fixture on a database runs once per engine; the other tests here need none and run
// once.
QV_INSTANTIATE_DB_TEST(Visualizador);

} // namespace
