#pragma once
// Editors of unbound cells by the column's edit kind: a list of the value
// list's captions for drop-down columns (the cell keeps the entry's value), a
// date box for calendar columns and a text box for the rest. Check-box columns
// are ticked in place.
#include <QStyledItemDelegate>

class GridDataModel;

class GridEditDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  GridEditDelegate(GridDataModel *model, QObject *parent = nullptr);
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
  GridDataModel *model_;
};
