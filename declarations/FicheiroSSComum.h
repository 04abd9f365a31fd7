#pragma once

// What the Segurança Social file's reading, writing and saving share.

#include "platform/sys/Money.h"

#include <QString>

namespace FicheiroSS {

inline QString L(const char *s) {
  return QString::fromLatin1(s);
}

inline const Money k30 = Money::fromInt(30);

inline Money umaCasa(Money m) {
  return m.rounded(1, Money::Rounding::HalfUp);
}

} // namespace FicheiroSS
