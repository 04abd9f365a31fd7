#include "frmTabelaAno.h"

#include "forms/RecordWindow.h"
#include "forms/RecordWindowTextos.h"

#include <QLabel>

namespace frmTabelaAno {

void ComoTabelaDoAno(RecordWindowConfig &c) {
  c.comp.moveSempreActivos = true;
  c.comp.enterAbreLinha = false;
  c.comp.letraProcuraCodigo = false;
  c.preparaJanela += [](RecordWindow &w) {
    if (QLabel *codigo = w.RotuloCodigo())
      codigo->setToolTip(QStringLiteral("Clique para alterar código"));
    RecordWindowTextos::AplicaTextosBarra(w, {{QStringLiteral("REFRESCAR"), QStringLiteral("Refrescar")},
                                              {QStringLiteral("COLUNAS"), QStringLiteral("Configurar Lista de dados")},
                                              {QStringLiteral("AGRUPAR"), QStringLiteral("Caixa de Grupos (Sim/Não)")},
                                              {QStringLiteral("ORDENAR"), QStringLiteral("Ordenar Lista de dados")},
                                              {QStringLiteral("PREVIEW"), QStringLiteral("Pré-Visualizar Lista")},
                                              {QStringLiteral("IMPRIMIR"), QStringLiteral("Imprimir Lista")},
                                              {QStringLiteral("MOVETOP"), QStringLiteral("Primeiro")},
                                              {QStringLiteral("MOVEPREV"), QStringLiteral("Anterior")},
                                              {QStringLiteral("MOVENEXT"), QStringLiteral("Seguinte")},
                                              {QStringLiteral("MOVEBOTTOM"), QStringLiteral("Último")}});
  };
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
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
