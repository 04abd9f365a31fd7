#pragma once
// The right that lets a user work the pay slips: generate, redo, process,
// annul, close and delete them, close and reopen their periods. Every entry
// point of the pay-run engine takes the user and checks it itself, so that a
// window left open, a dialog reached another way or a second caller cannot
// run what the user may not.
#include "forms/Direitos.h"

#include <QString>

class DbConnection;

namespace DireitoRecibos {

inline constexpr int Numero = 69;

// True when the user holds the right; otherwise false with the message.
inline bool Verifica(const Direitos::Factos &utilizador, QString &erro) {
  if (utilizador.Autoriza(Numero))
    return true;
  erro = QStringLiteral("Não tem permissão para utilizar esta opção.");
  return false;
}

// The start of every entry point that works on the year's slips: the message
// cleared, the user's right, then the year's connection. The connection, or
// null with the message.
inline DbConnection *Entrada(const Direitos::Factos &utilizador, DbConnection *cn, QString &erro) {
  erro.clear();
  if (!Verifica(utilizador, erro))
    return nullptr;
  if (!cn)
    erro = QStringLiteral("Sem ligação à base de dados do ano.");
  return cn;
}

} // namespace DireitoRecibos
