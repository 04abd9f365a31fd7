#include "ReportHtmlExporter.h"
#include "ReportExportFile.h"
#include "ReportTextLines.h"

#include <QBuffer>

namespace {

QString pt(int twips) {
  return QString::number(twips / 20.0, 'f', 2) + QStringLiteral("pt");
}

QString textStyle(const ReportPrimitive &p) {
  QString s = QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-family:'%5';font-size:%6pt;color:%7;")
                  .arg(pt(p.rect.x()), pt(p.rect.y()), pt(p.rect.width()), pt(p.rect.height()),
                       p.font.family().toHtmlEscaped(), QString::number(p.font.pointSizeF()), p.color.name());
  if (p.font.bold())
    s += QStringLiteral("font-weight:bold;");
  if (p.font.italic())
    s += QStringLiteral("font-style:italic;");
  if (p.font.underline())
    s += QStringLiteral("text-decoration:underline;");
  s += QStringLiteral("justify-content:%1;")
           .arg(p.alignment & Qt::AlignRight     ? QStringLiteral("flex-end")
                : p.alignment & Qt::AlignHCenter ? QStringLiteral("center")
                                                 : QStringLiteral("flex-start"));
  s += QStringLiteral("align-items:%1;")
           .arg(p.alignment & Qt::AlignBottom    ? QStringLiteral("flex-end")
                : p.alignment & Qt::AlignVCenter ? QStringLiteral("center")
                                                 : QStringLiteral("flex-start"));
  if (p.wordWrap)
    s += QStringLiteral("white-space:normal;");
  return s;
}

} // namespace

QByteArray ReportHtmlExporter::toBytes(const ReportDocument &doc, int fromPage, int toPage) {
  QString out;
  out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
             .arg(doc.caption.toHtmlEscaped());
  out += QStringLiteral("<style>\nbody{background:#808080;margin:0}\n"
                        ".pg{position:relative;background:#fff;margin:12pt auto;overflow:hidden}\n"
                        ".pg>div{position:absolute;display:flex;overflow:hidden;white-space:pre}\n"
                        ".pg>svg,.pg>img{position:absolute}\n</style>\n</head>\n<body>\n");
  if (!ReportTextLines::clampRange(doc, fromPage, toPage))
    return (out + QStringLiteral("</body>\n</html>\n")).toUtf8();
  const QSize size = doc.page.pageSize();
  for (int i = fromPage - 1; i < toPage; ++i) {
    const ReportPage &page = doc.pages.at(i);
    out += QStringLiteral("<div class=\"pg\" id=\"p%1\" style=\"width:%2;height:%3\">\n")
               .arg(page.number)
               .arg(pt(size.width()), pt(size.height()));
    QString svg, items;
    for (const ReportPrimitive &p : page.primitives) {
      switch (p.kind) {
      case ReportPrimitive::Kind::Text:
        items += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(textStyle(p), p.text.toHtmlEscaped());
        break;
      case ReportPrimitive::Kind::Line:
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                   .arg(p.line.x1())
                   .arg(p.line.y1())
                   .arg(p.line.x2())
                   .arg(p.line.y2())
                   .arg(p.color.name())
                   .arg(p.penWidth);
        break;
      case ReportPrimitive::Kind::Rect:
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" "
                              "stroke-width=\"%7\"/>\n")
                   .arg(p.rect.x())
                   .arg(p.rect.y())
                   .arg(p.rect.width())
                   .arg(p.rect.height())
                   .arg(p.fill.isValid() ? p.fill.name() : QStringLiteral("none"),
                        p.color.isValid() ? p.color.name() : QStringLiteral("none"))
                   .arg(p.penWidth);
        if (p.checkBox && p.value.toBool())
          svg +=
              QStringLiteral("<path d=\"M%1 %2 L%3 %4 L%5 %6\" fill=\"none\" stroke=\"#000\" stroke-width=\"%7\"/>\n")
                  .arg(p.rect.x() + p.rect.width() / 5)
                  .arg(p.rect.y() + p.rect.height() / 2)
                  .arg(p.rect.x() + p.rect.width() / 2)
                  .arg(p.rect.y() + p.rect.height() * 4 / 5)
                  .arg(p.rect.x() + p.rect.width() * 4 / 5)
                  .arg(p.rect.y() + p.rect.height() / 5)
                  .arg(p.penWidth * 2);
        break;
      case ReportPrimitive::Kind::Image: {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        p.image.save(&buf, "PNG");
        // A stretched picture fills its box; the others keep their shape within it.
        const bool estica = p.imageSizing == ReportPrimitive::ImageSizing::Stretch;
        items += QStringLiteral("<img style=\"left:%1;top:%2;%6width:%3;%6height:%4\" alt=\"\" "
                                "src=\"data:image/png;base64,%5\">\n")
                     .arg(pt(p.rect.x()), pt(p.rect.y()), pt(p.rect.width()), pt(p.rect.height()),
                          QString::fromLatin1(png.toBase64()), estica ? QString() : QStringLiteral("max-"));
        break;
      }
      }
    }
    if (!svg.isEmpty())
      out += QStringLiteral("<svg viewBox=\"0 0 %1 %2\" style=\"left:0;top:0;width:%3;height:%4\">\n%5</svg>\n")
                 .arg(size.width())
                 .arg(size.height())
                 .arg(pt(size.width()), pt(size.height()), svg);
    out += items + QStringLiteral("</div>\n");
  }
  out += QStringLiteral("</body>\n</html>\n");
  return out.toUtf8();
}

bool ReportHtmlExporter::write(const ReportDocument &doc, const QString &path, QString *error, int fromPage,
                               int toPage) {
  if (!ReportTextLines::clampRange(doc, fromPage, toPage)) {
    ReportExportFile::fail(error, ReportExportFile::emptyMessage());
    return false;
  }
  return ReportExportFile::saveBytes(path, toBytes(doc, fromPage, toPage), error);
}
