#pragma once
// What the layout grid's source files share: LayoutGrid.cpp (its construction,
// settings and side views), LayoutGridColumns.cpp (columns, grouping, layout
// text) and LayoutGridRows.cpp (rows, current row, find).
#include "GridLayout.h"
#include "GridSortFilterProxy.h"

#include <QFont>
#include <QVector>

class LayoutGrid;

namespace layoutgrid {

// A width in twips to the screen's pixels.
constexpr int kTwipsPerPixel = 15;
// The rows of a first screen: what a grid shows before it is scrolled.
constexpr int kFirstScreenRows = 40;

// A text's width in pixels in a font, measured once while the font is in use.
int textWidth(const QFont &font, const QString &text);

// The grid's sort keys as the sort proxy takes them.
QVector<GridSortFilterProxy::Key> proxyKeys(const LayoutGrid &g, const QVector<GridLayout::Level> &sorts);

} // namespace layoutgrid
