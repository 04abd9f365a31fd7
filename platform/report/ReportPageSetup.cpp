#include "ReportPageSetup.h"

#include <QtMath>

QSize ReportPageSetup::pageSize() const {
  // From the size as the paper is defined, so that A4 is 210 x 297 mm exactly
  // and not its size rounded to whole points.
  const QSizeF def = paper.definitionSize();
  qreal perUnit = 0;
  switch (paper.definitionUnits()) {
  case QPageSize::Millimeter:
    perUnit = TwipsPerInch / 25.4;
    break;
  case QPageSize::Point:
    perUnit = TwipsPerPoint;
    break;
  case QPageSize::Inch:
    perUnit = TwipsPerInch;
    break;
  default:
    break;
  }
  const QSizeF t = perUnit > 0 ? def * perUnit : paper.size(QPageSize::Point) * TwipsPerPoint;
  const QSize portrait(qRound(t.width()), qRound(t.height()));
  return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QPageLayout ReportPageSetup::toPageLayout() const {
  const QMarginsF mm(margins.left() / 20.0, margins.top() / 20.0, margins.right() / 20.0, margins.bottom() / 20.0);
  QPageLayout layout(paper, orientation, QMarginsF(), QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  layout.setMargins(mm);
  return layout;
}

ReportPageSetup ReportPageSetup::fromPageLayout(const QPageLayout &layout) {
  ReportPageSetup s;
  s.paper = layout.pageSize();
  s.orientation = layout.orientation();
  const QMarginsF m = layout.margins(QPageLayout::Point);
  s.margins = QMargins(qRound(m.left() * TwipsPerPoint), qRound(m.top() * TwipsPerPoint),
                       qRound(m.right() * TwipsPerPoint), qRound(m.bottom() * TwipsPerPoint));
  return s;
}
