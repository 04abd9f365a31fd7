/*
 * Runs the frm20Seltem picker for one listing parameter, filled from that parameter's definition,
 * and turns its outcome into a value.
 */
#include "EscolhaParametro.h"

#include "frm20Seltem.h"

#include <QApplication>

namespace CV2004RotinasBase {

QString EscolheValorParametro(DbConnection &ligacao, const QVector<SeleccaoParametro> &registos, int parametro,
                              const QString &valorActual, QWidget *dono) {
  // An index outside the list is answered like a parameter without a picker: no window opens.
  if (parametro < 0 || parametro >= registos.size() || !registos.at(parametro).TemSeleccao)
    return valorActual;
  const SeleccaoParametro &r = registos.at(parametro);
  frm20Seltem janela(dono ? dono : QApplication::activeWindow());
  janela.EcranNome = r.NomeEcran;
  janela.SaidaColuna = r.SaidaColuna;
  janela.OrdemColuna = r.OrdemColuna;
  janela.PesquisaColuna = r.PesquisaColuna;
  janela.PesquisaDesign = r.PesquisaDesign;
  janela.ListaColunas = r.ListaColunas;
  janela.SQLLista = r.SQLLista;
  // The fields are set before exec, which returns only once the window closes.
  janela.ValorIN = valorActual;
  janela.AdoCn = &ligacao;
  janela.exec();
  return janela.bSelelecionou ? janela.SaidaValor : valorActual;
}

} // namespace CV2004RotinasBase
