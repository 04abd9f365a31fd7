// The grid printing report: its layout built from a grid's layout, and the
// print of a grid over a table on both engines, through the preview to PDF.
#include "GridPrintFixture.h"
#include "ar2004Mapas.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/PrinterList.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace gridprint;

namespace {

GridColumn extra(const QString &key, int width, bool visible = true) {
  GridColumn c;
  c.key = key;
  c.dataField = key;
  c.caption = key;
  c.width = width;
  c.visible = visible;
  return c;
}

ReportDocument preVisualiza(std::shared_ptr<ar2004Mapas> rpt, const QString &pdf, QString *titulo = nullptr) {
  frm2004ArPreview w;
  QSignalSpy spy(w.arv(), &ReportPreviewWidget::loadFinished);
  w.RunReport(rpt);
  if (spy.isEmpty())
    spy.wait(60000);
  EXPECT_EQ(spy.count(), 1);
  if (titulo)
    *titulo = w.windowTitle();
  QString erro;
  EXPECT_TRUE(w.arv()->exportTo(QStringLiteral("PDF"), pdf, &erro)) << erro.toStdString();
  return w.arv()->document();
}

QStringList textosDe(const ReportDocument &doc, const QString &controlo) {
  QStringList t;
  for (const ReportPage &p : doc.pages)
    for (const ReportPrimitive *x : p.ofControl(controlo))
      t << x->text;
  return t;
}

} // namespace

TEST(GridPrintLayout, SectionsColumnsAndTotalsFollowTheGridLayout) {
  ContextoImpressao ctx;
  ctx.LeftMargin = 1134;
  ctx.RightMargin = 567;
  ctx.TopMargin = 600;
  ctx.BottomMargin = 300;
  ContextoImpressao::definir(&ctx);
  ctx.SqlGrelha = QStringLiteral("SELECT * FROM Pessoal");

  QVector<GridColumn> defs = colunas();
  defs << extra("escondida", 500, false) << extra("larga", 20000) << extra("estreita", 400);
  for (GridColumn &c : defs)
    if (c.key == QLatin1String("valor"))
      c.totalFormat = QStringLiteral("   "); // blank: the totals take the value format
  // Value-list columns past the tenth are left out even where they fit.
  for (int i = 1; i <= 10; ++i) {
    GridColumn v = extra(QStringLiteral("lista%1").arg(i), 300);
    v.valueList.add(1, QStringLiteral("Um"));
    defs << v;
  }
  GridLayout l;
  l.groups = {{"seccao", 1}, {"tipo", 1}, {"activo", 1}};
  l.print.header2 = flags({1, 2, 3, 12, 20, 22});
  l.rowHeight = 20;
  ar2004Mapas r(l, defs);
  r.PrinterDevice(QString());
  ContextoImpressao::definir(nullptr);
  ReportDefinition &d = r.definition();

  EXPECT_EQ(d.page.orientation, QPageLayout::Landscape);
  EXPECT_EQ(d.page.margins, QMargins(1134, 600, 567, 300));
  const int W = d.page.printableWidth();
  ASSERT_EQ(d.groups.size(), 3);
  EXPECT_EQ(r.NiveisGrupo(), 3);
  EXPECT_EQ(d.control("lblGR1")->rect.left(), 1);
  EXPECT_EQ(d.control("lblGR2")->rect.left(), 151);
  EXPECT_EQ(d.control("lblGR3")->rect.left(), 301);
  EXPECT_EQ(d.groups[0].header.height, 300 + 30);
  // Flag 2 wins over flag 3 for the first level: new page and repeat.
  EXPECT_TRUE(d.groups[0].repeatHeader);
  EXPECT_EQ(d.groups[0].header.newPage, ReportSection::NewPage::Before);
  EXPECT_FALSE(d.groups[1].repeatHeader);
  EXPECT_TRUE(d.control("LineGH1")->visible);
  EXPECT_FALSE(d.control("LineGH2")->visible);
  EXPECT_TRUE(d.groups[0].footer.visible);
  EXPECT_FALSE(d.groups[1].footer.visible);
  EXPECT_TRUE(d.groups[2].footer.visible);

  // Columns start after the group indents; hidden and too wide ones are
  // skipped and a narrower one later takes the freed space.
  EXPECT_EQ(d.control("Col_seccao")->rect.left(), 451);
  EXPECT_EQ(d.control("Cab_seccao")->rect.left(), 451);
  EXPECT_EQ(d.control("Col_nome")->rect.left(), 451 + 900);
  EXPECT_EQ(d.control("Col_escondida"), nullptr);
  EXPECT_EQ(d.control("Col_larga"), nullptr);
  ASSERT_NE(d.control("Col_estreita"), nullptr);
  EXPECT_EQ(d.control("Col_estreita")->rect.left(), 451 + 900 + 3000 + 1500 + 1400 + 700);
  EXPECT_EQ(d.control("Col_lista9")->kind, ReportControl::Kind::Field);
  EXPECT_EQ(d.control("Col_lista10"), nullptr); // the eleventh value-list column (tipo is the first)
  EXPECT_EQ(d.control("Col_activo")->kind, ReportControl::Kind::CheckBox);
  EXPECT_EQ(d.control("Col_valor")->format, "#,##0.00");
  EXPECT_EQ(d.control("Col_valor")->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  // Totals: grand totals exist though flag 11 hides the report footer;
  // subtotals go to every level's footer; a blank totals format takes the
  // value format.
  EXPECT_FALSE(d.reportFooter.visible);
  ASSERT_NE(d.control("Tot_valor"), nullptr);
  EXPECT_EQ(d.control("Tot_valor")->summaryScope, ReportControl::SummaryScope::Report);
  EXPECT_EQ(d.control("Tot_valor")->format, "#,##0.00");
  EXPECT_EQ(d.control("Tot_nome")->summaryFunc, ReportControl::SummaryFunc::Count);
  EXPECT_EQ(d.control("Tot_nome")->format, "0");
  for (int g = 0; g < 3; ++g) {
    const ReportControl *s = d.groups[g].footer.control(QStringLiteral("Sub%1_valor").arg(g + 1));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->summaryGroup, g);
  }

  // Page numbers end at the right margin; titles span the printable width.
  EXPECT_EQ(d.control("txtTotpag")->rect.right() + 1, W);
  EXPECT_EQ(d.control("txtTitulo")->rect.width(), W);
  EXPECT_EQ(d.control("txtEsq")->rect.right() + 1, W);
  EXPECT_EQ(d.pageHeader.height, 1260 + 300 + 10);
  EXPECT_EQ(r.caption(), "Visualizar Diário");
}

