#pragma once
// The five numbered census listings: the check map, the paper cover, the
// paper details, the error list of the Quadro de Pessoal file and the
// delivery sheet. Each is the query of the census tables it prints and the
// columns it shows; a listing the company has configured under the same
// number takes its place.
#include "platform/grid/GridColumn.h"

#include <QString>
#include <QVector>

namespace ListagensCenso {

struct Listagem {
  int numero = 0;
  QString legenda; // the entry of the listings box
  QString titulo;  // the printed title
  QString sql;     // complete, without ORDER BY
  QVector<GridColumn> colunas;
  QString ordem; // the column the rows are sorted by
};

// The five, in the order of the listings box.
const QVector<Listagem> &todas();

} // namespace ListagensCenso
