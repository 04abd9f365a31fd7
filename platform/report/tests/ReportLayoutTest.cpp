#include "ReportFixtures.h"
#include "platform/sys/Money.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

QString texts(const ReportPage &page, const QString &control) {
  QStringList out;
  for (const ReportPrimitive *p : page.ofControl(control))
    out << p->text;
  return out.join(u'|');
}

} // namespace

// Groups of 3, 10 and 1 rows: A and most of B fill page 1, B goes on to page 2
// with its header repeated, its totals, then C and the grand total.
TEST(ReportLayout, PagesGroupsTotalsAndPageCount) {
  ReportDefinition d = groupedListing();
  d.groups[0].repeatHeader = true;
  QList<QVariantMap> data = rows({{QStringLiteral("A"), 3}, {QStringLiteral("B"), 10}, {QStringLiteral("C"), 1}});
  data[0][QStringLiteral("Valor")] = 0.1;
  data[1][QStringLiteral("Valor")] = 0.2;
  data[2][QStringLiteral("Valor")] = 1234.5;
  data[13][QStringLiteral("Valor")] = QStringLiteral("5.25"); // numeric text, as some drivers give NUMERIC
  const ReportDocument doc = layout(d, data, continuationHandler);

  ASSERT_EQ(doc.pageCount(), 2);
  const ReportPage &p1 = doc.pages[0], &p2 = doc.pages[1];
  EXPECT_EQ(texts(p1, QStringLiteral("lblPag")), QStringLiteral("Pág. 1 de 2"));
  EXPECT_EQ(texts(p2, QStringLiteral("lblPag")), QStringLiteral("Pág. 2 de 2"));
  // Page footer at the bottom margin: 5000 - 500 - 300.
  EXPECT_EQ(p1.ofControl(QStringLiteral("lblPag")).first()->rect.y(), 4200);

  // Page 1: header A at 900, three rows, footer, header B, then six rows of B
  // (the seventh would end at 4300, past the body's bottom at 4200).
  EXPECT_EQ(texts(p1, QStringLiteral("fdGR1")), QStringLiteral("A|B"));
  EXPECT_EQ(tops(p1, QStringLiteral("fdGR1")), (QList<int>{900, 2250}));
  EXPECT_EQ(tops(p1, QStringLiteral("txtNome")).first(), 1200);
  EXPECT_EQ(p1.ofControl(QStringLiteral("txtNome")).size(), 9);
  EXPECT_EQ(texts(p1, QStringLiteral("sumValor")), QStringLiteral("1.234,80")); // 0.1 + 0.2 exactly
  EXPECT_EQ(texts(p1, QStringLiteral("cntNome")), QStringLiteral("3"));
  EXPECT_TRUE(p1.ofControl(QStringLiteral("lblContGR1")).isEmpty());

  // Page 2: B's header again, marked as a continuation, under the page header.
  EXPECT_EQ(texts(p2, QStringLiteral("fdGR1")), QStringLiteral("B|C"));
  EXPECT_EQ(tops(p2, QStringLiteral("fdGR1")).first(), 900);
  EXPECT_EQ(texts(p2, QStringLiteral("lblContGR1")), QStringLiteral("(Continuação)"));
  EXPECT_EQ(tops(p2, QStringLiteral("txtNome")).first(), 1200);
  EXPECT_EQ(texts(p2, QStringLiteral("sumValor")), QStringLiteral("10,00|5,25"));
  EXPECT_EQ(texts(p2, QStringLiteral("cntNome")), QStringLiteral("10|1"));
  EXPECT_EQ(texts(p2, QStringLiteral("totValor")), QStringLiteral("1.250,05"));
  EXPECT_EQ(p2.ofControl(QStringLiteral("totValor")).first()->value.value<Money>(), Money::fromRaw(12500500));

  // One contents entry per group, on the page where its header landed; none for the repeat.
  ASSERT_EQ(doc.bookmarks.size(), 3);
  EXPECT_EQ(doc.bookmarks[1].path, QStringLiteral("B"));
  EXPECT_EQ(doc.bookmarks[1].page, 1);
  EXPECT_EQ(doc.bookmarks[2].page, 2);
}

