#include "frmTabelaAno.h"

namespace frmTabelaAno {

void ComoTabelaDoAno(RecordWindowConfig &c) {
  c.comp.enterAbreLinha = false;
  c.comp.letraProcuraCodigo = false;
  for (DetalheFicha &d : c.detalhes)
    d.lerAoMostrar = true;
}

void ComoTabelaDeCodigos(RecordWindowConfig &c) {
  c.mudancaCodigo = MudancaCodigo::Todos;
  c.comp.enterAbreLinha = false;
  c.comp.letraProcuraCodigo = true;
  c.comp.letraCodigoAPartir = true;
  c.comp.releLinhaClicada = true;
}

} // namespace frmTabelaAno
