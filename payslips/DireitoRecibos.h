#pragma once
// The right that lets a user work the pay slips: generate, redo, process,
// annul, close and delete them, close and reopen their periods. Every entry
// point of the pay-run engine takes the user and checks it itself, so that a
// window left open, a dialog reached another way or a second caller cannot
// run what the user may not.
#include "forms/Direitos.h"

#include <QString>

namespace DireitoRecibos {

inline constexpr int Numero = 69;

// True when the user holds the right; otherwise false with the message.
inline bool Verifica(const Direitos::Factos &utilizador, QString &erro) {
  if (utilizador.Autoriza(Numero))
    return true;
  erro = QStringLiteral("Não tem permissão para utilizar esta opção.");
  return false;
}

} // namespace DireitoRecibos
