/*
 * Edits a working copy of a message's three recipient lists: the constructor fills it, the editing
 * methods change only the copy, and Confirma writes it back, while Abandona leaves the message's
 * addresses alone.
 */
#include "EscolhaEnderecos.h"

EscolhaEnderecos::EscolhaEnderecos(Cls07Email &mail) : mail_(mail) {
  // GetAdress counts from 1, the lists here from 0.
  for (int k = 0; k < 3; ++k)
    for (int i = 1; i <= mail_.AdressCount(k); ++i)
      listas_[k] << mail_.GetAdress(k, i);
}

bool EscolhaEnderecos::JuntaEndereco(const QString &endereco, int destino, QString &erro) {
  const QString e = endereco.trimmed();
  if (e.isEmpty()) {
    erro = QStringLiteral("Endereço de email está vazio.");
    return false;
  }
  // A list number out of range goes to the nearest list: -1 to 0, 7 to 2.
  QStringList &l = listas_[qBound(0, destino, 2)];
  if (!l.contains(e, Qt::CaseInsensitive))
    l << e;
  return true;
}

void EscolhaEnderecos::Remove(int destino, int indice) {
  QStringList &l = listas_[qBound(0, destino, 2)];
  if (indice >= 0 && indice < l.size())
    l.removeAt(indice);
}

void EscolhaEnderecos::Limpa() {
  for (QStringList &l : listas_)
    l.clear();
}

void EscolhaEnderecos::Confirma() {
  mail_.setOk(true);
  // The lists came from the message: they replace its own, never add to them.
  mail_.LimpaEnderecos();
  for (int k = 0; k < 3; ++k)
    for (const QString &e : std::as_const(listas_[k]))
      mail_.AddAdress(k, e);
}

void EscolhaEnderecos::Abandona() {
  mail_.setOk(false);
}
