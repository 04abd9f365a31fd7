#include "ReportExporter.h"
#include "ReportCsvExporter.h"
#include "ReportHtmlExporter.h"
#include "ReportPdfWriter.h"
#include "ReportRtfExporter.h"
#include "ReportTextExporter.h"
#include "ReportXlsExporter.h"
#include "ReportXlsxExporter.h"

QStringList ReportExporter::formats() {
  return {QStringLiteral("EXCEL"), QStringLiteral("HTML"), QStringLiteral("PDF"),
          QStringLiteral("RTF"),   QStringLiteral("TXT"),  QStringLiteral("TXT2")};
}

QString ReportExporter::extension(const QString &format) {
  const QString f = format.toUpper();
  if (f == u"EXCEL")
    return QStringLiteral(".xlsx");
  if (f == u"XLS")
    return QStringLiteral(".xls");
  if (f == u"HTML")
    return QStringLiteral(".html");
  if (f == u"PDF")
    return QStringLiteral(".pdf");
  if (f == u"RTF")
    return QStringLiteral(".rtf");
  if (f == u"TXT" || f == u"TXT2")
    return QStringLiteral(".txt");
  return {};
}

bool ReportExporter::exportTo(const QString &format, const ReportDocument &doc, const QString &path, QString *error,
                              int fromPage, int toPage) {
  const QString f = format.toUpper();
  if (f == u"EXCEL")
    return ReportXlsxExporter::write(doc, path, error, fromPage, toPage);
  if (f == u"XLS")
    return ReportXlsExporter::write(doc, path, error, fromPage, toPage);
  if (f == u"HTML")
    return ReportHtmlExporter::write(doc, path, error, fromPage, toPage);
  if (f == u"PDF")
    return ReportPdfWriter::write(doc, path, error, fromPage, toPage);
  if (f == u"RTF")
    return ReportRtfExporter::write(doc, path, error, fromPage, toPage);
  if (f == u"TXT")
    return ReportCsvExporter::write(doc, path, error, fromPage, toPage);
  if (f == u"TXT2")
    return ReportTextExporter::write(doc, path, error, fromPage, toPage);
  fail(error, QStringLiteral("Formato de exportação desconhecido: %1").arg(format));
  return false;
}
