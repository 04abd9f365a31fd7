#include "LinhasEntrada.h"

// Placeholder until the input lines are written: no lines.
LinhasEntrada::LinhasEntrada(const PayrollContext &ctx) : ctx_(ctx) {}
LinhasEntrada::~LinhasEntrada() = default;

bool LinhasEntrada::carrega(const clsPeriodo &, const QList<int> &) {
  return true;
}

bool LinhasEntrada::gera(const ReciboEmGeracao &, const clsDadosPessoa &, const clsProcessaDiasHoras &) {
  return true;
}

bool LinhasEntrada::grava() {
  return true;
}
