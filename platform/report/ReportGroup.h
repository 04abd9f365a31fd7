#pragma once
// One group level: rows with the same value of `field` form a group, opened by
// its header and closed by its footer.
#include "ReportSection.h"

class ReportGroup {
public:
  QString name;
  QString field;
  ReportSection header;
  ReportSection footer;
  bool repeatHeader = false;        // the header prints again at the top of every page the group continues on
  bool keepWithFirstDetail = false; // the header never stays alone at the bottom of a page
};
