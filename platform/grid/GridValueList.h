#pragma once
// The value list of a coded column: each stored value is shown by its caption
// and, where given, an icon.
#include <QHash>
#include <QIcon>
#include <QString>
#include <QVariant>
#include <QVector>

class GridValueList {
public:
  struct Entry {
    QVariant value;
    QString caption;
    QIcon icon;
  };

  void add(const QVariant &value, const QString &caption, const QIcon &icon = QIcon());
  void clear() {
    entries_.clear();
    porTexto_.clear();
    porNumero_.clear();
  }
  bool isEmpty() const { return entries_.isEmpty(); }
  int count() const { return entries_.size(); }
  const QVector<Entry> &entries() const { return entries_; }
  // Index of the entry holding that value (compared as text after trimming), or -1.
  int indexOf(const QVariant &value) const;
  // The caption shown for a value; the value's own text when it is not in the list.
  QString captionFor(const QVariant &value) const;
  QIcon iconFor(const QVariant &value) const;

private:
  QVector<Entry> entries_;
  // The first entry of each value's trimmed text and of each number a value
  // reads as, kept as entries are added: a look-up costs one of each, not a
  // pass over the list (a grid asks for every cell it paints or measures).
  QHash<QString, int> porTexto_;
  QHash<double, int> porNumero_;
};
