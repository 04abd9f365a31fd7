#pragma once
// What the address picker keeps: the To, Cc and Bcc lists of a message,
// shown from the message when the picker opens and handed back to it on
// "Confirmar". The message then holds what the lists show, once each: a
// picker opened again on the same message does not add its recipients twice.
#include "Cls07Email.h"

#include <QString>
#include <QStringList>

class EscolhaEnderecos {
public:
  explicit EscolhaEnderecos(Cls07Email &mail);

  const QStringList &Lista(int destino) const { return listas_[qBound(0, destino, 2)]; }
  // Adds the address (trimmed) to the list unless it holds it already in any
  // case of letters; false with erro for an empty address.
  bool JuntaEndereco(const QString &endereco, int destino, QString &erro);
  void Remove(int destino, int indice);
  void Limpa();
  // "Confirmar": the message gets these lists (and ok); "Abandonar": ok false.
  void Confirma();
  void Abandona();

private:
  Cls07Email &mail_;
  QStringList listas_[3];
};
