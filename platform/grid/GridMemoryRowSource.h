#pragma once
// Unbound rows: the window adds, changes and removes them itself.
#include "GridRowSource.h"

#include <QVector>

class GridMemoryRowSource : public GridRowSource {
public:
  explicit GridMemoryRowSource(const QStringList &fields) : fields_(fields) {}

  QStringList fieldNames() const override { return fields_; }
  int rowCount() const override { return int(rows_.size()); }
  QVariant value(int row, int field) const override;
  bool isEditable() const override { return true; }
  bool setValue(int row, int field, const QVariant &v) override;

  // Appends a row (values in field order, missing ones null); returns its index.
  int appendRow(const QVariantList &values) override;
  bool removeRow(int row) override;
  void clear() { rows_.clear(); }

private:
  QStringList fields_;
  QVector<QVariantList> rows_;
};
