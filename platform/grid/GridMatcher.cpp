#include "GridMatcher.h"

#include "GridValues.h"

GridMatcher::GridMatcher(const GridColumn &column, GridFindCode code, const QString &value, const QString &limit)
    : column_(column), code_(code), valueText_(value.trimmed()), limitText_(limit.trimmed()) {
  const bool contains = code == GridFindCode::Contains || code == GridFindCode::NotContains;
  const bool range = code == GridFindCode::Between || code == GridFindCode::Outside;
  asText_ = contains || !column.valueList.isEmpty() || column.valueType == GridValueType::Text;
  const QString name = column.caption.trimmed().isEmpty() ? column.key : column.caption.trimmed();
  if (valueText_.isEmpty() && (!range || limitText_.isEmpty())) {
    error_ = QStringLiteral("Indique o valor para a coluna «%1».").arg(name);
    return;
  }
  if (asText_)
    return;
  auto read = [&](const QString &t, QVariant &out) {
    if (t.isEmpty())
      return true;
    const auto v = GridValues::parseInput(t, column.valueType);
    if (!v) {
      error_ = QStringLiteral("O valor «%1» não é válido para a coluna «%2»: %3.")
                   .arg(t, name, GridValues::expectedText(column.valueType));
      return false;
    }
    out = *v;
    return true;
  };
  if (read(valueText_, value_) && range)
    read(limitText_, limit_);
}

bool GridMatcher::codeOfFilterOperator(int op, GridFindCode &code) {
  static const GridFindCode map[] = {GridFindCode::Between,        GridFindCode::Contains,    GridFindCode::Equal,
                                     GridFindCode::GreaterOrEqual, GridFindCode::LessOrEqual, GridFindCode::Greater,
                                     GridFindCode::Less,           GridFindCode::Different,   GridFindCode::Outside,
                                     GridFindCode::NotContains};
  if (op < 0 || op > 9)
    return false;
  code = map[op];
  return true;
}

bool GridMatcher::matches(const QVariant &typedCell) const {
  if (!isValid())
    return false;
  if (code_ == GridFindCode::Contains || code_ == GridFindCode::NotContains) {
    const bool has = column_.displayText(typedCell).contains(valueText_, Qt::CaseInsensitive);
    return code_ == GridFindCode::Contains ? has : !has;
  }
  // cmp(x): the cell against an operand; texts by their shown caption.
  const QString cellText = asText_ ? column_.displayText(typedCell) : QString();
  auto cmp = [&](const QVariant &operand, const QString &operandText) {
    if (asText_)
      return QString::compare(cellText, operandText, Qt::CaseInsensitive);
    if (typedCell.isNull())
      return -1;
    return GridValues::compare(typedCell, operand, column_.valueType);
  };
  const bool hasValue = !valueText_.isEmpty(), hasLimit = !limitText_.isEmpty();
  switch (code_) {
  case GridFindCode::Equal:
    return cmp(value_, valueText_) == 0;
  case GridFindCode::Different:
    return cmp(value_, valueText_) != 0;
  case GridFindCode::Greater:
    return cmp(value_, valueText_) > 0;
  case GridFindCode::Less:
    return cmp(value_, valueText_) < 0;
  case GridFindCode::GreaterOrEqual:
    return cmp(value_, valueText_) >= 0;
  case GridFindCode::LessOrEqual:
    return cmp(value_, valueText_) <= 0;
  case GridFindCode::Between:
    return (!hasValue || cmp(value_, valueText_) >= 0) && (!hasLimit || cmp(limit_, limitText_) <= 0);
  case GridFindCode::Outside:
    return (hasValue && cmp(value_, valueText_) < 0) || (hasLimit && cmp(limit_, limitText_) > 0);
  default:
    return false;
  }
}
