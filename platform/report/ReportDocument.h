#pragma once
// A laid-out report: its pages of primitives, ready for any renderer or exporter.
#include "ReportPage.h"
#include "ReportPageSetup.h"

class ReportDocument {
public:
  struct Bookmark {
    QString path; // levels separated by "\"
    int page = 0; // from 1
  };

  QString caption;
  ReportPageSetup page;
  QString printerName;
  QList<ReportPage> pages;
  QList<Bookmark> bookmarks;

  int pageCount() const { return int(pages.size()); }
  bool isEmpty() const { return pages.isEmpty(); }
};
