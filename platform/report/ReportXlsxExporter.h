#pragma once
// Spreadsheet export (XLSX): one worksheet, one row per line of texts, one
// column per distinct left edge of the texts; numeric values are written as
// numbers with as many decimals as the report shows.
#include "ReportDocument.h"

class ReportXlsxExporter {
public:
  static bool write(const ReportDocument &doc, const QString &path, QString *error = nullptr, int fromPage = 1,
                    int toPage = -1);
};
