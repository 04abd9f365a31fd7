#include "ReportFixtures.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

std::shared_ptr<Report> threePageReport(const QString &caption = QStringLiteral("Visualizar Diário")) {
  auto r = std::make_shared<Report>(groupedListing());
  r->definition().groups[0].header.newPage = ReportSection::NewPage::Before;
  r->setCaption(caption);
  r->setRows(rows({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}}));
  r->setFormatHandler(continuationHandler);
  return r;
}

// A preview window with its report loaded, as an opener leaves it.
frm2004ArPreview *openPreview(std::shared_ptr<Report> report = threePageReport()) {
  auto *w = new frm2004ArPreview;
  w->RunReport(std::move(report));
  w->show();
  QSignalSpy loaded(w->arv(), &ReportPreviewWidget::loadFinished);
  if (!w->arv()->isLoaded())
    loaded.wait(5000);
  return w;
}

void typeInto(QLineEdit *edit, const QString &text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return); // Enter moves on, as Tab, which applies the box
}

} // namespace

TEST(ReportPreviewWidget, PagesAndZoom) {
  ReportPreviewWidget w;
  w.resize(800, 600);
  w.show();
  QSignalSpy pages(&w, &ReportPreviewWidget::currentPageChanged);
  auto report = threePageReport();
  w.setDocument(report->run());
  ASSERT_EQ(w.pageCount(), 3);
  w.setCurrentPage(2);
  EXPECT_EQ(w.currentPage(), 2);
  w.setCurrentPage(3); // past the last page: nothing happens
  w.setCurrentPage(-1);
  EXPECT_EQ(w.currentPage(), 2);
  EXPECT_EQ(pages.size(), 2); // the load and the move to page 3

  auto *view = w.findChild<ReportPageView *>();
  w.setZoom(100);
  const int width100 = view->width();
  w.setZoom(200);
  EXPECT_NEAR(view->width() - 2 * ReportPageView::Gap, 2 * (width100 - 2 * ReportPageView::Gap), 2);
  w.setZoom(900);
  EXPECT_EQ(w.zoom(), ReportPreviewWidget::MaxZoom);
  w.setZoom(ReportPreviewWidget::FitWidth);
  EXPECT_EQ(w.zoom(), ReportPreviewWidget::FitWidth);
  const int fitWidth = w.zoomPercent();
  w.setZoom(ReportPreviewWidget::FitPage);
  EXPECT_LE(w.zoomPercent(), fitWidth); // the small page is wider than tall: the height limits it
}

