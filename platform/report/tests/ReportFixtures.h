#pragma once
// Small reports shared by the tests.
#include "platform/report/Report.h"
#include "platform/report/ReportLayoutEngine.h"
#include "platform/report/ReportRowsCursor.h"

#include <QProcess>
#include <QStandardPaths>

namespace fixtures {

// A page of 6000 x 5000 twips with 500 margins: the body holds 3300 twips
// between a 400 page header and a 300 page footer.
inline ReportDefinition groupedListing() {
  ReportDefinition d;
  d.caption = QStringLiteral("Listagem de teste");
  d.page.paper = QPageSize(QSizeF(300, 250), QPageSize::Point, QString(), QPageSize::ExactMatch);
  d.page.margins = QMargins(500, 500, 500, 500);
  d.pageHeader.height = 400;
  d.pageHeader.add(
      ReportControl::label(QStringLiteral("lblTitulo"), QRect(0, 0, 5000, 300), QStringLiteral("Pessoal")));
  d.pageFooter.height = 300;
  ReportControl pag = ReportControl::label(QStringLiteral("lblPag"), QRect(2000, 0, 3000, 300),
                                           QStringLiteral("Pág. {pagina} de {paginas}"));
  pag.alignment = Qt::AlignRight | Qt::AlignVCenter;
  d.pageFooter.add(pag);

  ReportGroup g;
  g.name = QStringLiteral("Dept");
  g.field = QStringLiteral("Dept");
  g.header.name = QStringLiteral("GroupHeader1");
  g.header.height = 300;
  g.header.add(ReportControl::fieldOf(QStringLiteral("fdGR1"), QRect(0, 0, 2000, 300), QStringLiteral("Dept")));
  ReportControl cont =
      ReportControl::label(QStringLiteral("lblContGR1"), QRect(3000, 0, 2000, 300), QStringLiteral("(Continuação)"));
  cont.visible = false;
  g.header.add(cont);
  g.footer.name = QStringLiteral("GroupFooter1");
  g.footer.height = 300;
  g.footer.add(ReportControl::summary(QStringLiteral("sumValor"), QRect(2500, 0, 1500, 300), QStringLiteral("Valor"),
                                      ReportControl::SummaryFunc::Sum, ReportControl::SummaryScope::Group,
                                      QStringLiteral("#,##0.00")));
  g.footer.add(ReportControl::summary(QStringLiteral("cntNome"), QRect(0, 0, 1000, 300), QStringLiteral("Nome"),
                                      ReportControl::SummaryFunc::Count));
  d.groups << g;

  d.detail.height = 250;
  d.detail.add(ReportControl::fieldOf(QStringLiteral("txtNome"), QRect(0, 0, 2500, 250), QStringLiteral("Nome")));
  ReportControl valor = ReportControl::fieldOf(QStringLiteral("txtValor"), QRect(2500, 0, 1500, 250),
                                               QStringLiteral("Valor"), QStringLiteral("#,##0.00"));
  valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
  d.detail.add(valor);

  d.reportFooter.height = 300;
  d.reportFooter.add(ReportControl::summary(QStringLiteral("totValor"), QRect(2500, 0, 1500, 300),
                                            QStringLiteral("Valor"), ReportControl::SummaryFunc::Sum,
                                            ReportControl::SummaryScope::Report, QStringLiteral("#,##0.00")));
  return d;
}

inline QList<QVariantMap> rows(const QList<QPair<QString, int>> &groups) {
  QList<QVariantMap> out;
  int n = 0;
  for (const auto &[dept, count] : groups)
    for (int i = 0; i < count; ++i)
      out << QVariantMap{{QStringLiteral("Dept"), dept},
                         {QStringLiteral("Nome"), QStringLiteral("%1-%2").arg(dept).arg(++n)},
                         {QStringLiteral("Valor"), 1.0}};
  return out;
}

// Shows "(Continuação)" on repeated headers and adds a contents entry per group.
inline void continuationHandler(ReportFormatEvent &e) {
  if (e.band() != ReportFormatEvent::Band::GroupHeader)
    return;
  e.control(QStringLiteral("lblContGR1"))->visible = e.repeated();
  if (!e.repeated())
    e.addBookmark(e.control(QStringLiteral("fdGR1"))->text);
}

inline ReportDocument layout(const ReportDefinition &d, const QList<QVariantMap> &data,
                             ReportLayoutEngine::FormatHandler handler = {}) {
  ReportLayoutEngine engine(d);
  engine.setFormatHandler(std::move(handler));
  ReportRowsCursor cursor(data);
  return engine.run(cursor);
}

// Tops of a control's texts on a page.
inline QList<int> tops(const ReportPage &page, const QString &control) {
  QList<int> out;
  for (const ReportPrimitive *p : page.ofControl(control))
    out << p->rect.y();
  return out;
}

// A one-page list without groups: a title and two columns.
inline ReportDocument smallList() {
  ReportDefinition d;
  d.caption = QStringLiteral("Lista");
  d.page.margins = QMargins(500, 500, 500, 500);
  d.pageHeader.height = 300;
  d.pageHeader.add(ReportControl::label(QStringLiteral("lblTitulo"), QRect(0, 0, 2400, 300), QStringLiteral("Lista")));
  d.detail.height = 250;
  d.detail.add(ReportControl::fieldOf(QStringLiteral("txtNome"), QRect(0, 0, 1200, 250), QStringLiteral("Nome")));
  ReportControl valor = ReportControl::fieldOf(QStringLiteral("txtValor"), QRect(1200, 0, 960, 250),
                                               QStringLiteral("Valor"), QStringLiteral("0.00"));
  valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
  d.detail.add(valor);
  return layout(d, {{{QStringLiteral("Nome"), QStringLiteral("José")}, {QStringLiteral("Valor"), 1.5}},
                    {{QStringLiteral("Nome"), QStringLiteral("Rui; \"Jr\"")}, {QStringLiteral("Valor"), 20}}});
}

// Text of a PDF through pdftotext; pages end with a form feed.
inline QString pdfText(const QString &path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace fixtures
