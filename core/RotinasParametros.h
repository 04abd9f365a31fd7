#pragma once
// Picker definitions of listing parameters: seven ";"-separated items (title,
// output column, order, search columns, search captions, grid columns, query)
// that open the entity picker for a parameter.
#include <QString>
#include <QVector>

class DbConnection;
class QWidget;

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
// Opens the picker for parameter n and answers the chosen value, or the
// current value when the parameter has no picker or nothing was chosen.
QString EscolheValorParametro(DbConnection &ligacao, const QVector<SeleccaoParametro> &registos, int parametro,
                              const QString &valorActual, QWidget *dono = nullptr);

} // namespace CV2004RotinasBase
