/*
 * Paints the image at its own size, one image pixel to one unit of the viewport, without scaling.
 * A new image or a new size passes through limites(), so the scroll ranges fit before the next
 * painting reads their values.
 */
#include "VistaPagina.h"

#include <QPainter>
#include <QScrollBar>

void VistaPagina::setImagem(const QImage &imagem) {
  m_imagem = imagem;
  limites();
  viewport()->update();
}

void VistaPagina::paintEvent(QPaintEvent *) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), palette().dark());
  if (m_imagem.isNull())
    return;
  const QSize sala = viewport()->size();
  // In a viewport 1000 wide, an image of 800 starts at 100; one of 1500 scrolled to 200 starts at
  // -200.
  const int x =
      m_imagem.width() < sala.width() ? (sala.width() - m_imagem.width()) / 2 : -horizontalScrollBar()->value();
  const int y =
      m_imagem.height() < sala.height() ? (sala.height() - m_imagem.height()) / 2 : -verticalScrollBar()->value();
  p.drawImage(x, y, m_imagem);
}

void VistaPagina::resizeEvent(QResizeEvent *e) {
  QAbstractScrollArea::resizeEvent(e);
  limites();
}

void VistaPagina::limites() {
  const QSize sala = viewport()->size();
  // For 1500 in 1000 the range ends at 500, where the right edge meets the viewport's; an image
  // that fits gets 0.
  horizontalScrollBar()->setRange(0, qMax(0, m_imagem.width() - sala.width()));
  horizontalScrollBar()->setPageStep(sala.width());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setRange(0, qMax(0, m_imagem.height() - sala.height()));
  verticalScrollBar()->setPageStep(sala.height());
  verticalScrollBar()->setSingleStep(20);
}
