#include "ReportRowsCursor.h"

ReportRowsCursor::ReportRowsCursor(QList<QVariantMap> rows) : rows_(std::move(rows)) {}

bool ReportRowsCursor::next() {
  if (pos_ < rows_.size())
    ++pos_;
  return pos_ < rows_.size();
}

QVariant ReportRowsCursor::value(const QString &column) const {
  if (pos_ < 0 || pos_ >= rows_.size())
    return {};
  const QVariantMap &row = rows_.at(pos_);
  auto it = row.constFind(column);
  if (it != row.constEnd())
    return it.value();
  // Rows need not all spell a column alike, nor hold every column.
  for (auto r = row.constBegin(); r != row.constEnd(); ++r)
    if (r.key().compare(column, Qt::CaseInsensitive) == 0)
      return r.value();
  return {};
}
