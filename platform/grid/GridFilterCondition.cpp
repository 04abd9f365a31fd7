#include "GridFilterCondition.h"

#include <QRegularExpression>
#include <limits>

namespace {

// The leading number of a field; no number reads as 0. False beyond the 16-bit range.
bool leadingNumber(const QString &field, int &out) {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
  const auto m = re.match(field);
  if (!m.hasMatch()) {
    out = 0;
    return true;
  }
  bool ok = false;
  const qlonglong v = m.captured(1).toLongLong(&ok);
  if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
    return false;
  out = int(v);
  return true;
}

} // namespace

QString GridFilterCondition::toText() const {
  const QChar cr(13);
  return QStringLiteral("(") + QString::number(row) + cr + QString::number(op) + cr + value + cr + limit + cr +
         QString::number(join) + QStringLiteral(")");
}

GridFilterCondition::Parse GridFilterCondition::parse(const QString &text, GridFilterCondition &out) {
  if (text.trimmed().isEmpty() || !text.startsWith(QLatin1Char('(')))
    return Parse::Empty;
  const QChar cr(13);
  int p[4];
  int from = 1;
  for (int i = 0; i < 4; ++i) {
    p[i] = text.indexOf(cr, from);
    if (p[i] < 0)
      return Parse::Malformed;
    from = p[i] + 1;
  }
  const int close = text.indexOf(QLatin1Char(')'), p[3] + 1);
  if (close < 0)
    return Parse::Malformed;
  GridFilterCondition c;
  if (!leadingNumber(text.mid(1, p[0] - 1), c.row) || !leadingNumber(text.mid(p[0] + 1, p[1] - p[0] - 1), c.op) ||
      !leadingNumber(text.mid(p[3] + 1, close - p[3] - 1), c.join))
    return Parse::Malformed;
  c.value = text.mid(p[1] + 1, p[2] - p[1] - 1);
  c.limit = text.mid(p[2] + 1, p[3] - p[2] - 1);
  out = c;
  return Parse::Ok;
}
