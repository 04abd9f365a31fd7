/*
 * Holds the progress text and bar callbacks of the window and forwards a step's calls to them; a
 * call whose callback is unset does nothing. The holders are function-local statics, so a later
 * definition replaces the earlier one for the whole program.
 */
#include "PassoActualizacao.h"

int PassosActualizacao::grupoEmpresa(int indice) {
  return indice < 28 ? 0 : 1;
}

namespace {
std::function<void(const QString &)> &evolucao() {
  static std::function<void(const QString &)> f;
  return f;
}
PassosActualizacao::BarraPasso &barraPasso() {
  static PassosActualizacao::BarraPasso b;
  return b;
}
} // namespace

void PassosActualizacao::defineEvolucao(std::function<void(const QString &)> mostra) {
  evolucao() = std::move(mostra);
}

void PassosActualizacao::mostraEvolucao(const QString &texto) {
  if (evolucao())
    evolucao()(texto);
}

void PassosActualizacao::defineBarra(BarraPasso barra) {
  barraPasso() = std::move(barra);
}

void PassosActualizacao::barraMaximo(int maximo) {
  // Each callback is tested by itself, so a `BarraPasso` may be only partly filled.
  if (barraPasso().maximo)
    barraPasso().maximo(maximo);
}

void PassosActualizacao::barraValor(int valor) {
  if (barraPasso().valor)
    barraPasso().valor(valor);
}

void PassosActualizacao::barraAvanca() {
  if (barraPasso().avanca)
    barraPasso().avanca();
}

void PassosActualizacao::barraMostra(bool visivel) {
  if (barraPasso().mostra)
    barraPasso().mostra(visivel);
}
