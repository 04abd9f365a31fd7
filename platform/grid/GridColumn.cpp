#include "GridColumn.h"

#include "GridValues.h"

QVariant GridColumn::typedValue(const QVariant &raw) const {
  return GridValues::normalise(raw, valueType);
}

QString GridColumn::displayText(const QVariant &typed) const {
  if (!valueList.isEmpty()) {
    if (!noValueText.isEmpty() && (typed.isNull() || valueList.indexOf(typed) < 0))
      return noValueText;
    return typed.isNull() ? QString() : valueList.captionFor(typed);
  }
  const QString texto = GridValues::format(typed, valueType, format);
  if (noValueText.isEmpty() || !texto.isEmpty())
    return texto;
  return noValueForEmpty || typed.isNull() ? noValueText : texto;
}

GridValueType GridColumn::aggregateType(GridAggregate fn) const {
  switch (fn) {
  case GridAggregate::Count:
  case GridAggregate::ValueCount:
    return GridValueType::Integer;
  case GridAggregate::Average:
    return valueType == GridValueType::Integer ? GridValueType::Number : valueType;
  default:
    return valueType;
  }
}

QString GridColumn::totalText(const QVariant &aggregateValue, GridAggregate fn) const {
  const GridValueType t = aggregateType(fn);
  if (fn == GridAggregate::Count || fn == GridAggregate::ValueCount)
    return GridValues::format(aggregateValue, t, totalFormat.trimmed().isEmpty() ? QString() : totalFormat);
  const QString pic = totalFormat.trimmed().isEmpty() ? format : totalFormat;
  if ((fn == GridAggregate::Minimum || fn == GridAggregate::Maximum) && !valueList.isEmpty())
    return valueList.captionFor(aggregateValue);
  return GridValues::format(aggregateValue, t, pic);
}

QString GridColumn::groupText(const QVariant &typed) const {
  QString v;
  if (!valueList.isEmpty())
    v = typed.isNull() ? QString() : valueList.captionFor(typed);
  else
    v = GridValues::format(typed, valueType, groupFormat.trimmed().isEmpty() ? format : groupFormat);
  return groupPrefix + v;
}
