#include "GridValueList.h"

void GridValueList::add(const QVariant &value, const QString &caption, const QIcon &icon) {
  const int i = int(entries_.size());
  entries_.append(Entry{value, caption, icon});
  const QString texto = value.toString().trimmed();
  if (!porTexto_.contains(texto))
    porTexto_.insert(texto, i);
  bool numero = false;
  const double d = value.toDouble(&numero);
  if (numero && !porNumero_.contains(d))
    porNumero_.insert(d, i);
}

// The first entry whose trimmed text is the value's, or that reads as the
// same number (1 and 1.0 and "1" name the same code), whichever comes first.
int GridValueList::indexOf(const QVariant &value) const {
  if (value.isNull())
    return -1;
  const QString t = value.toString().trimmed();
  int i = porTexto_.value(t, -1);
  bool numero = false;
  const double d = t.toDouble(&numero);
  if (numero)
    if (const int j = porNumero_.value(d, -1); j >= 0 && (i < 0 || j < i))
      i = j;
  return i;
}

QString GridValueList::captionFor(const QVariant &value) const {
  const int i = indexOf(value);
  return i < 0 ? value.toString() : entries_.at(i).caption;
}

QIcon GridValueList::iconFor(const QVariant &value) const {
  const int i = indexOf(value);
  return i < 0 ? QIcon() : entries_.at(i).icon;
}
