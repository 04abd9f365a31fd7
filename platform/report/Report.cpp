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

template <typename Lay> auto Report::lay(Lay &&how) {
  if (!initialised_) {
    initialised_ = true;
    dataInitialize();
  }
  std::unique_ptr<ReportCursor> cursor = openCursor();
  ReportLayoutEngine engine(definition_);
  engine.setFormatHandler([this](ReportFormatEvent &e) { format(e); });
  ReportRowsCursor none{QList<QVariantMap>()};
  return how(engine, cursor ? *cursor : none);
}

ReportDocument Report::run() {
  return lay([](ReportLayoutEngine &e, ReportCursor &c) { return e.run(c); });
}

QList<ReportPrimitive> Report::runStrip(int width, int &height) {
  return lay([&](ReportLayoutEngine &e, ReportCursor &c) { return e.runStrip(c, width, height); });
}
