#include "ReportPainter.h"
#include "ReportGlyphCache.h"

#include <QFontMetricsF>
#include <QtMath>

namespace {

// A picture's own size in twips, from its resolution.
QSizeF imageTwips(const QImage &image) {
  // A picture without its resolution is taken at the screen's 96 dots an inch.
  const auto dpi = [](int dotsPerMeter) { return dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0; };
  return QSizeF(image.width() * 1440.0 / dpi(image.dotsPerMeterX()),
                image.height() * 1440.0 / dpi(image.dotsPerMeterY()));
}

// A picture of the given size placed in its box by the alignment.
QRectF placedIn(const QRect &box, const QSizeF &size, Qt::Alignment a) {
  const QRectF b(box);
  qreal x = b.left(), y = b.top();
  if (a & Qt::AlignRight)
    x = b.right() - size.width();
  else if (a & Qt::AlignHCenter)
    x = b.center().x() - size.width() / 2;
  if (a & Qt::AlignBottom)
    y = b.bottom() - size.height();
  else if (a & Qt::AlignVCenter)
    y = b.center().y() - size.height() / 2;
  return QRectF(QPointF(x, y), size);
}

} // namespace

QFont ReportPainter::twipsFont(const QFont &font) {
  QFont f(font);
  const qreal pt = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
  f.setPixelSize(qMax(1, qRound(pt * 20)));
  return f;
}

int ReportPainter::textHeight(const QFont &font, const QString &text, int width) {
  const QFontMetricsF fm(twipsFont(font));
  const QRectF r =
      fm.boundingRect(QRectF(0, 0, qMax(1, width), 1e7), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  return qCeil(r.height());
}

void ReportPainter::paint(QPainter &painter, const ReportPage &page, qreal scale, ReportGlyphCache *glyphs) {
  painter.save();
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The font and pen of the texts are set only when they change: each change
  // is a command of the page, and most texts of a page share them.
  QFont fonte;
  bool temFonte = false, canetaDeTexto = false;
  QColor corTexto;
  for (const ReportPrimitive &p : page.primitives) {
    switch (p.kind) {
    case ReportPrimitive::Kind::Text: {
      if (!temFonte || p.font != fonte) {
        fonte = p.font;
        temFonte = true;
        painter.setFont(twipsFont(p.font));
      }
      if (!canetaDeTexto || p.color != corTexto) {
        corTexto = p.color;
        canetaDeTexto = true;
        painter.setPen(p.color);
      }
      int flags = int(p.alignment);
      if (p.wordWrap)
        flags |= Qt::TextWordWrap;
      if (p.angle % 3600 == 0) {
        // The painter clips a text to its box itself when it does not fit.
        if (!glyphs || !glyphs->draw(painter, p.rect, flags, p.text))
          painter.drawText(p.rect, flags, p.text);
        break;
      }
      // Turned about the box's centre; nearer upright than lying, the lines
      // run across the box's width, else along its height.
      painter.save();
      painter.setClipRect(p.rect);
      const qreal graus = p.angle / 10.0;
      const qreal rad = qDegreesToRadians(graus);
      const bool deitado = qAbs(qSin(rad)) > qAbs(qCos(rad));
      const QSizeF lado = deitado ? QSizeF(p.rect.height(), p.rect.width()) : QSizeF(p.rect.size());
      painter.translate(QRectF(p.rect).center());
      painter.rotate(-graus);
      painter.drawText(QRectF(QPointF(-lado.width() / 2, -lado.height() / 2), lado), flags, p.text);
      painter.restore();
      break;
    }
    case ReportPrimitive::Kind::Line:
      canetaDeTexto = false;
      painter.setPen(QPen(p.color, p.penWidth, Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(p.line);
      break;
    case ReportPrimitive::Kind::Rect:
      canetaDeTexto = false;
      if (p.fill.isValid())
        painter.fillRect(p.rect, p.fill);
      if (p.color.isValid()) {
        painter.setPen(QPen(p.color, p.penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(p.rect);
      }
      if (p.checkBox && p.value.toBool()) {
        const QRectF r = QRectF(p.rect).adjusted(p.rect.width() * 0.2, p.rect.height() * 0.2, -p.rect.width() * 0.2,
                                                 -p.rect.height() * 0.2);
        painter.setPen(QPen(p.color.isValid() ? p.color : QColor(Qt::black), p.penWidth * 2));
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.center().x(), r.bottom()));
        painter.drawLine(QPointF(r.center().x(), r.bottom()), r.topRight());
      }
      break;
    case ReportPrimitive::Kind::Image:
      if (!p.image.isNull()) {
        switch (p.imageSizing) {
        case ReportPrimitive::ImageSizing::Stretch:
          painter.drawImage(QRectF(p.rect), p.image);
          break;
        case ReportPrimitive::ImageSizing::Clip: {
          painter.save();
          painter.setClipRect(QRectF(p.rect), Qt::IntersectClip);
          painter.drawImage(placedIn(p.rect, imageTwips(p.image), p.imageAlignment), p.image);
          painter.restore();
          break;
        }
        case ReportPrimitive::ImageSizing::Zoom: {
          const QSizeF fitted = QSizeF(p.image.size()).scaled(QSizeF(p.rect.size()), Qt::KeepAspectRatio);
          painter.drawImage(placedIn(p.rect, fitted, p.imageAlignment), p.image);
          break;
        }
        }
      }
      break;
    }
  }
  painter.restore();
}
