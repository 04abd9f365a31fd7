#pragma once
// Sorting by several keys (stable: rows equal on every key keep the source
// order) and, for grids whose rows are not filtered by their query, the column
// conditions applied in memory.
#include "GridMatcher.h"

#include <QSortFilterProxyModel>
#include <QVector>
#include <memory>

class GridDataModel;

class GridSortFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT
public:
  struct Key {
    int column = 0;
    int order = 1; // 1 ascending, -1 descending
  };
  // A condition and how it joins the ones before it.
  struct Condition {
    int column = 0;
    std::shared_ptr<GridMatcher> matcher;
    bool orWithPrevious = false;
  };

  explicit GridSortFilterProxy(QObject *parent = nullptr);
  void setDataModel(GridDataModel *model);
  GridDataModel *dataModel() const { return data_; }

  void setSortKeys(const QVector<Key> &keys);
  // The keys (and whether the rows come in their order) of the rows about to
  // replace the ones there now: taken without sorting again the rows that
  // are about to go; the rows that come are sorted by them once, as the
  // source's reset brings them.
  void setSortKeysForNewRows(const QVector<Key> &keys, bool inSourceOrder);
  // Two rows of the data model compared by the sort keys: <0, 0 or >0.
  // porCelula: only the keys' cells are typed (rows compared once, as the
  // read order is checked); otherwise the rows are typed whole, once.
  int compareRows(int left, int right, bool porCelula = false) const;
  // The same by other keys (a grouped list's read order: its groups, then its sort keys).
  int compareRowsBy(const QVector<Key> &keys, int left, int right, bool porCelula = false) const;
  // A row's values of the keys as compareRowsBy compares them (a value
  // list's text, else the typed cell), typed alone, and two rows' compared:
  // rows checked one after another are each typed once.
  QVector<QVariant> keyValues(const QVector<Key> &keys, int row) const;
  int compareKeyValues(const QVector<Key> &keys, const QVector<QVariant> &left, const QVector<QVariant> &right) const;
  const QVector<Key> &sortKeys() const { return keys_; }
  // The rows came from the engine in the sort keys' order (and were found so
  // as they came): the proxy keeps the source's order without comparing
  // values. Turned off, the rows are sorted by their values again.
  void setInSourceOrder(bool on);
  bool inSourceOrder() const { return inSourceOrder_; }
  // AND binds before OR, as the SQL built from the same conditions reads.
  void setConditions(const QVector<Condition> &conditions);
  const QVector<Condition> &conditions() const { return conditions_; }
  void multiData(const QModelIndex &index, QModelRoleDataSpan roles) const override;

protected:
  bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
  void sortByKeys();
  GridDataModel *data_ = nullptr;
  QVector<Key> keys_;
  QVector<Condition> conditions_;
  bool inSourceOrder_ = false;
};