// A sub-report in the report footer: its own rows, group header and footer
// and sum laid out in the band from the control's place, without its page
// header; the band grows to hold it and moves to the next page whole when it
// no longer fits.
TEST(ReportLayout, ASubReportPrintsItsOwnRowsAndSumsInTheBandThatHoldsIt) {
  auto sub = std::make_shared<Report>();
  ReportDefinition &s = sub->definition();
  s.pageHeader.height = 300;
  s.pageHeader.add(ReportControl::label(QStringLiteral("lblSubTitulo"), QRect(0, 0, 2000, 300), QStringLiteral("X")));
  ReportGroup g;
  g.field = QStringLiteral("Controlo");
  g.header.height = 200;
  g.header.add(ReportControl::label(QStringLiteral("lblSubCab"), QRect(0, 0, 2000, 200), QStringLiteral("Regime")));
  g.footer.height = 200;
  g.footer.add(ReportControl::summary(QStringLiteral("sumSub"), QRect(2000, 0, 1500, 200), QStringLiteral("Valor"),
                                      ReportControl::SummaryFunc::Sum, ReportControl::SummaryScope::Group,
                                      QStringLiteral("#,##0.00")));
  s.groups << g;
  s.detail.height = 200;
  s.detail.add(ReportControl::fieldOf(QStringLiteral("txtReg"), QRect(0, 0, 2000, 200), QStringLiteral("Regime")));
  sub->setRows({{{QStringLiteral("Controlo"), 0},
                 {QStringLiteral("Regime"), QStringLiteral("R1")},
                 {QStringLiteral("Valor"), QStringLiteral("1.25")}},
                {{QStringLiteral("Controlo"), 0},
                 {QStringLiteral("Regime"), QStringLiteral("R2")},
                 {QStringLiteral("Valor"), QStringLiteral("2.5")}},
                {{QStringLiteral("Controlo"), 0},
                 {QStringLiteral("Regime"), QStringLiteral("R3")},
                 {QStringLiteral("Valor"), 3}}});

  ReportDefinition d = groupedListing();
  d.reportFooter.add(
      ReportControl::label(QStringLiteral("lblResumo"), QRect(0, 0, 2000, 300), QStringLiteral("RESUMO :")));
  d.reportFooter.add(ReportControl::subReportOf(QStringLiteral("subResumo"), QRect(500, 300, 4000, 0), sub));

  // Two rows: the footer starts at 2000 (header 900, rows 1200 and 1450, group footer 1700).
  ReportDocument doc = layout(d, rows({{QStringLiteral("A"), 2}}));
  ASSERT_EQ(doc.pageCount(), 1);
  const ReportPage &p = doc.pages[0];
  EXPECT_EQ(tops(p, QStringLiteral("lblResumo")), QList<int>{2000});
  EXPECT_EQ(tops(p, QStringLiteral("lblSubCab")), QList<int>{2300});
  EXPECT_EQ(texts(p, QStringLiteral("txtReg")), QStringLiteral("R1|R2|R3"));
  EXPECT_EQ(tops(p, QStringLiteral("txtReg")), (QList<int>{2500, 2700, 2900}));
  EXPECT_EQ(p.ofControl(QStringLiteral("txtReg")).first()->rect.x(), 1000) << "the control's place in the band";
  EXPECT_EQ(texts(p, QStringLiteral("sumSub")), QStringLiteral("6,75"));
  EXPECT_EQ(tops(p, QStringLiteral("sumSub")), QList<int>{3100});
  EXPECT_TRUE(p.ofControl(QStringLiteral("lblSubTitulo")).isEmpty());
  EXPECT_EQ(texts(p, QStringLiteral("totValor")), QStringLiteral("2,00"));
  EXPECT_EQ(texts(p, QStringLiteral("lblPag")), QStringLiteral("Pág. 1 de 1"));

  // Seven rows end the group at 3250: the footer, 1100 high with its
  // sub-report, no longer fits above 4200 and goes whole to page 2.
  doc = layout(d, rows({{QStringLiteral("A"), 7}}));
  ASSERT_EQ(doc.pageCount(), 2);
  EXPECT_TRUE(doc.pages[0].ofControl(QStringLiteral("txtReg")).isEmpty());
  EXPECT_EQ(tops(doc.pages[1], QStringLiteral("lblResumo")), QList<int>{900});
  EXPECT_EQ(tops(doc.pages[1], QStringLiteral("sumSub")), QList<int>{2000});
  EXPECT_EQ(texts(doc.pages[1], QStringLiteral("sumSub")), QStringLiteral("6,75")) << "run afresh, not summed twice";
}

