#include "Report.h"
#include "ReportLayoutEngine.h"
#include "ReportRowsCursor.h"

void Report::setRows(QList<QVariantMap> rows) {
  cursorFactory_ = [rows = std::move(rows)] { return std::make_unique<ReportRowsCursor>(rows); };
}

std::unique_ptr<ReportCursor> Report::openCursor() {
  if (cursorFactory_)
    return cursorFactory_();
  return std::make_unique<ReportRowsCursor>(QList<QVariantMap>());
}

void Report::format(ReportFormatEvent &event) {
  if (formatHandler_)
    formatHandler_(event);
}

ReportDocument Report::run() {
  if (!initialised_) {
    initialised_ = true;
    dataInitialize();
  }
  std::unique_ptr<ReportCursor> cursor = openCursor();
  ReportLayoutEngine engine(definition_);
  engine.setFormatHandler([this](ReportFormatEvent &e) { format(e); });
  ReportRowsCursor none{QList<QVariantMap>()};
  return engine.run(cursor ? *cursor : none);
}
