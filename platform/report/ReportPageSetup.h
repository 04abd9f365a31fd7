#pragma once
// Paper, orientation and margins of a report. Every distance is in twips
// (1440 to the inch), the unit of the whole report engine.
#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QSize>

class ReportPageSetup {
public:
  static constexpr int TwipsPerInch = 1440;
  static constexpr int TwipsPerPoint = 20;

  QPageSize paper{QPageSize::A4};
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMargins margins{720, 720, 720, 720}; // left, top, right, bottom

  // The sheet as it lies (width and height swapped in landscape).
  QSize pageSize() const;
  int printableWidth() const { return pageSize().width() - margins.left() - margins.right(); }
  int printableHeight() const { return pageSize().height() - margins.top() - margins.bottom(); }

  QPageLayout toPageLayout() const;
  static ReportPageSetup fromPageLayout(const QPageLayout &layout);

  bool operator==(const ReportPageSetup &o) const {
    return paper.isEquivalentTo(o.paper) && orientation == o.orientation && margins == o.margins;
  }
};