TEST(ReportLayout, NewPageBeforeEachGroupNeverLeavesAnEmptyFirstPage) {
  ReportDefinition d = groupedListing();
  d.groups[0].header.newPage = ReportSection::NewPage::Before;
  const ReportDocument doc =
      layout(d, rows({{QStringLiteral("A"), 2}, {QStringLiteral("B"), 10}, {QStringLiteral("C"), 1}}));
  ASSERT_EQ(doc.pageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(doc.pages[i].ofControl(QStringLiteral("fdGR1")).size(), 1);
    EXPECT_EQ(tops(doc.pages[i], QStringLiteral("fdGR1")).first(), 900);
  }
  EXPECT_EQ(texts(doc.pages[2], QStringLiteral("lblPag")), QStringLiteral("Pág. 3 de 3"));
}

// Nine rows of A end its footer at 3750: B's header fits (4050) but its first
// row does not; kept with its first row, the header moves to the next page.
TEST(ReportLayout, GroupHeaderKeptWithItsFirstRow) {
  for (const bool keep : {false, true}) {
    ReportDefinition d = groupedListing();
    d.groups[0].keepWithFirstDetail = keep;
    const ReportDocument doc = layout(d, rows({{QStringLiteral("A"), 9}, {QStringLiteral("B"), 2}}));
    ASSERT_EQ(doc.pageCount(), 2) << keep;
    EXPECT_EQ(texts(doc.pages[0], QStringLiteral("fdGR1")), keep ? QStringLiteral("A") : QStringLiteral("A|B"));
    EXPECT_EQ(texts(doc.pages[1], QStringLiteral("fdGR1")), keep ? QStringLiteral("B") : QString());
    EXPECT_EQ(tops(doc.pages[1], QStringLiteral("txtNome")).first(), keep ? 1200 : 900);
  }
}

// Twelve rows of A fill page 1 to the body's bottom: A's footer moves to page 2
// under A's repeated header, which must still show A although the row that
// closed the group is already B's.
TEST(ReportLayout, FooterOnANewPageRepeatsItsOwnGroupHeader) {
  ReportDefinition d = groupedListing();
  d.groups[0].repeatHeader = true;
  const ReportDocument doc =
      layout(d, rows({{QStringLiteral("A"), 12}, {QStringLiteral("B"), 1}}), continuationHandler);
  ASSERT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(doc.pages[0].ofControl(QStringLiteral("sumValor")).size(), 0);
  EXPECT_EQ(texts(doc.pages[1], QStringLiteral("fdGR1")), QStringLiteral("A|B"));
  EXPECT_EQ(texts(doc.pages[1], QStringLiteral("lblContGR1")), QStringLiteral("(Continuação)"));
  EXPECT_EQ(texts(doc.pages[1], QStringLiteral("sumValor")), QStringLiteral("12,00|1,00"));
}

