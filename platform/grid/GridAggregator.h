#pragma once
// Accumulates one group or totals function over the values of a column. Money
// columns are summed exactly in ten-thousandths; nulls are left out of every
// function but the row count.
#include "GridTypes.h"

#include <QVariant>

class GridAggregator {
public:
  GridAggregator() = default;
  GridAggregator(GridAggregate fn, GridValueType type) : fn_(fn), type_(type) {}

  void add(const QVariant &typedValue);
  // The result, typed as GridColumn::aggregateType says; null when nothing applies.
  QVariant result() const;
  GridAggregate function() const { return fn_; }

private:
  GridAggregate fn_ = GridAggregate::None;
  GridValueType type_ = GridValueType::Text;
  qint64 rows_ = 0;
  qint64 values_ = 0;
  qint64 intSum_ = 0; // integers and money (ten-thousandths)
  double doubleSum_ = 0.0;
  QVariant extreme_;
};
