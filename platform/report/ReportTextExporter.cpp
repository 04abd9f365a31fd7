#include "ReportTextExporter.h"
#include "ReportExportFile.h"
#include "ReportTextLines.h"

QByteArray ReportTextExporter::toBytes(const ReportDocument &doc, int fromPage, int toPage) {
  const int left = doc.page.margins.left();
  QString out;
  int lastPage = 0;
  for (const auto &line : ReportTextLines::of(doc, fromPage, toPage)) {
    if (lastPage != 0 && line.page != lastPage)
      out += u'\f';
    lastPage = line.page;
    QString row;
    for (const ReportPrimitive *p : line.cells) {
      const int start = qMax(0, (p->rect.x() - left) / TwipsPerChar);
      const int width = qMax(1, p->rect.width() / TwipsPerChar);
      QString t = p->text.simplified().left(width);
      int col = start;
      if (p->alignment & Qt::AlignRight)
        col = start + width - int(t.size());
      else if (p->alignment & Qt::AlignHCenter)
        col = start + (width - int(t.size())) / 2;
      if (row.size() < col + t.size())
        row = row.leftJustified(col + t.size(), u' ');
      row.replace(col, t.size(), t);
    }
    while (row.endsWith(u' '))
      row.chop(1);
    out += row + QStringLiteral("\r\n");
  }
  return out.toUtf8();
}

bool ReportTextExporter::write(const ReportDocument &doc, const QString &path, QString *error, int fromPage,
                               int toPage) {
  if (!ReportTextLines::clampRange(doc, fromPage, toPage)) {
    ReportExportFile::fail(error, ReportExportFile::emptyMessage());
    return false;
  }
  return ReportExportFile::saveBytes(path, toBytes(doc, fromPage, toPage), error);
}