TEST(ReportLayout, SummaryOnlyHidesRowsButKeepsTotals) {
  ReportDefinition d = groupedListing();
  d.detail.visible = false;
  const ReportDocument doc = layout(d, rows({{QStringLiteral("A"), 4}, {QStringLiteral("B"), 30}}));
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_TRUE(doc.pages[0].ofControl(QStringLiteral("txtNome")).isEmpty());
  EXPECT_EQ(texts(doc.pages[0], QStringLiteral("sumValor")), QStringLiteral("4,00|30,00"));
  EXPECT_EQ(texts(doc.pages[0], QStringLiteral("totValor")), QStringLiteral("34,00"));
}

TEST(ReportLayout, NestedGroupsResetInnerTotalsAtOuterBreaks) {
  ReportDefinition d = groupedListing();
  ReportGroup inner;
  inner.field = QStringLiteral("Seccao");
  inner.footer.height = 300;
  inner.footer.add(ReportControl::summary(QStringLiteral("cntSeccao"), QRect(0, 0, 1000, 300), QStringLiteral("Nome"),
                                          ReportControl::SummaryFunc::Count));
  d.groups << inner;
  // The same section value on both sides of a department break is two groups.
  QList<QVariantMap> data = rows({{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}});
  for (auto &r : data)
    r[QStringLiteral("Seccao")] = QStringLiteral("S1");
  const ReportDocument doc = layout(d, data);
  EXPECT_EQ(texts(doc.pages[0], QStringLiteral("cntSeccao")), QStringLiteral("2|1"));
  EXPECT_EQ(texts(doc.pages[0], QStringLiteral("cntNome")), QStringLiteral("2|1"));
}

TEST(ReportLayout, GrowingFieldPushesTheNextRowDown) {
  ReportDefinition d = groupedListing();
  d.groups.clear();
  d.detail.control(QStringLiteral("txtNome"))->canGrow = true;
  QList<QVariantMap> data = rows({{QStringLiteral("A"), 2}});
  data[0][QStringLiteral("Nome")] = QStringLiteral("um nome muito comprido que não cabe numa só linha da coluna");
  const ReportDocument doc = layout(d, data);
  const QList<int> t = tops(doc.pages[0], QStringLiteral("txtNome"));
  ASSERT_EQ(t.size(), 2);
  const ReportPrimitive *first = doc.pages[0].ofControl(QStringLiteral("txtNome")).first();
  EXPECT_GT(first->rect.height(), 250);
  EXPECT_EQ(t[1], t[0] + first->rect.height());
}

// A wrapped text that does not grow and is taller than its box is set from
// the box's top, whatever its vertical alignment: the painter cuts its last
// lines, never its first; one that fits keeps its alignment.
TEST(ReportLayout, AWrappedTextTallerThanItsBoxKeepsItsFirstLine) {
  ReportDefinition d = groupedListing();
  d.groups.clear();
  ReportControl *c = d.detail.control(QStringLiteral("txtNome"));
  c->wordWrap = true;
  c->alignment = Qt::AlignRight | Qt::AlignVCenter;
  QList<QVariantMap> data = rows({{QStringLiteral("A"), 2}});
  data[0][QStringLiteral("Nome")] = QStringLiteral("um nome muito comprido que não cabe numa só linha da coluna");
  data[1][QStringLiteral("Nome")] = QStringLiteral("curto");
  const ReportDocument doc = layout(d, data);
  const auto p = doc.pages[0].ofControl(QStringLiteral("txtNome"));
  ASSERT_EQ(p.size(), 2);
  EXPECT_EQ(p[0]->alignment, Qt::AlignRight | Qt::AlignTop);
  EXPECT_EQ(p[0]->rect.height(), c->rect.height());
  EXPECT_EQ(p[1]->alignment, Qt::AlignRight | Qt::AlignVCenter);
}

TEST(ReportLayout, NoRowsGiveOnePageWithHeadersAndZeroTotal) {
  const ReportDocument doc = layout(groupedListing(), {});
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_EQ(texts(doc.pages[0], QStringLiteral("lblTitulo")), QStringLiteral("Pessoal"));
  EXPECT_EQ(texts(doc.pages[0], QStringLiteral("totValor")), QStringLiteral("0,00"));
  EXPECT_EQ(texts(doc.pages[0], QStringLiteral("lblPag")), QStringLiteral("Pág. 1 de 1"));
}

