#include "ReportCsvExporter.h"
#include "ReportExportFile.h"
#include "ReportTextLines.h"

QByteArray ReportCsvExporter::toBytes(const ReportDocument &doc, int fromPage, int toPage) {
  QString out;
  for (const auto &line : ReportTextLines::of(doc, fromPage, toPage)) {
    QStringList cells;
    for (const ReportPrimitive *p : line.cells) {
      QString t = p->text;
      if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r'))
        t = u'"' + t.replace(u'"', QStringLiteral("\"\"")) + u'"';
      cells << t;
    }
    out += cells.join(u';') + QStringLiteral("\r\n");
  }
  return out.toUtf8();
}

bool ReportCsvExporter::write(const ReportDocument &doc, const QString &path, QString *error, int fromPage,
                              int toPage) {
  if (!ReportTextLines::clampRange(doc, fromPage, toPage)) {
    ReportExportFile::fail(error, ReportExportFile::emptyMessage());
    return false;
  }
  return ReportExportFile::saveBytes(path, toBytes(doc, fromPage, toPage), error);
}