TEST(frm2004ArPreview, RunReportLoadsLaterAndFitsThePageWidth) {
  auto *w = new frm2004ArPreview;
  QPointer<frm2004ArPreview> guard(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Pré-Visualização de Documentos"));
  w->RunReport(threePageReport());
  EXPECT_EQ(w->MaxPag()->text(), QStringLiteral("<Ler>"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Visualizar Diário"));
  EXPECT_EQ(w->arv()->zoom(), ReportPreviewWidget::FitWidth);
  EXPECT_EQ(w->ListZoom()->currentText(), QStringLiteral("Larg.Página"));
  QSignalSpy loaded(w->arv(), &ReportPreviewWidget::loadFinished);
  ASSERT_TRUE(loaded.wait(5000));
  EXPECT_EQ(w->MaxPag()->text(), QStringLiteral("3"));
  EXPECT_EQ(w->NumPag()->text(), QStringLiteral("1"));
  EXPECT_EQ(w->StBarView()->findChildren<QLabel *>().first()->text(), QStringLiteral("F5 - Imprimir"));
  w->show();
  const QSize min = w->minimumSize();
  EXPECT_EQ(w->size(), min); // opened at exactly the minimum size
  w->resize(100, 100);
  EXPECT_GE(w->width(), min.width());
  EXPECT_GE(w->height(), min.height());
  QTest::keyClick(w->arv(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST(frm2004ArPreview, EmptyCaptionLeavesTheTitleEmpty) {
  std::unique_ptr<frm2004ArPreview> w(openPreview(threePageReport(QString())));
  EXPECT_TRUE(w->windowTitle().isEmpty());
}

TEST(frm2004ArPreview, ZoomListReadsTheFirstThreeDigits) {
  std::unique_ptr<frm2004ArPreview> w(openPreview());
  // 10 or less, and above 800, give 10: a typed 900 is 10 %.
  const struct {
    const char *typed;
    int zoom;
  } cases[] = {{"900", 10}, {"35", 35}, {"5 %", 10}, {"1000", 100}, {"10", 10}, {"800", 800}, {"abc", 10}, {"801", 10}};
  for (const auto &c : cases) {
    typeInto(w->ListZoom()->lineEdit(), QString::fromUtf8(c.typed));
    EXPECT_EQ(w->arv()->zoom(), c.zoom) << c.typed;
    EXPECT_EQ(w->ListZoom()->currentText(), QStringLiteral("%1 %").arg(c.zoom)) << c.typed;
  }
  // The keys choose list entries; the steps start from the shown percentage.
  QTest::keyClick(w->arv(), Qt::Key_F9);
  EXPECT_EQ(w->arv()->zoom(), 100);
  QTest::keyClick(w->arv(), Qt::Key_F11);
  EXPECT_EQ(w->arv()->zoom(), 200);
  w->toolbarClick(QStringLiteral("ZOOM+"));
  EXPECT_EQ(w->arv()->zoom(), 210);
  EXPECT_EQ(w->ListZoom()->currentText(), QStringLiteral("210 %"));
  QTest::keyClick(w->arv(), Qt::Key_F8);
  EXPECT_EQ(w->arv()->zoom(), ReportPreviewWidget::FitPage);
  QTest::keyClick(w->arv(), Qt::Key_F10);
  EXPECT_EQ(w->arv()->zoom(), ReportPreviewWidget::FitWidth);
  // From a fit the step is the code's own arithmetic: 9 % or 8 %, shown at the
  // viewer's least, 10 %; "ZOOM-" 10 %.
  for (const int fit : {ReportPreviewWidget::FitWidth, ReportPreviewWidget::FitPage})
    for (const char *k : {"ZOOM+", "ZOOM-"}) {
      w->arv()->setZoom(fit);
      w->toolbarClick(QString::fromLatin1(k));
      EXPECT_EQ(w->arv()->zoom(), 10) << fit << k;
      EXPECT_EQ(w->ListZoom()->currentText(), QStringLiteral("10 %")) << fit << k;
    }
  w->arv()->setZoom(795);
  w->toolbarClick(QStringLiteral("ZOOM+"));
  EXPECT_EQ(w->arv()->zoom(), 800);
  w->toolbarClick(QStringLiteral("ZOOM+"));
  EXPECT_EQ(w->arv()->zoom(), 800);
  w->arv()->setZoom(15);
  w->toolbarClick(QStringLiteral("ZOOM-"));
  w->toolbarClick(QStringLiteral("ZOOM-"));
  EXPECT_EQ(w->arv()->zoom(), 10);
}

TEST(frm2004ArPreview, PagingByButtonsKeysAndPageBox) {
  std::unique_ptr<frm2004ArPreview> w(openPreview());
  QTest::keyClick(w->arv(), Qt::Key_PageUp); // before the first page: nothing
  EXPECT_EQ(w->arv()->currentPage(), 0);
  QTest::keyClick(w->arv(), Qt::Key_PageDown);
  EXPECT_EQ(w->NumPag()->text(), QStringLiteral("2"));
  w->toolbarClick(QStringLiteral("LASTPAGE"));
  EXPECT_EQ(w->arv()->currentPage(), 2);
  w->toolbarClick(QStringLiteral("NEXTPAGE")); // after the last page: nothing
  EXPECT_EQ(w->NumPag()->text(), QStringLiteral("3"));
  w->toolbarClick(QStringLiteral("FIRSTPAGE"));
  EXPECT_EQ(w->NumPag()->text(), QStringLiteral("1"));

  const struct {
    const char *typed;
    int page;
  } cases[] = {{"3", 3}, {"0", 1}, {"2", 2}, {"abc", 1}, {"2x", 2}, {"99", 1}, {"-1", 1}};
  for (const auto &c : cases) {
    typeInto(w->NumPag(), QString::fromUtf8(c.typed));
    EXPECT_EQ(w->NumPag()->text(), QString::number(c.page)) << c.typed;
    EXPECT_EQ(w->arv()->currentPage(), c.page - 1) << c.typed;
  }
}

TEST(frm2004ArPreview, F4TogglesMaximisedOnlyWithoutModifiers) {
  std::unique_ptr<frm2004ArPreview> w(openPreview());
  QTest::keyClick(w->arv(), Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_FALSE(w->isMaximized());
  QTest::keyClick(w->arv(), Qt::Key_F4);
  EXPECT_TRUE(w->isMaximized());
  QTest::keyClick(w->arv(), Qt::Key_F4);
  EXPECT_FALSE(w->isMaximized());
}

// It opens at its minimum size centred over the main window's client area;
// while it is active the program's help file is the application's, and its
// help key opens that file.
TEST(frm2004ArPreview, OpensCentredOverTheMainWindowAndHelpsFromTheProgramsHelpFile) {
  ScriptedDialogs dialogs;
  QMainWindow principal;
  principal.setCentralWidget(new QWidget(&principal));
  principal.setGeometry(40, 30, 1400, 1000);
  principal.show();
  frm2004ArPreview::setProgramHelpFile(QStringLiteral("programa.chm"));
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  std::unique_ptr<frm2004ArPreview> w(openPreview());
  const QWidget *area = principal.centralWidget();
  const QSize minimo = w->minimumSize();
  const QPoint origem = area->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(w->pos(), origem + QPoint((area->width() - minimo.width()) / 2, (area->height() - minimo.height()) / 2))
      << w->size().width() << "x" << w->size().height();
  QApplication::setActiveWindow(w.get());
  QApplication::processEvents();
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm"));
  QTest::keyClick(w->arv(), Qt::Key_F1);
  ASSERT_EQ(dialogs.helps().size(), 1);
  EXPECT_EQ(dialogs.helps().at(0).text, QStringLiteral("programa.chm"));
  frm2004ArPreview::setProgramHelpFile(QString());
  DialogService::setCurrentHelpFile(QString());
}

TEST(frm2004ArPreview, ContentsPaneListsTheGroupsAndGoesToTheirPages) {
  std::unique_ptr<frm2004ArPreview> w(openPreview());
  auto *tree = w->arv()->findChild<QTreeWidget *>(QStringLiteral("contents"));
  ASSERT_TRUE(tree);
  EXPECT_FALSE(w->arv()->isContentsVisible());
  QTest::keyClick(w->arv(), Qt::Key_F3);
  EXPECT_TRUE(w->arv()->isContentsVisible());
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  QTreeWidgetItem *c = tree->topLevelItem(2);
  EXPECT_EQ(c->text(0), QStringLiteral("C"));
  emit tree->itemClicked(c, 0);
  EXPECT_EQ(w->NumPag()->text(), QStringLiteral("3"));
  w->toolbarClick(QStringLiteral("CONTEUDOS"));
  EXPECT_FALSE(w->arv()->isContentsVisible());
}

TEST(frm2004ArPreview, ExportMenuAndAutomaticMailReachTheExportDialog) {
  QList<frm2004ArPreview::ExportRequest> requests;
  frm2004ArPreview::setExportHandler([&](const frm2004ArPreview::ExportRequest &r) { requests << r; });
  {
    std::unique_ptr<frm2004ArPreview> w(openPreview());
    w->toolbarClick(QStringLiteral("NEXTPAGE"));
    auto *rtf = w->findChild<QAction *>(QStringLiteral("RTF"));
    ASSERT_TRUE(rtf);
    EXPECT_EQ(rtf->text(), QStringLiteral("Documento RTF"));
    // The spreadsheet entry names what it writes, not another vendor's product.
    auto *xlsx = w->findChild<QAction *>(QStringLiteral("EXCEL"));
    ASSERT_TRUE(xlsx);
    EXPECT_EQ(xlsx->text(), QStringLiteral("Microsoft &Excel"));
    rtf->trigger();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].TipoExport, QStringLiteral("RTF"));
    EXPECT_FALSE(requests[0].Directo);
    EXPECT_EQ(requests[0].PagActual, 2);
    EXPECT_EQ(requests[0].Folhas, w->arv());
    EXPECT_EQ(requests[0].owner, w.get()) << "no main window: over the preview";
  }
  {
    // With the program's main window shown, the export dialog stands over it.
    QMainWindow principal;
    principal.setCentralWidget(new QWidget);
    principal.show();
    std::unique_ptr<frm2004ArPreview> w(openPreview());
    w->findChild<QAction *>(QStringLiteral("RTF"))->trigger();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].owner, &principal);
    requests.removeLast();
  }
  {
    auto *w = new frm2004ArPreview;
    std::unique_ptr<frm2004ArPreview> owner(w);
    w->setUsoMail(true);
    w->setMailAdress(QStringLiteral("rh@exemplo.pt"));
    w->setFicheiro(QStringLiteral("Recibo"));
    w->RunReport(threePageReport());
    QSignalSpy loaded(w->arv(), &ReportPreviewWidget::loadFinished);
    ASSERT_TRUE(loaded.wait(5000));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].TipoExport, QStringLiteral("PDF"));
    EXPECT_TRUE(requests[1].Directo);
    EXPECT_EQ(requests[1].MailAdress, QStringLiteral("rh@exemplo.pt"));
    EXPECT_EQ(requests[1].NomeFicheiro, QStringLiteral("Recibo"));
    // The export dialog writes the viewer's pages.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Recibo.pdf"));
    ASSERT_TRUE(requests[1].Folhas->exportTo(requests[1].TipoExport, path));
    EXPECT_EQ(pdfText(path).count(u'\f'), 3);
    // With the report's address the menu's export goes there at once too.
    w->findChild<QAction *>(QStringLiteral("RTF"))->trigger();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests[2].Directo);
    EXPECT_EQ(requests[2].MailAdress, QStringLiteral("rh@exemplo.pt"));
  }
  frm2004ArPreview::setExportHandler({});
}