// The format handler sees the row, may change a control for this band only if
// it sets it each time (a red row must not leave the next rows red).
TEST(ReportLayout, FormatHandlerChangesPersistUntilSetAgain) {
  ReportDefinition d = groupedListing();
  d.groups.clear();
  QList<QVariantMap> data = rows({{QStringLiteral("A"), 3}});
  data[1][QStringLiteral("VerCorLetra")] = 1;
  const ReportDocument doc = layout(d, data, [](ReportFormatEvent &e) {
    if (e.band() != ReportFormatEvent::Band::Detail)
      return;
    const bool red = e.value(QStringLiteral("vercorletra")).toInt() == 1;
    e.control(QStringLiteral("txtNome"))->foreColor = red ? QColor(Qt::red) : QColor(Qt::black);
  });
  const auto cells = doc.pages[0].ofControl(QStringLiteral("txtNome"));
  ASSERT_EQ(cells.size(), 3);
  EXPECT_EQ(cells[0]->color, QColor(Qt::black));
  EXPECT_EQ(cells[1]->color, QColor(Qt::red));
  EXPECT_EQ(cells[2]->color, QColor(Qt::black));
}

TEST(ReportLayout, ReportRunsDataInitializeOnceBeforeItsFirstRun) {
  struct Built : Report {
    int builds = 0;
    void dataInitialize() override {
      ++builds;
      definition() = groupedListing();
      setRows(rows({{QStringLiteral("A"), 1}}));
    }
  } report;
  EXPECT_EQ(report.run().pageCount(), 1);
  EXPECT_EQ(report.run().pageCount(), 1);
  EXPECT_EQ(report.builds, 1);
  EXPECT_EQ(report.caption(), QStringLiteral("Listagem de teste"));
}

// What a page prints of the rows and the report's bands, as control=text@top.
QString printed(const ReportPage &page) {
  QStringList out;
  for (const ReportPrimitive &p : page.primitives)
    if (p.kind == ReportPrimitive::Kind::Text && p.control != QStringLiteral("lblTitulo"))
      out << QStringLiteral("%1=%2@%3").arg(p.control, p.text).arg(p.rect.y());
  return out.join(u' ');
}

