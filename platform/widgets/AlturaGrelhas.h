#pragma once
// How much taller a window must be for its grids to show their rows: a grid
// that shows fewer than five of the rows it has asks for the height of all of
// them (the window's frame bounds it by the room it has).
class QWidget;

namespace AlturaGrelhas {

// Fewer rows than this in view is a grid shown cut short.
inline constexpr int LinhasMinimas = 5;

// The height (px) the shown grids (tables and trees) under `raiz` lack; 0
// when every one shows its rows, or at least LinhasMinimas of them.
int EmFalta(const QWidget *raiz);

} // namespace AlturaGrelhas
