#include "ReportSummary.h"
#include "ReportFormat.h"

#include <QDateTime>

void ReportSummary::reset() {
  count_ = 0;
  sum_ = Money();
  fractional_ = false;
  min_ = max_ = QVariant();
  distinct_.clear();
}

int ReportSummary::compare(const QVariant &a, const QVariant &b) {
  const auto ma = ReportFormat::toMoney(a), mb = ReportFormat::toMoney(b);
  if (ma && mb)
    return *ma < *mb ? -1 : *mb < *ma ? 1 : 0;
  const QPartialOrdering o = QVariant::compare(a, b);
  if (o == QPartialOrdering::Less)
    return -1;
  if (o == QPartialOrdering::Greater)
    return 1;
  if (o == QPartialOrdering::Equivalent)
    return 0;
  return a.toString().compare(b.toString());
}

void ReportSummary::add(const QVariant &value) {
  if (!value.isValid() || value.isNull())
    return;
  switch (func_) {
  case ReportControl::SummaryFunc::Count:
    ++count_;
    return;
  case ReportControl::SummaryFunc::DistinctCount:
    distinct_.insert(value.toString());
    return;
  case ReportControl::SummaryFunc::Min:
    if (!min_.isValid() || compare(value, min_) < 0)
      min_ = value;
    return;
  case ReportControl::SummaryFunc::Max:
    if (!max_.isValid() || compare(value, max_) > 0)
      max_ = value;
    return;
  case ReportControl::SummaryFunc::Sum:
  case ReportControl::SummaryFunc::Average:
    if (const auto m = ReportFormat::toMoney(value)) {
      ++count_;
      sum_ += *m;
      if (m->raw() % Money::Unit != 0 || value.metaType().id() == qMetaTypeId<Money>() ||
          value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float ||
          value.metaType().id() == QMetaType::QString)
        fractional_ = true;
    }
    return;
  }
}

QVariant ReportSummary::result() const {
  switch (func_) {
  case ReportControl::SummaryFunc::Count:
    return qlonglong(count_);
  case ReportControl::SummaryFunc::DistinctCount:
    return qlonglong(distinct_.size());
  case ReportControl::SummaryFunc::Min:
    return min_;
  case ReportControl::SummaryFunc::Max:
    return max_;
  case ReportControl::SummaryFunc::Sum:
    if (!fractional_)
      return qlonglong(sum_.raw() / Money::Unit);
    return QVariant::fromValue(sum_);
  case ReportControl::SummaryFunc::Average:
    if (count_ == 0)
      return QVariant();
    return QVariant::fromValue(sum_.divide(count_, Money::Rounding::HalfUp).value_or(Money()));
  }
  return {};
}