// A page-break control ends the page where it stands in its band: what the
// band prints above it stays on the page, what it prints below goes on at the
// top of the next page's body (900, under the page header), and the page
// footer with its page count prints on every page. A break at the top starts
// each row on a page of its own with no empty first page; one at the bottom
// makes what follows, the report footer too, start a new page, and leaves no
// empty page at the end; in the detail's columns likewise. A report header cut
// by a break goes on after the next page's header.
TEST(ReportLayout, APageBreakControlEndsThePageInsideItsBand) {
  const struct {
    const char *caso;
    int quebra; // top of the detail's break; -1: none
    int colunas;
    bool capa; // a report header with a break
    int linhas;
    QStringList paginas;
  } casos[] = {
      {"middle",
       250,
       1,
       false,
       2,
       {"txtNome=A-1@900 lblPag=Pág. 1 de 3@4200", "txtValor=1,00@900 txtNome=A-2@1150 lblPag=Pág. 2 de 3@4200",
        "txtValor=1,00@900 totValor=2,00@1150 lblPag=Pág. 3 de 3@4200"}},
      {"top",
       0,
       1,
       false,
       3,
       {"txtNome=A-1@900 txtValor=1,00@1150 lblPag=Pág. 1 de 3@4200",
        "txtNome=A-2@900 txtValor=1,00@1150 lblPag=Pág. 2 de 3@4200",
        "txtNome=A-3@900 txtValor=1,00@1150 totValor=3,00@1400 lblPag=Pág. 3 de 3@4200"}},
      {"bottom",
       500,
       1,
       false,
       2,
       {"txtNome=A-1@900 txtValor=1,00@1150 lblPag=Pág. 1 de 3@4200",
        "txtNome=A-2@900 txtValor=1,00@1150 lblPag=Pág. 2 de 3@4200", "totValor=2,00@900 lblPag=Pág. 3 de 3@4200"}},
      {"bottom in columns",
       500,
       2,
       false,
       2,
       {"txtNome=A-1@900 txtValor=1,00@1150 lblPag=Pág. 1 de 3@4200",
        "txtNome=A-2@900 txtValor=1,00@1150 lblPag=Pág. 2 de 3@4200", "totValor=2,00@900 lblPag=Pág. 3 de 3@4200"}},
      {"report header",
       -1,
       1,
       true,
       1,
       {"lblCapa=Capa@500 lblPag=Pág. 1 de 2@4200",
        "lblResumo=Resumo@1000 txtNome=A-1@1200 txtValor=1,00@1450 totValor=1,00@1700 lblPag=Pág. 2 de 2@4200"}},
  };
  for (const auto &c : casos) {
    ReportDefinition d = groupedListing();
    d.groups.clear();
    d.detail.height = 500;
    d.detail.control(QStringLiteral("txtValor"))->rect.moveTop(250);
    d.detail.columnCount = c.colunas;
    if (c.quebra >= 0)
      d.detail.add(ReportControl::pageBreakOf(QStringLiteral("pbDetalhe"), c.quebra));
    if (c.capa) {
      d.reportHeader.height = 600;
      d.reportHeader.add(
          ReportControl::label(QStringLiteral("lblCapa"), QRect(0, 0, 2000, 250), QStringLiteral("Capa")));
      d.reportHeader.add(ReportControl::pageBreakOf(QStringLiteral("pbCapa"), 300));
      d.reportHeader.add(
          ReportControl::label(QStringLiteral("lblResumo"), QRect(0, 400, 2000, 200), QStringLiteral("Resumo")));
    }
    const ReportDocument doc = layout(d, rows({{QStringLiteral("A"), c.linhas}}));
    QStringList paginas;
    for (const ReportPage &p : doc.pages)
      paginas << printed(p);
    EXPECT_EQ(paginas.join(u'\n').toStdString(), c.paginas.join(u'\n').toStdString()) << c.caso;
  }
}

namespace {

// The band fills on a page, "section@x,y,w,h", each checked to come before
// every other drawing of its band (painted under its controls).
QStringList fills(const ReportPage &page) {
  QStringList out;
  for (qsizetype i = 0; i < page.primitives.size(); ++i) {
    const ReportPrimitive &p = page.primitives.at(i);
    if (p.kind != ReportPrimitive::Kind::Rect || !p.fill.isValid() || !p.control.isEmpty())
      continue;
    EXPECT_FALSE(p.color.isValid()) << "a band's fill has no border";
    for (qsizetype j = 0; j < i; ++j)
      EXPECT_NE(page.primitives.at(j).band, p.band) << p.section.toStdString() << " drawn over its controls";
    out << QStringLiteral("%1@%2,%3,%4,%5")
               .arg(p.section)
               .arg(p.rect.x())
               .arg(p.rect.y())
               .arg(p.rect.width())
               .arg(p.rect.height());
  }
  return out;
}

} // namespace