// A column prints only when it ends before the right margin: one that would
// end on the margin itself is left out, and the next one can still print.
TEST(GridPrintLayout, AColumnPrintsOnlyWhereItEndsShortOfTheRightMargin) {
  ContextoImpressao ctx;
  ctx.LeftMargin = 1134;
  ctx.RightMargin = 567;
  ContextoImpressao::definir(&ctx);
  ctx.SqlGrelha = QStringLiteral("SELECT * FROM Pessoal");
  GridLayout l;
  ar2004Mapas medida(l, {});
  medida.PrinterDevice(QString());
  const int W = medida.definition().page.printableWidth();
  ar2004Mapas r(l, {extra("justa", W - 1), extra("cabe", W - 2)});
  r.PrinterDevice(QString());
  ContextoImpressao::definir(nullptr);
  EXPECT_EQ(r.definition().control("Col_justa"), nullptr);
  ASSERT_NE(r.definition().control("Col_cabe"), nullptr);
  EXPECT_EQ(r.definition().control("Col_cabe")->rect.left(), 1);
}

// A value-list column prints the entry of the number its value begins with:
// none (an empty value) reads 0; a value no entry holds keeps its text.
TEST(GridPrintLayout, AValueListCellPrintsTheEntryOfTheNumberItBeginsWith) {
  ContextoImpressao ctx;
  ContextoImpressao::definir(&ctx);
  QVector<GridColumn> defs = colunas();
  defs[3].valueList.add(0, QStringLiteral("Sem vínculo"));
  ar2004Mapas r(GridLayout(), defs);
  QList<QVariantMap> linhas;
  for (const QVariant &v : {QVariant(2), QVariant(), QVariant(QStringLiteral("1 (antigo)")), QVariant(7)})
    linhas << QVariantMap{{QStringLiteral("Nome"), QStringLiteral("x")}, {QStringLiteral("Tipo"), v}};
  r.LinhasEmMemoria(linhas);
  const QStringList t = textosDe(r.run(), QStringLiteral("Col_tipo"));
  ContextoImpressao::definir(nullptr);
  EXPECT_EQ(t, QStringList({"Contratado", "Sem vínculo", "Efectivo", "7"}));
}

