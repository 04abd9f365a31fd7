#include "clsFinalRecibo.h"

// Placeholder until closing is written: every call refuses.
clsFinalRecibo::clsFinalRecibo(const PayrollContext &ctx) : ctx_(ctx) {}

bool clsFinalRecibo::EncerrarRecibo(int) {
  msgErro_ = QStringLiteral("Encerramento indisponível.");
  return false;
}

bool clsFinalRecibo::EncerrarPeriodo(short) {
  msgErro_ = QStringLiteral("Encerramento indisponível.");
  return false;
}

bool clsFinalRecibo::ReabrirPeriodo(short) {
  msgErro_ = QStringLiteral("Encerramento indisponível.");
  return false;
}
