#pragma once
// The grid's rows grouped by one or more columns: a tree of group rows (each
// with the group functions of its columns) over the sorted and filtered rows.
// Within a group rows keep the order they have below.
#include "GridAggregator.h"

#include <QAbstractItemModel>
#include <QVector>

class GridDataModel;
class GridSortFilterProxy;

class GridGroupModel : public QAbstractItemModel {
  Q_OBJECT
public:
  enum Roles { GroupLevelRole = Qt::UserRole + 10, GroupRowCountRole };
  struct Level {
    int column = 0;
    int order = 1;
  };

  explicit GridGroupModel(QObject *parent = nullptr);
  void setSource(GridSortFilterProxy *proxy);
  void setLevels(const QVector<Level> &levels);
  const QVector<Level> &levels() const { return levels_; }
  // The column whose cell shows the group caption (the first one the user sees).
  void setCaptionColumn(int column);
  void rebuild();

  // Row of the proxy that a leaf shows; -1 for a group row.
  int dataRowOf(const QModelIndex &index) const;
  QModelIndex indexOfDataRow(int proxyRow, int column = 0) const;
  // Proxy rows in the order the tree shows them.
  QVector<int> displayOrder() const;
  int groupRowCount() const;
  // The group functions of a group row, one per column (null where none).
  QVector<QVariant> aggregatesOf(const QModelIndex &groupIndex) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
  struct Node {
    int parent = -1;
    int row = 0; // position under the parent
    int level = -1;
    int dataRow = -1;
    QVariant key;
    QVector<int> children;
    QVector<QVariant> aggregates;
    int leafCount = 0;
  };
  void build(int node, QVector<int> rows, int level);
  int nodeOf(const QModelIndex &index) const;

  GridSortFilterProxy *proxy_ = nullptr;
  GridDataModel *data_ = nullptr;
  QVector<Level> levels_;
  int captionColumn_ = 0;
  QVector<Node> nodes_;
  QVector<int> leafOfRow_;
  QVector<int> sourceRow_; // data-model row of each proxy row
};
