#include "ReportRtfExporter.h"
#include "ReportExportFile.h"
#include "ReportTextLines.h"

namespace {

QString escape(const QString &text) {
  QString out;
  for (const QChar c : text) {
    const ushort u = c.unicode();
    if (c == u'\\' || c == u'{' || c == u'}')
      out += u'\\' + QString(c);
    else if (c == u'\n')
      out += QStringLiteral("\\line ");
    else if (c == u'\r' || c == u'\t')
      out += u' ';
    else if (u < 0x80)
      out += c;
    else
      out += QStringLiteral("\\u%1?").arg(qint16(u));
  }
  return out;
}

} // namespace

QByteArray ReportRtfExporter::toBytes(const ReportDocument &doc, int fromPage, int toPage) {
  const auto lines = ReportTextLines::of(doc, fromPage, toPage);
  QStringList fonts{QStringLiteral("Arial")};
  QList<QColor> colors{Qt::black};
  for (const auto &line : lines)
    for (const ReportPrimitive *p : line.cells) {
      if (!fonts.contains(p->font.family()))
        fonts << p->font.family();
      if (!colors.contains(p->color))
        colors << p->color;
    }
  const QSize size = doc.page.pageSize();
  const QMargins &m = doc.page.margins;
  QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
  for (int i = 0; i < fonts.size(); ++i)
    out += QStringLiteral("{\\f%1\\fswiss %2;}").arg(i).arg(escape(fonts.at(i)));
  out += QStringLiteral("}{\\colortbl;");
  for (const QColor &c : colors)
    out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
  out += QStringLiteral("}\n\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\n")
             .arg(size.width())
             .arg(size.height())
             .arg(m.left())
             .arg(m.right())
             .arg(m.top())
             .arg(m.bottom())
             .arg(size.width() > size.height() ? QStringLiteral("\\landscape") : QString());
  int lastPage = 0;
  for (const auto &line : lines) {
    if (lastPage != 0 && line.page != lastPage)
      out += QStringLiteral("\\page\n");
    lastPage = line.page;
    QString stops, body;
    for (const ReportPrimitive *p : line.cells) {
      const int x = p->rect.x() - m.left();
      const bool first = body.isEmpty();
      if (p->alignment & Qt::AlignRight) {
        stops += QStringLiteral("\\tqr\\tx%1").arg(x + p->rect.width());
        body += QStringLiteral("\\tab ");
      } else if (p->alignment & Qt::AlignHCenter) {
        stops += QStringLiteral("\\tqc\\tx%1").arg(x + p->rect.width() / 2);
        body += QStringLiteral("\\tab ");
      } else if (!first || x > 20) {
        stops += QStringLiteral("\\tx%1").arg(x);
        body += QStringLiteral("\\tab ");
      }
      body += QStringLiteral("{\\f%1\\fs%2\\cf%3%4%5 %6}")
                  .arg(fonts.indexOf(p->font.family()))
                  .arg(qRound(p->font.pointSizeF() * 2))
                  .arg(colors.indexOf(p->color) + 1)
                  .arg(p->font.bold() ? QStringLiteral("\\b") : QString(),
                       p->font.italic() ? QStringLiteral("\\i") : QString(), escape(p->text));
    }
    out += QStringLiteral("\\pard\\plain%1 %2\\par\n").arg(stops, body);
  }
  out += QStringLiteral("}\n");
  return out.toLatin1();
}

bool ReportRtfExporter::write(const ReportDocument &doc, const QString &path, QString *error, int fromPage,
                              int toPage) {
  if (!ReportTextLines::clampRange(doc, fromPage, toPage)) {
    ReportExportFile::fail(error, ReportExportFile::emptyMessage());
    return false;
  }
  return ReportExportFile::saveBytes(path, toBytes(doc, fromPage, toPage), error);
}
