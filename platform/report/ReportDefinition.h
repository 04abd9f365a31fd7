#pragma once
// A banded report as plain values: page setup, report, page and group headers
// and footers around the detail band. It knows nothing of where its rows come
// from nor of the grid or listing that built it.
#include "ReportGroup.h"
#include "ReportPageSetup.h"

class ReportDefinition {
public:
  ReportDefinition();

  QString caption;
  ReportPageSetup page;
  QString printerName; // the printer the report prints on; empty: the system's default
  int printWidth = 0;  // twips the detail's columns share; 0: the page's printable width
  ReportSection reportHeader;
  ReportSection pageHeader;
  ReportSection detail;
  ReportSection pageFooter;
  ReportSection reportFooter;
  QList<ReportGroup> groups; // outermost first

  // Finds a section by name among the fixed ones and the groups' headers and footers.
  ReportSection *section(const QString &name);
  // Finds a control by name in any section.
  ReportControl *control(const QString &name);
  QList<ReportSection *> allSections();
};
