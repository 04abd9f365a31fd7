#include "ReportPdfWriter.h"
#include "ReportExportFile.h"
#include "ReportGlyphCache.h"
#include "ReportPainter.h"
#include "ReportTextLines.h"

#include "platform/sys/AtomicFile.h"

#include <QPdfWriter>

bool ReportPdfWriter::write(const ReportDocument &doc, const QString &path, QString *error, int fromPage, int toPage) {
  if (!ReportTextLines::clampRange(doc, fromPage, toPage)) {
    ReportExportFile::fail(error, ReportExportFile::emptyMessage());
    return false;
  }
  // Written beside the target and renamed into place when whole: a failure or
  // a kill half-way leaves the file that was there as it was.
  AtomicSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    ReportExportFile::fail(error, AtomicFile::openError(path));
    return false;
  }
  QPdfWriter writer(&file);
  writer.setCreator(QStringLiteral("Quorvent"));
  writer.setTitle(doc.caption);
  writer.setResolution(1440);
  writer.setPageLayout(QPageLayout(doc.page.paper, doc.page.orientation, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) {
    file.cancelWriting();
    ReportExportFile::fail(error, QStringLiteral("Não foi possível criar o ficheiro %1.").arg(path));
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
  if (!file.commit()) {
    ReportExportFile::fail(error, file.error() == QFileDevice::WriteError ? AtomicFile::writeError(path)
                                                                          : AtomicFile::commitError(path));
    return false;
  }
  return true;
}
