/*
 * Gives a slip's state as a word, 1 as "Processado"; an unlisted 7 comes back as "7".
 */
#include "TiposRecibo.h"

namespace TiposRecibo {

QString descricaoEstado(int estado) {
  switch (estado) {
  case Aberto:
    return QStringLiteral("Aberto");
  case Processado:
    return QStringLiteral("Processado");
  case Fechado:
    return QStringLiteral("Fechado");
  default:
    return QString::number(estado);
  }
}

} // namespace TiposRecibo
