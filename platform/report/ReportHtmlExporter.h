#pragma once
// HTML export: one block per page, each text, line, box and picture at its
// place on the page (points), pictures inline.
#include "ReportDocument.h"

class ReportHtmlExporter {
public:
  static QByteArray toBytes(const ReportDocument &doc, int fromPage = 1, int toPage = -1);
  static bool write(const ReportDocument &doc, const QString &path, QString *error = nullptr, int fromPage = 1,
                    int toPage = -1);
};
