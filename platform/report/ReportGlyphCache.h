#pragma once
// The glyphs of the texts a renderer draws again and again (a slip's labels,
// the same amounts and names on page after page), laid out once per font,
// text, alignment and box size and then placed as they are.
// QPainter::drawText with a box lays its text out afresh at every call
// (itemizing, shaping, measuring); on a PDF that is most of a page's cost.
// Placed here, a single-line text gets the same glyphs at the same places,
// clipped at its box under the same condition, so the page's commands are
// those drawText writes. Wrapped, multi-line and turned texts, and a text
// met for the first time, are left to drawText.
//
// One cache serves one painter on one device: the glyphs belong to the fonts
// as that device resolves them.
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>

class QPainter;
class QRect;

class ReportGlyphCache {
public:
  // Draws `text` in `rect` with the painter's current font and pen, as
  // painter.drawText(rect, flags, text) would. False, with nothing drawn,
  // for a text the cache leaves to drawText.
  bool draw(QPainter &painter, const QRect &rect, int flags, const QString &text);

private:
  struct Key {
    int font = 0;
    int flags = 0;
    int width = 0;
    int height = 0;
    QString text;
    bool operator==(const Key &o) const {
      return font == o.font && flags == o.flags && width == o.width && height == o.height && text == o.text;
    }
  };
  friend size_t qHash(const Key &k, size_t seed) noexcept {
    return qHashMulti(seed, k.font, k.flags, k.width, k.height, k.text);
  }
  struct Placed {
    bool drawable = false; // false: left to drawText
    bool clip = false;     // the text overflows its box
    QPointF origin;        // the line's origin from the box's top-left corner
    QList<QGlyphRun> runs; // from the line's origin
  };

  int fontIndex(const QFont &font);
  static Placed lay(const QFont &font, Qt::LayoutDirection direction, const QRect &rect, int flags,
                    const QString &text);

  // Bounds on what is kept: a long run of slips meets names and amounts by
  // the thousand.
  static constexpr qsizetype kMaxPlaced = 4096, kMaxSeen = 65536;

  QList<QFont> fonts_;
  int lastFont_ = -1;
  QSet<size_t> seen_; // texts met once, by their key's hash
  QHash<Key, Placed> placed_;
};
