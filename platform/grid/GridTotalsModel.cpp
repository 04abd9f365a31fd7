#include "GridTotalsModel.h"

#include "GridAggregator.h"
#include "GridDataModel.h"
#include "GridSortFilterProxy.h"

#include <QFont>

GridTotalsModel::GridTotalsModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridTotalsModel::setSource(GridSortFilterProxy *proxy) {
  if (proxy_)
    disconnect(proxy_, nullptr, this, nullptr);
  proxy_ = proxy;
  if (proxy_) {
    connect(proxy_, &QAbstractItemModel::modelReset, this, &GridTotalsModel::recompute);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &GridTotalsModel::recompute);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &GridTotalsModel::recompute);
    connect(proxy_, &QAbstractItemModel::dataChanged, this, &GridTotalsModel::recompute);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &GridTotalsModel::recompute);
    connect(proxy_, &QAbstractItemModel::headerDataChanged, this, &GridTotalsModel::recompute);
  }
  recompute();
}

void GridTotalsModel::recompute() {
  beginResetModel();
  totals_.clear();
  GridDataModel *d = proxy_ ? proxy_->dataModel() : nullptr;
  if (d) {
    const int nc = d->columnCount();
    QVector<GridAggregator> acc(nc);
    for (int c = 0; c < nc; ++c)
      acc[c] = GridAggregator(d->column(c).aggregate, d->column(c).valueType);
    const int n = proxy_->rowCount();
    for (int p = 0; p < n; ++p) {
      const int s = proxy_->mapToSource(proxy_->index(p, 0)).row();
      for (int c = 0; c < nc; ++c)
        if (acc.at(c).function() != GridAggregate::None)
          acc[c].add(d->typedValue(s, c));
    }
    totals_.resize(nc);
    for (int c = 0; c < nc; ++c)
      totals_[c] = acc.at(c).result();
  }
  endResetModel();
}

int GridTotalsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 1;
}

int GridTotalsModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(totals_.size());
}

QVariant GridTotalsModel::data(const QModelIndex &index, int role) const {
  GridDataModel *d = proxy_ ? proxy_->dataModel() : nullptr;
  if (!index.isValid() || !d || index.column() >= totals_.size())
    return QVariant();
  const GridColumn &c = d->column(index.column());
  switch (role) {
  case Qt::DisplayRole:
    return c.aggregate == GridAggregate::None ? QString() : c.totalText(totals_.at(index.column()), c.aggregate);
  case GridDataModel::TypedValueRole:
    return totals_.at(index.column());
  case Qt::TextAlignmentRole:
    return QVariant::fromValue(Qt::AlignVCenter | (c.textAlignment == GridAlignment::Right    ? Qt::AlignRight
                                                   : c.textAlignment == GridAlignment::Centre ? Qt::AlignHCenter
                                                                                              : Qt::AlignLeft));
  case Qt::FontRole: {
    QFont f;
    f.setBold(true);
    return f;
  }
  default:
    return QVariant();
  }
}
