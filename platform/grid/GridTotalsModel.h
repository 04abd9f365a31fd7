#pragma once
// The totals row: one row holding each column's totals function over every
// row that the grid shows (after its filters).
#include <QAbstractTableModel>
#include <QVector>

class GridSortFilterProxy;

class GridTotalsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit GridTotalsModel(QObject *parent = nullptr);
  void setSource(GridSortFilterProxy *proxy);
  void recompute();
  QVariant total(int column) const { return totals_.value(column); }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
  GridSortFilterProxy *proxy_ = nullptr;
  QVector<QVariant> totals_;
};
