#include "ReportPdfWriter.h"
#include "ReportExporter.h"
#include "ReportGlyphCache.h"
#include "ReportPainter.h"
#include "ReportTextLines.h"

#include <QPdfWriter>

bool ReportPdfWriter::write(const ReportDocument &doc, const QString &path, QString *error, int fromPage, int toPage) {
  if (!ReportTextLines::clampRange(doc, fromPage, toPage)) {
    ReportExporter::fail(error, ReportExporter::emptyMessage());
    return false;
  }
  QPdfWriter writer(path);
  writer.setCreator(QStringLiteral("Quorvent"));
  writer.setTitle(doc.caption);
  writer.setResolution(1440);
  writer.setPageLayout(QPageLayout(doc.page.paper, doc.page.orientation, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) {
    ReportExporter::fail(error, QStringLiteral("Não foi possível criar o ficheiro %1.").arg(path));
    return false;
  }
  const qreal scale = writer.resolution() / 1440.0;
  ReportGlyphCache glyphs; // the pages' labels and repeated values laid out once
  for (int i = fromPage - 1; i < toPage; ++i) {
    if (i > fromPage - 1)
      writer.newPage();
    ReportPainter::paint(painter, doc.pages.at(i), scale, &glyphs);
  }
  painter.end();
  return true;
}
