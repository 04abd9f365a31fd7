#include "ReportPageView.h"
#include "ReportPainter.h"

#include <QPaintEvent>

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(pal);
}

void ReportPageView::setPage(const ReportPage *page, QSize pageTwips, qreal pixelsPerTwip) {
  page_ = page;
  twips_ = pageTwips;
  scale_ = pixelsPerTwip;
  resize(sizeHint());
  updateGeometry();
  update();
}

QSize ReportPageView::sizeHint() const {
  return QSize(qCeil(twips_.width() * scale_) + 2 * Gap, qCeil(twips_.height() * scale_) + 2 * Gap);
}

void ReportPageView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (!page_ || twips_.isEmpty())
    return;
  const QRectF sheet(Gap, Gap, twips_.width() * scale_, twips_.height() * scale_);
  // Centred when the view is wider than the page.
  const qreal dx = qMax(0.0, (width() - sheet.width() - 2 * Gap) / 2);
  painter.translate(dx, 0);
  painter.fillRect(sheet.translated(3, 3), QColor(0x40, 0x40, 0x40));
  painter.fillRect(sheet, Qt::white);
  painter.translate(sheet.topLeft());
  ReportPainter::paint(painter, *page_, scale_);
}
