// The pictures of a prize's slip state, drawn (the card and the list's state column show them).
#include "frmPremios.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace frmPremios {

QPixmap ImagemEstado(int estado) {
  if (estado < 0 || estado > 3)
    return QPixmap();
  // Open: a green ring; processed: a blue disc with a tick; closed: a grey
  // disc with a bar; no slip: an empty dashed ring.
  static const QColor cores[] = {QColor(0x2e, 0x9d, 0x3a), QColor(0x1f, 0x5f, 0xbf), QColor(0x70, 0x70, 0x70),
                                 QColor(0x90, 0x90, 0x90)};
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF r(2, 2, 12, 12);
  const QColor c = cores[estado];
  switch (estado) {
  case 0:
    g.setPen(QPen(c, 2));
    g.drawEllipse(r);
    break;
  case 1:
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    g.drawEllipse(r);
    g.setPen(QPen(Qt::white, 2));
    g.drawPolyline(QPolygonF{{5, 8}, {7, 11}, {11, 5}});
    break;
  case 2:
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    g.drawEllipse(r);
    g.setPen(QPen(Qt::white, 2));
    g.drawLine(QPointF(5, 8), QPointF(11, 8));
    break;
  default:
    g.setPen(QPen(c, 1, Qt::DashLine));
    g.drawEllipse(r);
    break;
  }
  return p;
}

} // namespace frmPremios
