#pragma once
// The grid's rows grouped by one or more columns: a tree of group rows (each
// with the group functions of its columns) over the sorted and filtered rows.
// Within a group rows keep the order they have below. Rows that come in the
// levels' order (the engine ordered them by the groups first) are grouped as
// they come: a group is whole once a row of a later key has come, and the
// last one grows, with its count and group functions, as more rows come.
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
  // The rows come in the levels' order: they are grouped as they come, in
  // one pass, and rows added at the end join the last groups or make new
  // ones after them. Off: the rows are sorted by the levels at each rebuild.
  void setProgressive(bool on);
  bool progressive() const { return progressive_; }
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

signals:
  // Group rows made after the rows already shown, parents first.
  void groupsAppended(const QModelIndexList &groups);
  // Grouped as they came, a row was found out of the levels' order.
  void orderBroken();

private:
  // A level as the rows are grouped by it: whole numbers and amounts compare
  // as integers, a column shown through its value list by its texts.
  struct LevelKey {
    int level = 0;
    int column = 0;
    int order = 1;
    bool integral = false;
    bool byText = false;
    GridValueType type = GridValueType::Text;
  };
  struct Key {
    qint64 integer = 0;
    QVariant value;
  };
  struct Node {
    int parent = -1;
    int row = 0; // position under the parent
    int level = -1;
    int dataRow = -1;
    QVariant key;
    int keyRow = -1; // grouped as the rows come: the data-model row whose key shows
    QVector<int> children;
    QVector<QVariant> aggregates;
    int leafCount = 0;
  };
  void build(int node, QVector<int> rows, int level);
  LevelKey levelKey(int level) const;
  // `cell`: the key cell alone is typed, not its row.
  Key keyOf(const LevelKey &k, int sourceRow, bool cell) const;
  static int compareKeys(const LevelKey &k, const Key &a, const Key &b);
  void startProgressive();
  void appendRows(int first, int last, bool notify);
  void onRowsInserted(const QModelIndex &parent, int first, int last);
  QVector<GridAggregator> freshAggregators() const;
  void keepAggregates(int depth);
  int nodeOf(const QModelIndex &index) const;
  QModelIndex indexOfNode(int node) const;

  GridSortFilterProxy *proxy_ = nullptr;
  GridDataModel *data_ = nullptr;
  QVector<Level> levels_;
  int captionColumn_ = 0;
  QVector<Node> nodes_;
  QVector<int> leafOfRow_;
  QVector<int> sourceRow_; // data-model row of each proxy row
  bool progressive_ = false;
  // Grouping as the rows come: the levels grouped by, the open nodes (the
  // root, then the last group of each level), their keys and group functions.
  QVector<LevelKey> keys_;
  QVector<int> open_;
  QVector<Key> openKey_;
  QVector<QVector<GridAggregator>> openAcc_;
  QVector<int> aggregated_; // the columns with a group function
};
