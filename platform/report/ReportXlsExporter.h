#pragma once
// Spreadsheet export in the classic Excel 97-2003 format (.xls): the workbook
// the XLSX writer makes, turned into the older format by the spreadsheet
// converter of the workstation (ssconvert, of the gnumeric package), run with
// an argument list. The file appears whole or not at all.
#include "ReportDocument.h"

class ReportXlsExporter {
public:
  static bool write(const ReportDocument &doc, const QString &path, QString *error = nullptr, int fromPage = 1,
                    int toPage = -1);
  // The converter's program name, looked up on the PATH.
  static QString &converter();
};
