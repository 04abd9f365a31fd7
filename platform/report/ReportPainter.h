#pragma once
// Draws laid-out pages with a QPainter: on screen, on a printer or into a PDF.
// The painter is scaled so that one unit is one twip.
#include "ReportPage.h"

class ReportGlyphCache;

#include <QPainter>

class ReportPainter {
public:
  // The font to draw or measure in twip units: its size in points times 20, as
  // pixels, so that no device resolution enters the layout.
  static QFont twipsFont(const QFont &font);
  // Height a text needs in a box of the given width, wrapped at words.
  static int textHeight(const QFont &font, const QString &text, int width);

  // Draws a page with its top-left corner at the painter's origin, `scale`
  // device units per twip. With a glyph cache (kept from page to page of one
  // painter) texts already drawn once are not laid out again.
  static void paint(QPainter &painter, const ReportPage &page, qreal scale, ReportGlyphCache *glyphs = nullptr);
};
