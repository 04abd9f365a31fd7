#include "GridCardDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
constexpr int kCardWidth = 280;
constexpr int kPad = 6;
} // namespace

GridCardDelegate::GridCardDelegate(std::function<QVector<int>()> columns, QObject *parent)
    : QStyledItemDelegate(parent), columns_(std::move(columns)) {}

QSize GridCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
  const int lines = int(columns_().size());
  return QSize(kCardWidth, qMax(1, lines) * option.fontMetrics.height() + 2 * kPad);
}

void GridCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  p->save();
  const QRect r = option.rect.adjusted(2, 2, -2, -2);
  const bool selected = option.state & QStyle::State_Selected;
  p->setPen(option.palette.color(QPalette::Mid));
  p->setBrush(selected ? option.palette.highlight() : option.palette.base());
  p->drawRoundedRect(r, 4, 4);
  p->setPen(selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text));
  const int lh = option.fontMetrics.height();
  const int captionWidth = r.width() * 2 / 5;
  int y = r.top() + kPad - 2;
  const QAbstractItemModel *m = index.model();
  for (int c : columns_()) {
    const QString caption = m->headerData(c, Qt::Horizontal).toString();
    const QString text = index.sibling(index.row(), c).data(Qt::DisplayRole).toString();
    QFont bold = option.font;
    bold.setBold(true);
    p->setFont(bold);
    p->drawText(QRect(r.left() + kPad, y, captionWidth - kPad, lh), Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(caption + QStringLiteral(":"), Qt::ElideRight, captionWidth - kPad));
    p->setFont(option.font);
    p->drawText(QRect(r.left() + captionWidth, y, r.width() - captionWidth - kPad, lh),
                Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(text, Qt::ElideRight, r.width() - captionWidth - kPad));
    y += lh;
  }
  p->restore();
}
