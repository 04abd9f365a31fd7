#pragma once
// Text export with the cells of each line separated by ";" (UTF-8, CRLF). A
// cell holding ";", a quote or a line break is quoted, quotes doubled.
#include "ReportDocument.h"

class ReportCsvExporter {
public:
  static QByteArray toBytes(const ReportDocument &doc, int fromPage = 1, int toPage = -1);
  static bool write(const ReportDocument &doc, const QString &path, QString *error = nullptr, int fromPage = 1,
                    int toPage = -1);
};
