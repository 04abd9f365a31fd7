#pragma once
// The texts of a page set arranged as lines of cells, for the exporters that
// write rows of text rather than drawings: texts of one band that share a top
// form one line, their cells ordered from left to right.
#include "ReportDocument.h"

class ReportTextLines {
public:
  struct Line {
    int page = 0; // from 1
    int top = 0;  // twips from the top of the page
    QList<const ReportPrimitive *> cells;
  };

  // Pages fromPage..toPage (from 1; toPage < 1 means the last page).
  static QList<Line> of(const ReportDocument &doc, int fromPage = 1, int toPage = -1);
  // Clamps a page range to the document; false when it selects no page.
  static bool clampRange(const ReportDocument &doc, int &fromPage, int &toPage);
};
