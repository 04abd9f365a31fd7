#include "GridAggregator.h"

#include "GridValues.h"
#include "platform/sys/Money.h"

void GridAggregator::add(const QVariant &v) {
  ++rows_;
  if (!v.isValid() || v.isNull())
    return;
  if (type_ == GridValueType::Text && v.toString().trimmed().isEmpty() && fn_ == GridAggregate::ValueCount)
    return;
  ++values_;
  switch (fn_) {
  case GridAggregate::Sum:
  case GridAggregate::Average:
    if (type_ == GridValueType::Money)
      intSum_ += v.value<Money>().raw();
    else if (type_ == GridValueType::Integer || type_ == GridValueType::Boolean)
      intSum_ += v.toLongLong();
    else
      doubleSum_ += v.toDouble();
    break;
  case GridAggregate::Minimum:
    if (!extreme_.isValid() || GridValues::compare(v, extreme_, type_) < 0)
      extreme_ = v;
    break;
  case GridAggregate::Maximum:
    if (!extreme_.isValid() || GridValues::compare(v, extreme_, type_) > 0)
      extreme_ = v;
    break;
  default:
    break;
  }
}

QVariant GridAggregator::result() const {
  switch (fn_) {
  case GridAggregate::None:
    return QVariant();
  case GridAggregate::Count:
    return QVariant(qlonglong(rows_));
  case GridAggregate::ValueCount:
    return QVariant(qlonglong(values_));
  case GridAggregate::Sum:
    if (type_ == GridValueType::Money)
      return QVariant::fromValue(Money::fromRaw(intSum_));
    if (type_ == GridValueType::Integer || type_ == GridValueType::Boolean)
      return QVariant(qlonglong(intSum_));
    return QVariant(doubleSum_);
  case GridAggregate::Average:
    if (values_ == 0)
      return QVariant();
    if (type_ == GridValueType::Money) {
      const auto m = Money::fromRaw(intSum_).divide(values_, Money::Rounding::HalfUp);
      return m ? QVariant::fromValue(*m) : QVariant();
    }
    if (type_ == GridValueType::Integer || type_ == GridValueType::Boolean)
      return QVariant(double(intSum_) / double(values_));
    return QVariant(doubleSum_ / double(values_));
  case GridAggregate::Minimum:
  case GridAggregate::Maximum:
    return extreme_;
  }
  return QVariant();
}
