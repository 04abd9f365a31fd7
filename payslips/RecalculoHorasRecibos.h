#pragma once
// Recomputes the days and hours kept with pay slips (their HorasRecibo row):
// the period figures of the slip's employee as the days-and-hours engine gives
// them today. No money value is touched: a processed or closed slip keeps its
// lines and totals, only its attendance, working-time and holiday figures move.
#include <QString>
#include <functional>
#include <map>
#include <memory>

class clsProcessaDiasHoras;
struct PayrollContext;

class RecalculoHorasRecibos {
public:
  explicit RecalculoHorasRecibos(const PayrollContext &ctx);
  ~RecalculoHorasRecibos();
  QString MsgErro() const { return msgErro_; }

  // One slip: reads its period and employee, recomputes the figures and
  // writes them with one UPDATE. True when the computation ran (also when no
  // hours row was there to update: MsgErro says so); false with MsgErro when
  // the slip, its period or the employee cannot be loaded or the count fails.
  bool RecalcularHorasRecibos(int idRecibo);

  // Every slip of the year, all periods and states, in slip-number order.
  // Each slip stands alone (no transaction): a slip that fails keeps its row
  // and the run goes on. antes(n, total, numRecibo) is called before each
  // slip, falhou(numRecibo, message) after each failure. False with MsgErro
  // only when the slips cannot be read.
  using Antes = std::function<void(int n, int total, int numRecibo)>;
  using Falhou = std::function<void(int numRecibo, const QString &mensagem)>;
  bool RecalcularTodos(const Antes &antes, const Falhou &falhou);

private:
  // The period figures of every employee, read once per period for a run.
  clsProcessaDiasHoras *diasDoPeriodo(int numPeriodo, const class QDate &inicio, const class QDate &fim);

  const PayrollContext &ctx_;
  QString msgErro_;
  bool emLote_ = false;
  std::map<int, std::unique_ptr<clsProcessaDiasHoras>> periodos_;
};
