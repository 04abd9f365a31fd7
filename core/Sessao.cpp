#include "Sessao.h"

namespace {
Sessao *g_current = nullptr;
}

Sessao &Sessao::atual() {
  static Sessao own;
  return g_current ? *g_current : own;
}

void Sessao::definir(Sessao *s) {
  g_current = s;
}

QString Sessao::PastaPrograma() const {
  if (!PastaInstalacao.isEmpty())
    return PastaInstalacao;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
