#pragma once
// Picker definitions of listing parameters: seven ";"-separated items (title,
// output column, order, search columns, search captions, grid columns, query)
// that open the entity picker for a parameter.
#include <QString>
#include <QVector>

namespace CV2004RotinasBase {

struct SeleccaoParametro {
  bool TemSeleccao = false;
  QString NomeEcran;
  QString PesquisaColuna;
  QString PesquisaDesign;
  QString OrdemColuna;
  QString SaidaColuna;
  QString SQLLista;
  QString ListaColunas;
};

// Splits the definition (consumed) into the record of parameter n; the vector
// grows as needed. An empty definition changes nothing.
void CarregaSeleccaoParametro(QVector<SeleccaoParametro> &registos, int parametro, QString &definicao);

} // namespace CV2004RotinasBase
