#include "RotinasParametros.h"

namespace CV2004RotinasBase {

void CarregaSeleccaoParametro(QVector<SeleccaoParametro> &registos, int parametro, QString &definicao) {
  if (parametro < 0)
    return;
  definicao = definicao.trimmed();
  if (definicao.isEmpty())
    return;
  if (registos.size() <= parametro)
    registos.resize(parametro + 1);
  SeleccaoParametro &r = registos[parametro];
  int item = 0;
  while (!definicao.isEmpty()) {
    const int p = definicao.indexOf(QLatin1Char(';'));
    const QString parte = p < 0 ? definicao : definicao.left(p);
    definicao = p < 0 ? QString() : definicao.mid(p + 1).trimmed();
    ++item;
    r.TemSeleccao = true;
    switch (item) {
    case 1:
      r.NomeEcran = parte;
      break;
    case 2:
      r.SaidaColuna = parte;
      break;
    case 3:
      r.OrdemColuna = parte;
      break;
    case 4:
      r.PesquisaColuna = parte;
      break;
    case 5:
      r.PesquisaDesign = parte;
      break;
    case 6:
      r.ListaColunas = parte;
      break;
    case 7:
      r.SQLLista = parte;
      break;
    default:
      break; // items beyond the seventh are dropped
    }
  }
}

} // namespace CV2004RotinasBase
