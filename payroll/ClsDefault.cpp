#include "ClsDefault.h"

#include "core/Sessao.h"

ClsDefault &ClsDefault::daSessao(Sessao &s) {
  return Sessao::apontadoOuProprio(s.Omissao, s.OmissaoPropria);
}

ClsDefault &ClsDefault::daSessao() {
  return daSessao(Sessao::atual());
}

void ClsDefault::aplicaArranque() {
  workday_ = QStringLiteral("0111110");
  diasFaltas_ = QStringLiteral("1111111");
  diasSemana_ = Money::fromInt(5);
  horasDia_ = Money::fromInt(8);
  horasMes_ = Money::fromInt(168);
  weekEnd_ = QStringLiteral("0111110");
  workWeek_ = QStringLiteral("1111111");
  horasWorkDia_ = horasDia_.toString(0);
}
