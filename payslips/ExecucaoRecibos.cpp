#include "ExecucaoRecibos.h"

#include "payroll/PayrollContext.h"
#include "payroll/clsPeriodo.h"

// Placeholder until the runs are written: every run refuses.
ExecucaoRecibos::ExecucaoRecibos(const PayrollContext &ctx) : ctx_(ctx) {}
ExecucaoRecibos::~ExecucaoRecibos() = default;

void ExecucaoRecibos::setProgresso(Progresso p) {
  progresso_ = std::move(p);
}

ResultadoExecucao ExecucaoRecibos::gerar(const clsPeriodo &, const clsDadosGerarRecibos &, bool) {
  ResultadoExecucao r;
  r.mensagem = QStringLiteral("Geração de recibos indisponível.");
  return r;
}

ResultadoExecucao ExecucaoRecibos::refazer(const clsPeriodo &, const clsDadosRefazerRecibos &, bool) {
  ResultadoExecucao r;
  r.mensagem = QStringLiteral("Geração de recibos indisponível.");
  return r;
}