class GridPrintReport : public DbTest {};

TEST_P(GridPrintReport, PreviewToPdfPrintsTitlesRowsGroupsTotalsAndPages) {
  criaPessoal(*conn);
  Contexto ctx(engine(), dbName);
  ctx.impressao.SqlGrelha = SqlPessoal;
  GridLayout l;
  l.groups = {{"seccao", 1}};
  l.sorts = {{"nome", -1}};
  l.print.header1 = QStringLiteral("\rListagem de Pessoal ![A]");
  l.print.header3 = QStringLiteral("Utilizador ![U]");
  l.print.header2 = flags({3, 9, 11, 12, 18, 20});
  auto rpt = std::make_shared<ar2004Mapas>(l, colunas());

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("grelha.pdf"));
  QString titulo;
  const ReportDocument doc = preVisualiza(rpt, pdf, &titulo);
  EXPECT_EQ(titulo, "Visualizar Diário");
  // The global SQL keeps its flattened form.
  EXPECT_FALSE(ctx.impressao.SqlGrelha.contains(QLatin1Char('\n')));
  EXPECT_TRUE(rpt->SqlDados().endsWith(" ORDER BY Seccao, Nome DESC ")) << rpt->SqlDados().toStdString();

  const QStringList pages = paginasPdf(pdf);
  ASSERT_GE(pages.size(), 2);
  ASSERT_EQ(pages.size(), doc.pageCount());
  const int n = int(pages.size());
  for (int i = 0; i < n; ++i) {
    const QString &p = pages.at(i);
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("Pág\\.\\s+%1\\s+de\\s+%2").arg(i + 1).arg(n))))
        << p.toStdString();
    for (const char *t : {"Casa Exemplo, Lda", "Listagem de Pessoal 2026", "Utilizador ANA", "Valor > 0",
                          "Nome do Funcionário", "Vencimento", "Vínculo", "Emitido: 15-03-2026"})
      EXPECT_TRUE(p.contains(QString::fromUtf8(t))) << t << " page " << i + 1;
  }
  const QString todo = pages.join(QLatin1Char('\n'));
  for (int i = 1; i <= 60; ++i)
    EXPECT_TRUE(todo.contains(QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0')))) << i;
  EXPECT_TRUE(todo.contains(QStringLiteral("Efectivo")));
  EXPECT_TRUE(todo.contains(QStringLiteral("Contratado")));
  for (const char *t : {"Secção: A", "Secção: B", "Secção: C"})
    EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t;
  // Rows ordered by group, then by name descending.
  EXPECT_LT(todo.indexOf("Pessoa 060"), todo.indexOf("Pessoa 053"));
  EXPECT_LT(todo.indexOf("Pessoa 053"), todo.indexOf("Secção: B"));

  // Subtotals of each section, then the grand totals.
  const auto fmt = [](const char *v) { return ReportFormat::format(QVariant(QString::fromUtf8(v)), "#,##0.00"); };
  EXPECT_EQ(textosDe(doc, "Sub1_valor"), QStringList({fmt("300"), fmt("62.5"), fmt("5")}));
  EXPECT_EQ(textosDe(doc, "Sub1_nome"), QStringList({"30", "25", "5"}));
  EXPECT_EQ(textosDe(doc, "Tot_valor"), QStringList({fmt("367.5")}));
  EXPECT_EQ(textosDe(doc, "Tot_nome"), QStringList({"60"}));
  EXPECT_TRUE(pages.last().contains(fmt("367.5")));
  EXPECT_TRUE(todo.contains(fmt("62.5")));

  // One contents entry per group; a header repeated on the next page is
  // marked "(Continuação)" and adds none.
  QStringList marcas;
  for (const auto &b : doc.bookmarks)
    marcas << b.path;
  EXPECT_EQ(marcas, QStringList({"A", "B", "C"}));
  EXPECT_TRUE(pages.at(1).contains(QStringLiteral("(Continuação)")));
  EXPECT_FALSE(pages.at(0).contains(QStringLiteral("(Continuação)")));

  // Value-list texts, red rows and the rows after them.
  for (const ReportPage &p : doc.pages)
    for (const ReportPrimitive *x : p.ofControl(QStringLiteral("Col_nome"))) {
      const int id = x->text.mid(7).toInt();
      EXPECT_EQ(x->color, id % 7 == 0 ? QColor(255, 0, 0) : QColor(Qt::black)) << x->text.toStdString();
    }
  QStringList tipos = textosDe(doc, "Col_tipo");
  tipos.removeDuplicates();
  tipos.sort();
  EXPECT_EQ(tipos, QStringList({"Contratado", "Efectivo"}));
}

TEST_P(GridPrintReport, SummaryOnlyWithTwoLevelsAndIcons) {
  criaPessoal(*conn, 24);
  Contexto ctx(engine(), dbName);
  ctx.impressao.SqlGrelha = QStringLiteral("SELECT Seccao, Nome, Valor, Tipo, Activo FROM Pessoal");
  QVector<GridColumn> defs = colunas();
  QPixmap px(16, 16);
  px.fill(Qt::blue);
  defs[3].valueList.clear();
  defs[3].valueList.add(1, QStringLiteral("Efectivo"), QIcon(px));
  defs[3].valueList.add(2, QStringLiteral("Contratado"), QIcon(px));
  defs[3].groupPrefix = QStringLiteral("Vínculo: ");
  GridLayout l;
  l.groups = {{"seccao", 1}, {"tipo", -1}};
  l.print.header2 = flags({10, 11, 20, 21});
  auto rpt = std::make_shared<ar2004Mapas>(l, defs);
  const ReportDocument doc = rpt->run();

  QStringList marcas;
  for (const auto &b : doc.bookmarks)
    marcas << b.path;
  EXPECT_EQ(marcas, QStringList({"A", "A\\Contratado", "A\\Efectivo", "B", "B\\Contratado", "B\\Efectivo", "C",
                                 "C\\Contratado"}));
  EXPECT_TRUE(textosDe(doc, "Col_nome").isEmpty()); // no detail rows
  EXPECT_EQ(textosDe(doc, "lblGR2").first(), "Vínculo: Contratado");
  EXPECT_EQ(textosDe(doc, "Sub2_nome"), QStringList({"6", "6", "4", "6", "2"}));

  // The same rows with details and icons: the caption moves one row height
  // right of the column and the icon stands in the square on its left.
  auto comIcones = std::make_shared<ar2004Mapas>(
      [&] {
        GridLayout i = l;
        i.groups.clear();
        i.print.header2 = flags({19});
        return i;
      }(),
      defs);
  const ReportDocument d2 = comIcones->run();
  const ReportControl *col = comIcones->definition().control("Col_tipo");
  ASSERT_NE(col, nullptr);
  int imagens = 0;
  for (const ReportPage &p : d2.pages)
    for (const ReportPrimitive &x : p.primitives)
      if (x.kind == ReportPrimitive::Kind::Image)
        ++imagens;
  EXPECT_EQ(imagens, 24);
  const auto tipos = d2.pages.first().ofControl(QStringLiteral("Col_tipo"));
  ASSERT_FALSE(tipos.isEmpty());
  EXPECT_EQ(tipos.first()->rect.width(), 1400 - 255);

  // A column of pictures without captions prints the picture alone: its text
  // (a value outside the list keeps its raw code) is hidden, icons on or off.
  QVector<GridColumn> soImagens = defs;
  soImagens[3].valueList.clear();
  soImagens[3].valueList.add(1, QString(), QIcon(px));
  for (const bool icones : {true, false}) {
    SCOPED_TRACE(icones ? "icons on" : "icons off");
    GridLayout i = l;
    i.groups.clear();
    i.print.header2 = icones ? flags({19}) : flags({});
    auto r = std::make_shared<ar2004Mapas>(i, soImagens);
    const ReportDocument d3 = r->run();
    int n = 0;
    for (const ReportPage &p : d3.pages) {
      EXPECT_TRUE(p.ofControl(QStringLiteral("Col_tipo")).isEmpty());
      for (const ReportPrimitive &x : p.primitives)
        if (x.kind == ReportPrimitive::Kind::Image)
          ++n;
    }
    EXPECT_EQ(n, icones ? 12 : 0) << "the rows of Tipo 1 get the picture";
    EXPECT_FALSE(textosDe(d3, "Col_nome").isEmpty());
  }
}

TEST_P(GridPrintReport, QueryFailureIsReportedAndThePageStillPrints) {
  criaPessoal(*conn, 3);
  Contexto ctx(engine(), dbName);
  ctx.impressao.SqlGrelha = QStringLiteral("SELECT Seccao, Nome FROM NaoExiste");
  ScriptedDialogs dialogs;
  dialogs.answerError(false, QStringLiteral("Printer"));
  ar2004Mapas r(GridLayout{}, colunas());
  const ReportDocument doc = r.run();
  EXPECT_EQ(dialogs.errors().size(), 1);
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_TRUE(doc.pages[0].texts().contains(QStringLiteral("Nome do Funcionário")));
  EXPECT_TRUE(textosDe(doc, "Col_nome").isEmpty());
}

// A computed column named in double quotes, as both engines keep a name's
// capitals, orders the print by its expression: the result's column is named
// by what stands inside the quotes, and the bare name is no column on
// PostgreSQL, which would refuse the statement.
TEST_P(GridPrintReport, AColumnNamedInQuotesOrdersByItsExpression) {
  criaPessoal(*conn, 6);
  Contexto ctx(engine(), dbName);
  ctx.impressao.SqlGrelha = QStringLiteral("SELECT Id, 'N' || Nome AS \"Rotulo\" FROM Pessoal");
  GridColumn rotulo = extra(QStringLiteral("rotulo"), 3000);
  rotulo.dataField = QStringLiteral("Rotulo");
  GridLayout l;
  l.sorts = {{"rotulo", -1}};
  ScriptedDialogs dialogs;
  ar2004Mapas r(l, {extra(QStringLiteral("Id"), 1000), rotulo});
  const ReportDocument doc = r.run();
  EXPECT_TRUE(dialogs.errors().isEmpty()) << r.SqlDados().toStdString();
  EXPECT_TRUE(r.SqlDados().endsWith(QStringLiteral(" ORDER BY ('N' || Nome) DESC "))) << r.SqlDados().toStdString();
  const QStringList rotulos = textosDe(doc, "Col_rotulo");
  ASSERT_EQ(rotulos.size(), 6);
  EXPECT_EQ(rotulos.first(), QStringLiteral("NPessoa 006"));
  EXPECT_EQ(rotulos.last(), QStringLiteral("NPessoa 001"));
}

TEST(GridPrintLayout, DefaultPrinterOptionKeepsTheSystemPrinter) {
  PrinterList::setFixed({QStringLiteral("Laser 1"), QStringLiteral("Laser 2")}, QStringLiteral("Laser 1"));
  ContextoImpressao ctx;
  ctx.ImpressoraActual = QStringLiteral("Laser 2");
  ContextoImpressao::definir(&ctx);
  for (bool porDefeito : {false, true}) {
    ctx.ImpressoraPorDefeito = porDefeito;
    ar2004Mapas r(GridLayout{}, colunas());
    r.PrinterDevice(QString());
    EXPECT_EQ(r.definition().printerName, porDefeito ? "Laser 1" : "Laser 2");
    EXPECT_TRUE(r.Construido());
  }
  ContextoImpressao::definir(nullptr);
  PrinterList::reset();
}

QV_INSTANTIATE_DB_TEST(GridPrintReport);
