#pragma once
// Draws one page of a laid-out report at a given scale, on a grey surround.
#include "ReportDocument.h"

#include <QWidget>

class ReportPageView : public QWidget {
  Q_OBJECT
public:
  static constexpr int Gap = 12; // pixels of surround on each side

  explicit ReportPageView(QWidget *parent = nullptr);
  void setPage(const ReportPage *page, QSize pageTwips, qreal pixelsPerTwip);
  qreal pixelsPerTwip() const { return scale_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  const ReportPage *page_ = nullptr;
  QSize twips_;
  qreal scale_ = 1.0 / 15;
};
