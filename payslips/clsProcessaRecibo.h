#pragma once
// Slip processing: values a generated slip's input lines into its computed
// lines (LinhasRecibos) with their IRS and Segurança Social parts, writes its
// summary (ResumoRecibo) and marks it processed; undoes that.
#include <QString>

struct PayrollContext;

class clsProcessaRecibo {
public:
  explicit clsProcessaRecibo(const PayrollContext &ctx);
  ~clsProcessaRecibo();
  QString MsgErro() const { return msgErro_; }

  // One open slip, in one transaction (a savepoint inside the caller's).
  bool ProcessaReciboRecl(int idRecibo);
  // Every open slip of the period, read and written set-based, in one
  // transaction; *processados receives the count.
  bool ProcessaPeriodo(short periodo, int *processados = nullptr);
  // Back to open: computed lines, summary and prize marks undone.
  bool AnulaReciboProcessado(int idRecibo);

private:
  const PayrollContext &ctx_;
  QString msgErro_;
};
