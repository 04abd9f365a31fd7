#include "PassoActualizacao.h"

int PassosActualizacao::grupoEmpresa(int indice) {
  return indice < 28 ? 0 : 1;
}

namespace {
std::function<void(const QString &)> &evolucao() {
  static std::function<void(const QString &)> f;
  return f;
}
} // namespace

void PassosActualizacao::defineEvolucao(std::function<void(const QString &)> mostra) {
  evolucao() = std::move(mostra);
}

void PassosActualizacao::mostraEvolucao(const QString &texto) {
  if (evolucao())
    evolucao()(texto);
}
