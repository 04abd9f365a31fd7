#pragma once
// A grid's row headers as they are painted: the rows shown (by their place
// among the table's rows) whose header cell carries the current row's mark.
#include "platform/grid/LayoutGrid.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QTreeView>
#include <vector>

namespace cabecalhos {

inline std::vector<int> linhasMarcadas(const LayoutGrid &g) {
  std::vector<int> marcadas;
  QWidget *cabecalhos = g.rowIndicator();
  QTreeView *v = g.tableView();
  if (!cabecalhos || !cabecalhos->isVisible())
    return marcadas;
  const QImage imagem = cabecalhos->grab().toImage();
  const QColor marca = v->palette().color(QPalette::ButtonText);
  const int coluna = v->header()->logicalIndexAt(0);
  for (int i = 0; coluna >= 0 && i < v->model()->rowCount(); ++i) {
    const QRect r = v->visualRect(v->model()->index(i, coluna));
    if (!r.isValid() || r.top() >= v->viewport()->height() || r.bottom() < 0)
      continue;
    const int topo = cabecalhos->mapFromGlobal(v->viewport()->mapToGlobal(r.topLeft())).y();
    bool marcada = false;
    for (int y = qMax(0, topo); !marcada && y < qMin(imagem.height(), topo + r.height()); ++y)
      for (int x = 0; !marcada && x < imagem.width(); ++x)
        marcada = imagem.pixelColor(x, y) == marca;
    if (marcada)
      marcadas.push_back(i);
  }
  return marcadas;
}

} // namespace cabecalhos
