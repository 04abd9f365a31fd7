#include "GridCardDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
constexpr int kCardWidth = 280;
constexpr int kPad = 6;
} // namespace

GridCardDelegate::GridCardDelegate(std::function<QVector<int>()> columns, QObject *parent)
    : QStyledItemDelegate(parent), columns_(std::move(columns)) {}

void GridCardDelegate::setCardLayout(std::function<int()> caption, std::function<int()> width) {
  caption_ = std::move(caption);
  width_ = std::move(width);
}

QSize GridCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
  const int lines = int(columns_().size());
  const int largura = width_ ? width_() : 0;
  return QSize(largura > 0 ? largura : kCardWidth, qMax(1, lines) * option.fontMetrics.height() + 2 * kPad);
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
  const int titulo = caption_ ? caption_() : -1;
  const QVector<int> colunas = columns_();
  if (titulo >= 0 && colunas.contains(titulo)) {
    // The caption column heads the card, its value alone in bold.
    QFont bold = option.font;
    bold.setBold(true);
    p->setFont(bold);
    const QString text = index.sibling(index.row(), titulo).data(Qt::DisplayRole).toString();
    p->drawText(QRect(r.left() + kPad, y, r.width() - 2 * kPad, lh), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(bold).elidedText(text, Qt::ElideRight, r.width() - 2 * kPad));
    y += lh;
  }
  for (int c : colunas) {
    if (c == titulo)
      continue;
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
