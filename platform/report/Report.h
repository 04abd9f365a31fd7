#pragma once
// A report ready to run: its definition, where its rows come from and its
// format handler. Reports that build themselves from other settings (a grid's
// layout, a listing) derive from it and finish their definition in
// dataInitialize(), which runs once, just before the first run.
#include "ReportCursor.h"
#include "ReportDefinition.h"
#include "ReportDocument.h"
#include "ReportFormatEvent.h"

#include <memory>

class Report {
public:
  Report() = default;
  explicit Report(ReportDefinition definition) : definition_(std::move(definition)) {}
  virtual ~Report() = default;
  Report(const Report &) = delete;
  Report &operator=(const Report &) = delete;

  ReportDefinition &definition() { return definition_; }
  const ReportDefinition &definition() const { return definition_; }
  // The report's own caption, shown as the preview window's title.
  QString caption() const { return definition_.caption; }
  void setCaption(const QString &caption) { definition_.caption = caption; }

  void setRows(QList<QVariantMap> rows);
  void setCursorFactory(std::function<std::unique_ptr<ReportCursor>()> factory) { cursorFactory_ = std::move(factory); }
  void setFormatHandler(std::function<void(ReportFormatEvent &)> handler) { formatHandler_ = std::move(handler); }

  // Lays the report out over its rows.
  ReportDocument run();
  // Lays it out as a sub-report: one strip `width` twips wide, without pages;
  // `height` is where its last band ends.
  QList<ReportPrimitive> runStrip(int width, int &height);
  // A page of the last run (from 1) has gone to a printer. Told once for
  // each page printed, in order, every time it is printed again.
  virtual void pagePrinted(int /*page*/) {}

protected:
  virtual void dataInitialize() {}
  virtual std::unique_ptr<ReportCursor> openCursor();
  virtual void format(ReportFormatEvent &event);

private:
  template <typename Lay> auto lay(Lay &&how);
  ReportDefinition definition_;
  bool initialised_ = false;
  std::function<std::unique_ptr<ReportCursor>()> cursorFactory_;
  std::function<void(ReportFormatEvent &)> formatHandler_;
};
