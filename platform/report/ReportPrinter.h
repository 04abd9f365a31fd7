#pragma once
// Prints laid-out pages on a printer: each page scaled to the printer's sheet
// when the two differ, never stretched.
#include "ReportDocument.h"

class QPrinter;

class ReportPrinter {
public:
  // Gives the printer the report's own printer (when it names one), paper and orientation.
  static void setUp(QPrinter &printer, const ReportDocument &doc);
  static bool print(const ReportDocument &doc, QPrinter &printer, QString *error = nullptr, int fromPage = 1,
                    int toPage = -1);
};
