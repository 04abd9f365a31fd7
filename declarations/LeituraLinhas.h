#pragma once
// The long reads of the declarations (every slip line of a month) go through
// LeituraDireta; amounts and whole numbers are taken without a QVariant where
// the library's row allows it.
#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

inline Money dinheiro(const LeituraDireta &r, int i) {
  Money m;
  return r.quantia(i, m) ? m : Money::fromVariant(r.value(i));
}

inline int inteiro(const LeituraDireta &r, int i) {
  qint64 n = 0;
  return r.inteiro(i, n) ? int(n) : r.value(i).toInt();
}

// Whether the read could start; its failure becomes the connection's last error.
inline bool lido(DbConnection &cn, const LeituraDireta &r) {
  if (!r.ok())
    cn.setLastError(r.erro());
  return r.ok();
}
