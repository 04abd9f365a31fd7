#pragma once
// Draws a row as a card in the card view: one line per visible column,
// caption and value, in the order the columns show in the table.
#include <QStyledItemDelegate>
#include <functional>

class GridCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  // columns(): the visible columns' indexes in display order.
  explicit GridCardDelegate(std::function<QVector<int>()> columns, QObject *parent = nullptr);
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  std::function<QVector<int>()> columns_;
};
