#include "GridMemoryRowSource.h"

QVariant GridMemoryRowSource::value(int row, int field) const {
  if (row < 0 || row >= rows_.size() || field < 0 || field >= rows_.at(row).size())
    return QVariant();
  return rows_.at(row).at(field);
}

bool GridMemoryRowSource::setValue(int row, int field, const QVariant &v) {
  if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size())
    return false;
  rows_[row][field] = v;
  return true;
}

int GridMemoryRowSource::appendRow(const QVariantList &values) {
  QVariantList r = values.mid(0, fields_.size());
  while (r.size() < fields_.size())
    r.append(QVariant());
  rows_.append(r);
  return int(rows_.size()) - 1;
}

bool GridMemoryRowSource::removeRow(int row) {
  if (row < 0 || row >= rows_.size())
    return false;
  rows_.removeAt(row);
  return true;
}
