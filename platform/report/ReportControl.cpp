#include "ReportControl.h"

ReportControl ReportControl::label(const QString &name, const QRect &rect, const QString &text) {
  ReportControl c;
  c.kind = Kind::Label;
  c.name = name;
  c.rect = rect;
  c.text = text;
  return c;
}

ReportControl ReportControl::fieldOf(const QString &name, const QRect &rect, const QString &field,
                                     const QString &format) {
  ReportControl c;
  c.kind = Kind::Field;
  c.name = name;
  c.rect = rect;
  c.field = field;
  c.format = format;
  return c;
}

ReportControl ReportControl::summary(const QString &name, const QRect &rect, const QString &field, SummaryFunc func,
                                     SummaryScope scope, const QString &format) {
  ReportControl c = fieldOf(name, rect, field, format);
  c.kind = Kind::Summary;
  c.summaryFunc = func;
  c.summaryScope = scope;
  return c;
}

ReportControl ReportControl::lineOf(const QString &name, const QLine &line) {
  ReportControl c;
  c.kind = Kind::Line;
  c.name = name;
  c.line = line;
  return c;
}

ReportControl ReportControl::pageBreakOf(const QString &name, int top) {
  ReportControl c;
  c.kind = Kind::PageBreak;
  c.name = name;
  c.rect = QRect(0, top, 0, 0);
  return c;
}

ReportControl ReportControl::subReportOf(const QString &name, const QRect &rect, std::shared_ptr<Report> report) {
  ReportControl c;
  c.kind = Kind::SubReport;
  c.name = name;
  c.rect = rect;
  c.subReport = std::move(report);
  return c;
}