TEST(frm2004ArPreview, PrintAllGoesToThePrinterWithoutADialog) {
  std::unique_ptr<frm2004ArPreview> w(openPreview());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  QPrinter &printer = w->arv()->printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  w->toolbarClick(QStringLiteral("IMPRIMIR"));
  const QString text = pdfText(path);
  EXPECT_EQ(text.count(u'\f'), 3);
  EXPECT_TRUE(text.contains(QStringLiteral("Pág. 2 de 3")));
}

// "Imprimir Tudo" with no printer to print on says so, and the clerk's next
// print in the same preview still reaches the printer he then chooses.
TEST(frm2004ArPreview, PrintAllWithoutAPrinterSaysSoAndTheNextPrintWorks) {
  ScriptedDialogs dialogs;
  std::unique_ptr<frm2004ArPreview> w(openPreview());
  QPrinter &none = w->arv()->printer();
  none.setOutputFormat(QPrinter::NativeFormat);
  none.setPrinterName(QStringLiteral("Impressora que não existe"));
  dialogs.acknowledge(QStringLiteral("Não existe nenhuma impressora escolhida"));
  w->toolbarClick(QStringLiteral("IMPRIMIR"));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages().at(0).caption, w->windowTitle());

  const auto imprimeEm = [&](const QString &ficheiro) {
    QPrinter &printer = w->arv()->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ficheiro);
    w->toolbarClick(QStringLiteral("IMPRIMIR"));
  };
  // A file that cannot be written: said, and the printer is not used again.
  dialogs.acknowledge(QStringLiteral("Não foi possível imprimir"));
  imprimeEm(QStringLiteral("/proc/sem-pasta/printed.pdf"));
  EXPECT_EQ(dialogs.messages().size(), 2);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  imprimeEm(path);
  EXPECT_EQ(pdfText(path).count(u'\f'), 3);
  EXPECT_EQ(dialogs.pending(), 0);
}
