#pragma once
// The width a record window declares for a column of its list: the grid
// widens a column to its caption when that is wider, so a test of the
// declared widths reads them from the window's configuration.
#include "forms/RecordWindow.h"

namespace mainteste {

// The declared width of the list column `chave` (0 when none is declared).
inline int LarguraDeclarada(const RecordWindow &w, const QString &chave) {
  for (const GridColumn &g : w.Config().ColunasLista())
    if (g.key == chave)
      return g.width;
  return 0;
}

} // namespace mainteste
