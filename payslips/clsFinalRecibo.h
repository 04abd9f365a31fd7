#pragma once
// Closing: a processed slip (state 2), a whole period (AbertoPeriodo 0, with
// the Segurança Social rounding), and reopening a period.
#include <QString>

struct PayrollContext;

class clsFinalRecibo {
public:
  explicit clsFinalRecibo(const PayrollContext &ctx);
  QString MsgErro() const { return msgErro_; }

  bool EncerrarRecibo(int idRecibo);
  bool EncerrarPeriodo(short periodo);
  bool ReabrirPeriodo(short periodo);

private:
  const PayrollContext &ctx_;
  QString msgErro_;
};
