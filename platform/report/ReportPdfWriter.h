#pragma once
// Writes laid-out pages into a PDF file, drawn as on screen.
#include "ReportDocument.h"

class ReportPdfWriter {
public:
  static bool write(const ReportDocument &doc, const QString &path, QString *error = nullptr, int fromPage = 1,
                    int toPage = -1);
};
