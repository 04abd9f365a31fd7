#pragma once
// A card's screen states as a table: one text per state, one character per
// switch of the card (a button, a group of fields, the key entries ...):
// '1' on, '0' off, '-' left as it is, and letters whose meaning the window
// gives (a condition read when the state is applied: "the period allows
// changes", "a pay code is chosen"). The day windows and both screens of the
// pay movements journal state their cards this way.
#include <QHash>
#include <functional>
#include <vector>

namespace TabelaEstados {

struct Interruptor {
  // What the switch shows now; a '-' gives it again (null: '-' leaves the switch untouched).
  std::function<bool()> actual;
  std::function<void(bool)> poe;
};

// The value of one cell: `antes` for '-', a letter's condition (off when the window gives it none).
inline bool Valor(char celula, bool antes, const QHash<char, bool> &letras) {
  switch (celula) {
  case '1':
    return true;
  case '0':
    return false;
  case '-':
    return antes;
  default:
    return letras.value(celula, false);
  }
}

// The row of a state applied: its i-th character to the i-th switch, in order.
inline void Aplica(const char *linha, const std::vector<Interruptor> &interruptores,
                   const QHash<char, bool> &letras = {}) {
  for (std::size_t i = 0; i < interruptores.size() && linha[i] != '\0'; ++i) {
    const Interruptor &s = interruptores[i];
    if (!s.poe || (linha[i] == '-' && !s.actual))
      continue;
    s.poe(Valor(linha[i], s.actual ? s.actual() : false, letras));
  }
}

} // namespace TabelaEstados
