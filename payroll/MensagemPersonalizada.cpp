/*
 * The parameters stay unnamed because the body neither reads nor writes them.
 */
#include "MensagemPersonalizada.h"

namespace Qvt2004RotinasBase {

bool MensagemPersonalizada(DbConnection &, QVariant &, QVariant &, QString &, QString &, QString &, QString &,
                           QString &) {
  return false;
}

} // namespace Qvt2004RotinasBase
