#include "frmTabelaAno.h"

namespace frmTabelaAno {

void ComoTabelaDoAno(RecordWindowConfig &c) {
  c.comp.enterAbreLinha = false;
  c.comp.letraProcuraCodigo = false;
  for (DetalheFicha &d : c.detalhes)
    d.lerAoMostrar = true;
}

void ComoTabelaDaSegSocial(RecordWindowConfig &c) {
  ComoTabelaDoAno(c);
  c.comp.movePerguntaPerda = false;
  c.comp.pesquisaPerguntaPerda = false;
  c.comp.deletePeloBotaoFicha = true;
  c.comp.codigoProprioRecusado = true;
}

void ComoTabelaDeCodigos(RecordWindowConfig &c) {
  c.mudancaCodigo = MudancaCodigo::Todos;
  c.comp.enterAbreLinha = false;
  c.comp.letraProcuraCodigo = true;
  c.comp.letraCodigoAPartir = true;
  c.comp.releLinhaClicada = true;
}

} // namespace frmTabelaAno