// A band with a fill of its own paints it across the print width under its
// controls, a row in the detail's columns across its column; a band cut where
// the page ends fills each piece. Bands without a fill paint none.
TEST(ReportLayout, ABandsFillLiesUnderItsControlsAcrossItsWidth) {
  {
    ReportDefinition d = groupedListing();
    d.groups[0].header.backColor = Qt::white;
    d.detail.backColor = Qt::yellow;
    d.detail.columnCount = 2;
    d.detail.columnSpacing = 200;
    const ReportDocument doc = layout(d, rows({{QStringLiteral("A"), 3}}));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(fills(doc.pages[0]), (QStringList{"GroupHeader1@500,900,5000,300", "Detail@500,1200,2400,250",
                                                "Detail@500,1450,2400,250", "Detail@500,1700,2400,250"}));
    for (const ReportPrimitive &p : doc.pages[0].primitives) {
      if (p.fill.isValid() && p.control.isEmpty()) {
        EXPECT_EQ(p.fill, p.section == QStringLiteral("Detail") ? QColor(Qt::yellow) : QColor(Qt::white));
      }
    }
  }
  {
    ReportDefinition d = groupedListing();
    d.groups[0].header.height = 400;
    d.detail.height = 500;
    d.detail.keepTogether = false;
    d.detail.control(QStringLiteral("txtValor"))->rect.moveTop(250);
    d.detail.backColor = Qt::white;
    const ReportDocument doc = layout(d, rows({{QStringLiteral("A"), 6}}));
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList p1 = fills(doc.pages[0]), p2 = fills(doc.pages[1]);
    ASSERT_EQ(p1.size(), 6);
    EXPECT_EQ(p1.last(), QStringLiteral("Detail@500,3800,5000,250")) << "the row's piece left on the page";
    ASSERT_FALSE(p2.isEmpty());
    EXPECT_EQ(p2.first(), QStringLiteral("Detail@500,900,5000,250")) << "its rest on the next";
  }
}

// A group header cut by a break goes on at the top of the next page, which
// does not repeat it; the pages after that repeat it whole.
TEST(ReportLayout, AGroupHeaderCutByABreakRepeatsOnlyAfterItsRest) {
  ReportDefinition d = groupedListing();
  d.groups[0].repeatHeader = true;
  ReportSection &h = d.groups[0].header;
  h.height = 600;
  h.add(ReportControl::pageBreakOf(QStringLiteral("pbGR1"), 300));
  h.add(ReportControl::label(QStringLiteral("lblGR1"), QRect(0, 300, 2000, 300), QStringLiteral("Nomes")));
  const ReportDocument doc = layout(d, rows({{QStringLiteral("A"), 14}}), continuationHandler);
  ASSERT_EQ(doc.pageCount(), 3);
  EXPECT_EQ(texts(doc.pages[0], QStringLiteral("fdGR1")), QStringLiteral("A"));
  EXPECT_TRUE(doc.pages[0].ofControl(QStringLiteral("lblGR1")).isEmpty());
  EXPECT_TRUE(doc.pages[0].ofControl(QStringLiteral("txtNome")).isEmpty());
  EXPECT_TRUE(doc.pages[1].ofControl(QStringLiteral("fdGR1")).isEmpty());
  EXPECT_EQ(tops(doc.pages[1], QStringLiteral("lblGR1")), QList<int>{900});
  EXPECT_EQ(tops(doc.pages[1], QStringLiteral("txtNome")).size(), 12);
  EXPECT_EQ(texts(doc.pages[2], QStringLiteral("lblContGR1")), QStringLiteral("(Continuação)"));
  EXPECT_EQ(tops(doc.pages[2], QStringLiteral("lblGR1")), QList<int>{1200});
  EXPECT_EQ(tops(doc.pages[2], QStringLiteral("txtNome")).first(), 1500);
}

TEST(ReportPageSetup, SheetInTwipsFollowsTheOrientation) {
  ReportPageSetup s;
  s.margins = QMargins(567, 720, 567, 720);
  EXPECT_EQ(s.pageSize(), QSize(11906, 16838)); // A4
  EXPECT_EQ(s.printableWidth(), 11906 - 2 * 567);
  s.orientation = QPageLayout::Landscape;
  EXPECT_EQ(s.pageSize(), QSize(16838, 11906));
  EXPECT_EQ(s.printableHeight(), 11906 - 2 * 720);
  EXPECT_EQ(ReportPageSetup::fromPageLayout(s.toPageLayout()), s);
}
