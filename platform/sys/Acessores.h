#pragma once
// A member's reader and writer, declared on one line inside a class:
// QV_MEMBRO(Tipo, Nome, campo) gives `Tipo Nome() const` and `void setNome(Tipo)`;
// QV_MEMBRO_REF the same with the writer taking a const reference (texts, lists).
#define QV_MEMBRO(Tipo, Nome, campo)                                                                                   \
  Tipo Nome() const {                                                                                                  \
    return campo;                                                                                                      \
  }                                                                                                                    \
  void set##Nome(Tipo v) {                                                                                             \
    campo = v;                                                                                                         \
  }
#define QV_MEMBRO_REF(Tipo, Nome, campo)                                                                               \
  Tipo Nome() const {                                                                                                  \
    return campo;                                                                                                      \
  }                                                                                                                    \
  void set##Nome(const Tipo &v) {                                                                                      \
    campo = v;                                                                                                         \
  }
