#include "cls06Regra.h"

bool cls06Regra::LoadRegrasLivres(int numero) {
  PrepararValidacao();
  // No rule is defined for this window yet, whatever its number: the rule
  // definitions come with the rules' own editor.
  Q_UNUSED(numero);
  m_activa = false;
  m_mensagem = QStringLiteral("Sem Regra definidas.");
  return m_activa;
}

void cls06Regra::PrepararValidacao() {
  m_msgErro.clear();
  m_msgTitulo.clear();
  m_erro = false;
}

bool cls06Regra::ValidarRegras(int operacao, int idRegisto, const QString &codigo, const QString &utilizador) {
  Q_UNUSED(operacao);
  Q_UNUSED(idRegisto);
  Q_UNUSED(codigo);
  Q_UNUSED(utilizador);
  PrepararValidacao();
  return true;
}
