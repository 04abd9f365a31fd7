#pragma once
// One control of a report section: a label, a bound field, a summary, a check
// box, a line, a rectangle, a picture, a sub-report or a page break. Positions
// are twips: left from the left margin, top from the top of the section.
#include "ReportPrimitive.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QVariant>
#include <memory>

class Report;

class ReportControl {
public:
  enum class Kind { Label, Field, Summary, CheckBox, Line, Rect, Image, SubReport, PageBreak };
  enum class SummaryFunc { Sum, Count, Average, Min, Max, DistinctCount };
  // Page: the rows placed on each page (printed in its page footer, or in the
  // band holding it as the page goes on).
  enum class SummaryScope { Group, Report, Page };
  // A running summary carries on past the breaks that would start it again:
  // Group, until its own group (`summaryGroup`) starts again; All, never.
  enum class SummaryRunning { None, Group, All };
  enum Border { NoBorder = 0, LeftBorder = 1, TopBorder = 2, RightBorder = 4, BottomBorder = 8, AllBorders = 15 };

  // Written in a label's text (or a field's after its format event), they
  // become the page number and the page count once the whole report is laid out.
  static inline const QString PageToken = QStringLiteral("{pagina}");
  static inline const QString PageCountToken = QStringLiteral("{paginas}");

  Kind kind = Kind::Label;
  QString name;
  QString tag; // free for the report's own format handlers
  QRect rect;  // Line: the line runs from (left, top) to (right + 1, bottom + 1) of `line`
  QLine line;
  bool visible = true;
  // Settled once the whole report is laid out: the control prints only on the
  // last page, or on every page but the last.
  ReportPrimitive::PageCondition pageCondition = ReportPrimitive::PageCondition::Always;

  // Text: a label's caption; for a field or summary the formatted value,
  // filled by the engine before the section's format event.
  QString text;
  QVariant value;
  QString field;  // data column of a field, summary, check box or picture
  QString format; // output format of a field or summary (see ReportFormat)
  QFont font{QStringLiteral("Arial"), 8};
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool wordWrap = false;
  bool canGrow = false; // a wrapped text taller than the control makes its section taller
  // A text turned about its box's centre, in tenths of a degree anticlockwise
  // (900: read from bottom to top); its lines then run across the turned box.
  int angle = 0;
  QColor foreColor = Qt::black;
  QColor backColor; // invalid: see-through
  int borders = NoBorder;
  QColor borderColor = Qt::black;
  int penWidth = 15; // lines and borders, twips

  QImage image; // a picture's own image; with a field, the field's bytes are the picture
  ReportPrimitive::ImageSizing imageSizing = ReportPrimitive::ImageSizing::Zoom;
  // Where a picture clipped or zoomed into its box sits in it.
  Qt::Alignment imageAlignment = Qt::AlignLeft | Qt::AlignTop;

  // A sub-report: a report of its own (its rows, bands, groups and summaries)
  // laid out in the band at the control's place, as wide as the control, each
  // time the band is; the band grows to hold it. It has no pages: its page
  // header and footer are not printed, and it moves to a new page only with
  // the band that holds it.
  std::shared_ptr<Report> subReport;

  SummaryFunc summaryFunc = SummaryFunc::Sum;
  SummaryScope summaryScope = SummaryScope::Group;
  // Group level (0 outermost) whose rows a group summary covers; -1: the group of
  // the section holding it. In a detail band a summary shows the value so far.
  int summaryGroup = -1;
  SummaryRunning summaryRunning = SummaryRunning::None;

  static ReportControl label(const QString &name, const QRect &rect, const QString &text);
  static ReportControl fieldOf(const QString &name, const QRect &rect, const QString &field,
                               const QString &format = QString());
  static ReportControl summary(const QString &name, const QRect &rect, const QString &field, SummaryFunc func,
                               SummaryScope scope = SummaryScope::Group, const QString &format = QString());
  static ReportControl lineOf(const QString &name, const QLine &line);
  // A page break at `top` in its band: what the band prints above it ends the
  // page, what it prints from there on starts the next one.
  static ReportControl pageBreakOf(const QString &name, int top);
  static ReportControl subReportOf(const QString &name, const QRect &rect, std::shared_ptr<Report> report);
};
