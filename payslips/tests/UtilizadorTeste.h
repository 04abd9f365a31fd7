#pragma once
// The users the pay-run engine is driven by in the tests: a clerk holding the
// right to work the pay slips, and one without it.
#include "forms/Direitos.h"
#include "payslips/DireitoRecibos.h"

namespace UtilizadorTeste {

inline Direitos::Factos comRecibos() {
  Direitos::Factos f;
  f.direitos = [](int n) { return n == DireitoRecibos::Numero; };
  f.ligado = f.operacional = true;
  return f;
}

inline Direitos::Factos semRecibos() {
  Direitos::Factos f;
  f.direitos = [](int n) { return n != DireitoRecibos::Numero; };
  f.ligado = f.operacional = true;
  return f;
}

} // namespace UtilizadorTeste
