#include "RecordWindowTools.h"

#include "listings/FerramentasRegisto.h"

RecordWindowTools RecordWindowTools::padrao() {
  RecordWindowTools t;
  t.colunas = FerramentasRegisto::colunas;
  t.colunasSemSql = FerramentasRegisto::colunasSemSql;
  t.procurar = FerramentasRegisto::procurar;
  t.ordenar = FerramentasRegisto::ordenar;
  t.filtrar = FerramentasRegisto::filtrar;
  t.agrupar = FerramentasRegisto::agrupar;
  t.vistas = FerramentasRegisto::vistas;
  t.preVisualiza = FerramentasRegisto::preVisualiza;
  t.imprime = FerramentasRegisto::imprime;
  return t;
}

RecordWindowTools &RecordWindowTools::atual() {
  static RecordWindowTools t = padrao();
  return t;
}
