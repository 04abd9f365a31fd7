#include "GridValueList.h"

void GridValueList::add(const QVariant &value, const QString &caption, const QIcon &icon) {
  entries_.append(Entry{value, caption, icon});
}

int GridValueList::indexOf(const QVariant &value) const {
  if (value.isNull())
    return -1;
  const QString t = value.toString().trimmed();
  for (int i = 0; i < entries_.size(); ++i) {
    const QVariant &v = entries_.at(i).value;
    if (v.toString().trimmed() == t)
      return i;
    // 1 and 1.0 and "1" name the same code.
    bool a = false, b = false;
    const double dv = v.toDouble(&a), dt = t.toDouble(&b);
    if (a && b && dv == dt)
      return i;
  }
  return -1;
}

QString GridValueList::captionFor(const QVariant &value) const {
  const int i = indexOf(value);
  return i < 0 ? value.toString() : entries_.at(i).caption;
}

QIcon GridValueList::iconFor(const QVariant &value) const {
  const int i = indexOf(value);
  return i < 0 ? QIcon() : entries_.at(i).icon;
}
