#include "ReportGlyphCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {

// Texts drawText changes before laying out (line breaks, tabs, the length
// variants' separator), lays out on several lines, or whose direction may be
// right to left: those stay with drawText.
bool plainLine(const QString &text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x9c || u == QChar::LineSeparator ||
        u == QChar::ParagraphSeparator)
      return false;
    if (u >= 0x0590) {
      if (c.isSurrogate())
        return false;
      switch (c.direction()) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirAN:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirRLI:
      case QChar::DirFSI:
        return false;
      default:
        break;
      }
    }
  }
  return true;
}

constexpr int kAlignments = int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);

} // namespace

int ReportGlyphCache::fontIndex(const QFont &font) {
  if (lastFont_ >= 0 && fonts_.at(lastFont_) == font)
    return lastFont_;
  lastFont_ = int(fonts_.indexOf(font));
  if (lastFont_ < 0) {
    lastFont_ = int(fonts_.size());
    fonts_.append(font);
  }
  return lastFont_;
}

// One line at the place drawText gives it: the line's height and natural
// width make the text's bounds, aligned in the box; the line itself is
// placed by its advance; a text whose bounds leave the box is clipped at it.
ReportGlyphCache::Placed ReportGlyphCache::lay(const QFont &font, Qt::LayoutDirection direction, const QRect &rect,
                                               int flags, const QString &text) {
  Placed out;
  if ((flags & ~kAlignments) != 0 || (flags & Qt::AlignJustify) || direction == Qt::RightToLeft || !plainLine(text))
    return out;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(direction);
  option.setAlignment(Qt::AlignLeft);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) {
    layout.endLayout();
    return out;
  }
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  const bool second = layout.createLine().isValid();
  layout.endLayout();
  if (second)
    return out;

  const qreal height = line.ascent() + line.descent();
  const qreal width = line.naturalTextWidth();
  const QRectF box(0, 0, rect.width(), rect.height());
  qreal yoff = 0, xoff = 0;
  if (flags & Qt::AlignBottom)
    yoff = box.height() - height;
  else if (flags & Qt::AlignVCenter)
    yoff = (box.height() - height) / 2;
  if (flags & Qt::AlignRight)
    xoff = box.width() - width;
  else if (flags & Qt::AlignHCenter)
    xoff = (box.width() - width) / 2;
  out.clip = !box.contains(QRectF(xoff, yoff, width, height));

  const qreal advance = line.horizontalAdvance();
  qreal x = 0;
  if (flags & Qt::AlignRight)
    x = box.width() - advance;
  else if (flags & Qt::AlignHCenter)
    x = (box.width() - advance) / 2;
  out.origin = QPointF(x, yoff);
  out.runs = line.glyphRuns();
  out.drawable = true;
  return out;
}

bool ReportGlyphCache::draw(QPainter &painter, const QRect &rect, int flags, const QString &text) {
  if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
    return true; // drawText draws nothing either
  const Key key{fontIndex(painter.font()), flags, rect.width(), rect.height(), text};
  auto it = placed_.constFind(key);
  if (it == placed_.constEnd()) {
    // A text met once (a name, an amount) is cheaper drawn by drawText than
    // laid out and kept; it is kept from its second time on.
    const size_t h = qHash(key, 0);
    if (!seen_.contains(h)) {
      if (seen_.size() >= kMaxSeen)
        seen_.clear();
      seen_.insert(h);
      return false;
    }
    if (placed_.size() >= kMaxPlaced)
      placed_.clear(); // the labels come back at their next page
    it = placed_.insert(key, lay(painter.font(), painter.layoutDirection(), rect, flags, text));
  }
  const Placed &p = it.value();
  if (!p.drawable)
    return false;
  // The box's corner is in whole twips: moved by it, no glyph's place rounds
  // otherwise than in the box's own layout.
  const QPointF origin = QPointF(rect.topLeft()) + p.origin;
  if (p.clip) {
    painter.save();
    painter.setClipRect(QRectF(rect), Qt::IntersectClip);
  }
  for (const QGlyphRun &run : p.runs)
    painter.drawGlyphRun(origin, run);
  if (p.clip)
    painter.restore();
  return true;
}
