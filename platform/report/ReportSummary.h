#pragma once
// Accumulates one summary over the rows of a group or of the whole report.
// Sums and averages are exact: every number goes through Money, and a sum of
// whole numbers stays a whole number.
#include "ReportControl.h"
#include "platform/sys/Money.h"

#include <QSet>

class ReportSummary {
public:
  explicit ReportSummary(ReportControl::SummaryFunc func = ReportControl::SummaryFunc::Sum) : func_(func) {}

  void reset();
  void add(const QVariant &value);
  // The result: qlonglong for counts and sums of whole numbers, Money for other
  // sums and averages, the value itself for minimum and maximum; null before any row.
  QVariant result() const;

private:
  static int compare(const QVariant &a, const QVariant &b);

  ReportControl::SummaryFunc func_;
  qint64 count_ = 0;
  Money sum_;
  bool fractional_ = false;
  QVariant min_, max_;
  QSet<QString> distinct_;
};
