// The grid print preview window over a grid bound to a query, and the whole
// path of a grid window's PREVIEW key: page setup, the grid printing report in
// the report preview, and its pages in a PDF.
#include "GridPrintFixture.h"
#include "ImpressaoGrelha.h"
#include "ar2004Mapas.h"
#include "frm2004ConfImp.h"
#include "frm2004Preview.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/PrinterList.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace gridprint;

namespace {

class GridPrintPreview : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped())
      return;
    criaPessoal(*conn, 12);
    ctx = std::make_unique<Contexto>(engine(), dbName);
    PrinterList::setFixed({QStringLiteral("Laser Piso 1")}, QStringLiteral("Laser Piso 1"));
    grid = std::make_unique<LayoutGrid>();
    grid->setColumns(colunas());
    QString erro;
    ASSERT_TRUE(grid->setQuery(*conn, QStringLiteral("SELECT * FROM Pessoal ORDER BY Id"), {}, &erro))
        << erro.toStdString();
    grid->fetchAll();
  }
  void TearDown() override {
    grid.reset();
    ctx.reset();
    PrinterList::reset();
    DbTest::TearDown();
  }
  template <class T> static T *w(QWidget &d, const char *name) {
    T *x = d.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(x, nullptr) << name;
    return x;
  }
  static bool espera(ReportPreviewWidget *p) {
    if (p->isLoaded())
      return true;
    QSignalSpy spy(p, &ReportPreviewWidget::loadFinished);
    return spy.wait(30000);
  }
  static QStringList textos(const ReportDocument &doc) {
    QStringList t;
    for (const ReportPage &p : doc.pages)
      t << p.texts();
    return t;
  }
  std::unique_ptr<Contexto> ctx;
  std::unique_ptr<LayoutGrid> grid;
};

} // namespace

