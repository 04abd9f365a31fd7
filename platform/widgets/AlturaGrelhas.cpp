#include "AlturaGrelhas.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace AlturaGrelhas {

int EmFalta(const QWidget *raiz) {
  int falta = 0;
  for (const QAbstractItemView *v : raiz->findChildren<QAbstractItemView *>()) {
    if (!v->isVisible() || !(qobject_cast<const QTableView *>(v) || qobject_cast<const QTreeView *>(v)))
      continue;
    const QAbstractItemModel *m = v->model();
    if (!m || m->rowCount() < 2)
      continue;
    int coluna = 0;
    while (coluna < m->columnCount() && v->visualRect(m->index(0, coluna)).height() <= 0)
      ++coluna;
    const int altura = coluna < m->columnCount() ? v->visualRect(m->index(0, coluna)).height() : 0;
    if (altura <= 0)
      continue;
    const int vistas = v->viewport()->height() / altura;
    if (vistas >= qMin(m->rowCount(), LinhasMinimas))
      continue;
    falta = qMax(falta, m->rowCount() * altura - v->viewport()->height());
  }
  return falta;
}

} // namespace AlturaGrelhas
