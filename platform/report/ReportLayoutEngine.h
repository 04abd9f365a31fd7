#pragma once
// Runs a report definition over its rows and lays the bands out into pages of
// primitives: report header on the first page, page header and footer on every
// page, group headers and footers at each break with their summaries, one
// detail band per row; "page n of m" tokens are resolved once the page count
// is known. A band is never split, but at its page-break controls: one that
// does not fit goes to the next page.
// A sub-report control runs its own report in its band (runStrip).
#include "ReportCursor.h"
#include "ReportDefinition.h"
#include "ReportDocument.h"
#include "ReportFormatEvent.h"

class ReportLayoutEngine {
public:
  using FormatHandler = std::function<void(ReportFormatEvent &)>;

  explicit ReportLayoutEngine(ReportDefinition definition);
  void setFormatHandler(FormatHandler handler) { handler_ = std::move(handler); }
  ReportDocument run(ReportCursor &cursor);
  // Lays the report out as a sub-report: one strip `width` twips wide from the
  // top, its bands one below the other with no page breaks, page header or
  // page footer; `height` is where the last band ends.
  QList<ReportPrimitive> runStrip(ReportCursor &cursor, int width, int &height);

private:
  class Run;
  ReportDefinition definition_;
  FormatHandler handler_;
};
