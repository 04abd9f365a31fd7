/*
 * Holds one set of callbacks for the session and forwards each query to its callback, or answers
 * with a default when that one is empty.
 */
#include "ServicosFicha.h"

namespace ServicosFicha {

namespace {
Servicos &instalados() {
  static Servicos s;
  return s;
}
} // namespace

void instala(Servicos servicos) {
  instalados() = std::move(servicos);
}

ContextoRegisto contexto() {
  return instalados().contexto ? instalados().contexto() : ContextoRegisto{};
}

Direitos::Factos factos() {
  return instalados().factos ? instalados().factos() : Direitos::Factos{};
}

QString utilizador() {
  return instalados().utilizador ? instalados().utilizador() : QString();
}

bool escolheBaseDados(DbConnection &cn, QLineEdit *caixa, QWidget *dono) {
  // The test comes first because calling an empty std::function throws.
  return instalados().escolheBaseDados && instalados().escolheBaseDados(cn, caixa, dono);
}

} // namespace ServicosFicha
