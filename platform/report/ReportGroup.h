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
  bool repeatHeader = false; // the header prints again at the top of every page the group continues on
  // With repeatHeader: also at the top of each further column of the detail
  // the group continues in (columns laid down, then across).
  bool repeatInColumns = false;
  // With repeatHeader: not on a page or column that only the group's end
  // (its footer, or an inner group's) moves to.
  bool repeatNeedsDetail = false;
  bool keepWithFirstDetail = false; // the header never stays alone at the bottom of a page
  // The whole group, header to footer, starts on a new page when it does not
  // fit in what is left of the page but fits on a page of its own.
  bool keepTogether = false;
};
