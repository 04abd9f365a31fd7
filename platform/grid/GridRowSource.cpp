#include "GridRowSource.h"

int GridRowSource::fieldIndex(const QString &name) const {
  const QStringList f = fieldNames();
  for (int i = 0; i < f.size(); ++i)
    if (f.at(i).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}
