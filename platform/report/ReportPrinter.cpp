#include "ReportPrinter.h"
#include "ReportExporter.h"
#include "ReportPainter.h"
#include "ReportTextLines.h"

#include <QPrinter>

void ReportPrinter::setUp(QPrinter &printer, const ReportDocument &doc) {
  if (!doc.printerName.trimmed().isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
    printer.setPrinterName(doc.printerName);
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(doc.page.paper, doc.page.orientation, QMarginsF()));
  printer.setDocName(doc.caption);
}

bool ReportPrinter::print(const ReportDocument &doc, QPrinter &printer, QString *error, int fromPage, int toPage) {
  if (!ReportTextLines::clampRange(doc, fromPage, toPage)) {
    ReportExporter::fail(error, ReportExporter::emptyMessage());
    return false;
  }
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) {
    ReportExporter::fail(error, QStringLiteral("Não foi possível imprimir em %1.").arg(printer.printerName()));
    return false;
  }
  const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
  const QSize page = doc.page.pageSize();
  const qreal scale = qMin(sheet.width() / page.width(), sheet.height() / page.height());
  for (int i = fromPage - 1; i < toPage; ++i) {
    if (i > fromPage - 1)
      printer.newPage();
    ReportPainter::paint(painter, doc.pages.at(i), scale);
  }
  painter.end();
  return true;
}
