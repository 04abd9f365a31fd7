#include "clsProcessaRecibo.h"

// Placeholder until processing is written: every call refuses.
clsProcessaRecibo::clsProcessaRecibo(const PayrollContext &ctx) : ctx_(ctx) {}
clsProcessaRecibo::~clsProcessaRecibo() = default;

bool clsProcessaRecibo::ProcessaReciboRecl(int) {
  msgErro_ = QStringLiteral("Processamento indisponível.");
  return false;
}

bool clsProcessaRecibo::ProcessaPeriodo(short, int *) {
  msgErro_ = QStringLiteral("Processamento indisponível.");
  return false;
}

bool clsProcessaRecibo::AnulaReciboProcessado(int) {
  msgErro_ = QStringLiteral("Processamento indisponível.");
  return false;
}
