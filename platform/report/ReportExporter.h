#pragma once
// Writes a laid-out report, whole or a range of its pages, to a file in one of
// the export formats, named by the codes the export menu uses: "PDF", "HTML",
// "RTF", "EXCEL" (a spreadsheet workbook), "XLS" (the same sheet in the
// Excel 97-2003 format), "TXT" (texts separated by ";") and "TXT2" (plain text
// laid out in columns).
#include "ReportDocument.h"
#include "ReportExportFile.h"

// The writers' shared helpers (saveBytes, fail, emptyMessage) are reached through it too.
class ReportExporter : public ReportExportFile {
public:
  static QStringList formats();
  // The file extension, with its dot, for a format code ("" when unknown).
  static QString extension(const QString &format);
  // False with a Portuguese message in `error` when the format is unknown, the
  // range holds no page or the file cannot be written.
  static bool exportTo(const QString &format, const ReportDocument &doc, const QString &path, QString *error = nullptr,
                       int fromPage = 1, int toPage = -1);
};
