/*
 * Runs the period dialog modally on the window's connection, hands it p by pointer and returns its
 * OkResult.
 */
#include "frmRegistoPeriodo.h"

#include "payroll/frmSelPeriodo.h"

namespace frmRegistoPeriodo {

bool EscolhePeriodo(RecordWindow &w, clsPeriodo &p, bool datas, const QString &titulo) {
  frmSelPeriodo d(&w);
  d.AdoCn = w.Ligacao();
  d.Periodo = &p;
  d.DatasOFF = !datas;
  d.Titulo = titulo;
  d.exec();
  return d.OkResult;
}

} // namespace frmRegistoPeriodo