TEST_P(GridPrintPreview, TitlesPageAndMarginsGoToTheGridAndComeBackOnClose) {
  GridLayout::Print &p = grid->printSettings();
  p.header1 = QStringLiteral("\rPessoal\rPor secção");
  p.header2 = flags({1, 9});
  grid->setGridLines(GridLines::Horizontal);
  ctx->impressao.TopMargin = ctx->impressao.BottomMargin = 0;

  frm2004Preview f(grid.get());
  f.show();
  EXPECT_EQ(f.windowTitle(), "Pré-Visualizar Grelha de Dados");
  EXPECT_EQ(w<QLineEdit>(f, "TxtTitulo_0")->text(), "Pessoal");
  EXPECT_EQ(w<QLineEdit>(f, "TxtTitulo_1")->text(), "Por secção");
  EXPECT_TRUE(w<QCheckBox>(f, "GridLines")->isChecked());
  EXPECT_FALSE(w<QPushButton>(f, "btRever")->isEnabled());
  EXPECT_EQ(p.header1, "\rPessoal\rPor secção");
  EXPECT_EQ(p.header2, flags({1, 9})); // the print flags stay the grid's
  EXPECT_EQ(f.CabecalhoEmpresa(), "Casa Exemplo, Lda");
  EXPECT_EQ(p.footer1, "Emitido : 15-03-2026");
  QSize folha, util;
  ASSERT_TRUE(ctx->impressao.InfoPagina(folha, util));
  EXPECT_EQ(p.pageWidth, folha.width());
  EXPECT_EQ(p.marginTop, 800);
  EXPECT_EQ(p.marginBottom, 800 + folha.height() - util.height());
  EXPECT_EQ(p.marginLeft, 567);
  EXPECT_EQ(p.footerDistance, p.marginBottom);

  ASSERT_TRUE(espera(f.grPrev()));
  const QStringList t = textos(f.grPrev()->document());
  for (const char *x : {"Casa Exemplo, Lda", "Pessoal", "Por secção", "Nome do Funcionário", "Pessoa 001", "Pessoa 012",
                        "Emitido : 15-03-2026"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x;

  // The user changes the date, drops the grid lines, the titles on every page
  // and the second title, fits the columns to the page, and reviews.
  w<QDateEdit>(f, "DTEmi")->setDate(QDate(2026, 4, 1));
  EXPECT_TRUE(w<QPushButton>(f, "btRever")->isEnabled());
  QTest::mouseClick(w<QCheckBox>(f, "GridLines"), Qt::LeftButton);
  EXPECT_TRUE(w<QCheckBox>(f, "RepeatHeaders")->isChecked());
  EXPECT_FALSE(w<QCheckBox>(f, "FitPag")->isChecked());
  QTest::mouseClick(w<QCheckBox>(f, "RepeatHeaders"), Qt::LeftButton);
  QTest::mouseClick(w<QCheckBox>(f, "FitPag"), Qt::LeftButton);
  QLineEdit *t2 = w<QLineEdit>(f, "TxtTitulo_1");
  t2->selectAll();
  QTest::keyClick(t2, Qt::Key_Delete);
  QTest::mouseClick(w<QPushButton>(f, "btRever"), Qt::LeftButton);
  EXPECT_FALSE(w<QPushButton>(f, "btRever")->isEnabled());
  EXPECT_EQ(grid->gridLines(), GridLines::None);
  EXPECT_FALSE(p.repeatHeaders);
  EXPECT_TRUE(p.fitColumns);
  EXPECT_EQ(p.header1, "\rPessoal\r");
  EXPECT_EQ(p.footer1, "Emitido : 01-04-2026");
  ASSERT_TRUE(espera(f.grPrev()));
  EXPECT_TRUE(textos(f.grPrev()->document()).contains("Emitido : 01-04-2026"));

  // Closing gives the grid back its own look; the footer stays as written.
  f.close();
  EXPECT_EQ(grid->gridLines(), GridLines::Horizontal);
  EXPECT_TRUE(p.repeatHeaders);
  EXPECT_FALSE(p.fitColumns);
  EXPECT_EQ(p.header1, "\rPessoal\rPor secção");
  EXPECT_EQ(p.footer1, "Emitido : 01-04-2026");
}

TEST_P(GridPrintPreview, SubtitleFromTheGridTagAndEmptyTitles) {
  grid->printSettings().header1 = QStringLiteral("\rTabela");
  grid->setTag(QStringLiteral("001 - Sede"));
  {
    frm2004Preview f(grid.get());
    EXPECT_EQ(w<QLineEdit>(f, "TxtTitulo_0")->text(), "Tabela");
    EXPECT_EQ(w<QLineEdit>(f, "TxtTitulo_1")->text(), "001 - Sede");
  }
  grid->setTag(QString());
  grid->printSettings().header1.clear();
  frm2004Preview f(grid.get());
  EXPECT_EQ(grid->printSettings().header1, "\r\r");
}

TEST_P(GridPrintPreview, StandsCentredOverTheMainWindowsClientAreaInItsNormalState) {
  QMainWindow principal;
  principal.setCentralWidget(new QWidget(&principal));
  principal.setGeometry(100, 80, 1200, 900);
  principal.show();
  frm2004Preview f(grid.get());
  f.resize(500, 400);
  f.show();
  QApplication::processEvents();
  const QWidget *area = principal.centralWidget();
  const QPoint centro = area->mapToGlobal(area->rect().center());
  EXPECT_LE((f.frameGeometry().center() - centro).manhattanLength(), 2);
  f.resize(300, 200);
  QApplication::processEvents();
  EXPECT_LE((f.frameGeometry().center() - centro).manhattanLength(), 2);
}

// The right part of each page's footer is what the opener's page event writes
// there: "Pag. " page "/" pages for the lists that number their pages, nothing
// for a grid whose window writes none. The grid printing itself writes it too.
TEST_P(GridPrintPreview, ThePagesFooterIsTheOpenersPageText) {
  for (const bool numera : {true, false}) {
    frm2004Preview f(grid.get(), nullptr, numera ? frm2004Preview::RodapePaginas() : QString());
    ASSERT_TRUE(espera(f.grPrev()));
    const ReportDocument &doc = f.grPrev()->document();
    const QStringList t = textos(doc);
    EXPECT_EQ(t.contains(QStringLiteral("Pag. 1/%1").arg(doc.pageCount())), numera) << t.join(u'|').toStdString();
    EXPECT_FALSE(t.join(u'|').contains(QStringLiteral("Pág."))) << numera;
  }
  ar2004Mapas proprio(*grid);
  proprio.LinhasEmMemoria(ImpressaoGrelha::LinhasDaGrelha(*grid));
  proprio.RodapePagina(frm2004Preview::RodapePaginas());
  const QStringList t = textos(proprio.run());
  EXPECT_TRUE(t.contains(QStringLiteral("Pag. 1/1"))) << t.join(u'|').toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Pág.")));
  EXPECT_FALSE(t.contains(QStringLiteral("de")));
  // A window may set the page text in the grid's print settings at print time.
  grid->printSettings().pageFooter = frm2004Preview::RodapePaginas();
  ar2004Mapas pelaGrelha(*grid);
  pelaGrelha.LinhasEmMemoria(ImpressaoGrelha::LinhasDaGrelha(*grid));
  const QStringList u = textos(pelaGrelha.run());
  EXPECT_TRUE(u.contains(QStringLiteral("Pag. 1/1"))) << u.join(u'|').toStdString();
  EXPECT_FALSE(u.contains(QStringLiteral("Pág.")));
  grid->printSettings().pageFooter.clear();
}

TEST_P(GridPrintPreview, PreviewKeyPrintsTheGridThroughPageSetupToPdf) {
  // The user sets the margins first.
  {
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Users (CodUsr VARCHAR(10), MarginLeft DOUBLE PRECISION, "
                                          "MarginRight DOUBLE PRECISION, MarginTop DOUBLE PRECISION, MarginBottom "
                                          "DOUBLE PRECISION)")));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Users VALUES ('ANA', 560, 560, 560, 0)")));
    frm2004ConfImp d;
    QTest::mouseClick(d.findChild<QPushButton *>("btDefault"), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QPushButton *>("btOk"), Qt::LeftButton);
  }
  EXPECT_EQ(ctx->impressao.LeftMargin, 1134);

  // A grid window: its grid over the table, grouped by section, sorted by name.
  GridLayout l = grid->layout();
  l.groups = {{"seccao", 1}};
  l.sorts = {{"nome", 1}};
  l.print.header1 = QStringLiteral("\rMapa de Pessoal");
  l.print.header2 = flags({1, 11, 20});
  grid->applyLayout(l);
  frm2004ArPreview *w = ImpressaoGrelha::PreVisualiza(*grid, QStringLiteral("SELECT * FROM Pessoal"));
  ASSERT_TRUE(espera(w->arv()));
  const ReportDocument &doc = w->arv()->document();
  EXPECT_EQ(doc.page.margins, QMargins(1134, 567, 567, 567));
  EXPECT_EQ(doc.page.orientation, QPageLayout::Landscape);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("mapa.pdf"));
  ASSERT_TRUE(w->arv()->exportTo(QStringLiteral("PDF"), pdf));
  w->close();
  const QStringList pages = paginasPdf(pdf);
  ASSERT_EQ(pages.size(), 1);
  for (const char *x :
       {"Mapa de Pessoal", "Secção: A", "Secção: B", "Secção: C", "Pessoa 001", "Pessoa 012", "Vencimento"})
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(x))) << x;
  EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Pág\\.\\s+1\\s+de\\s+1"))));
}

QV_INSTANTIATE_DB_TEST(GridPrintPreview);
