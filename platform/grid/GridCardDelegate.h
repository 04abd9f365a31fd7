#pragma once
// Draws a row as a card in the card view: one line per visible column,
// caption and value, in the order the columns show in the table; a caption
// column, when given, heads the card with its value alone.
#include <QStyledItemDelegate>
#include <functional>

class GridCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  // columns(): the visible columns' indexes in display order.
  explicit GridCardDelegate(std::function<QVector<int>()> columns, QObject *parent = nullptr);
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  // caption(): the index of the column heading each card (-1 none); width(): a card's width in pixels (0 standard).
  void setCardLayout(std::function<int()> caption, std::function<int()> width);

private:
  std::function<QVector<int>()> columns_;
  std::function<int()> caption_, width_;
};
