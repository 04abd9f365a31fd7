#pragma once
// The working year's slip and legal values that the processing-year window
// shows on the working year's card: they live in the payroll configuration
// (ConfigBase). The window reads and stores them through these two routines,
// which start as the payroll's own; tests put their own in place.
#include "platform/sys/Money.h"

#include <QString>
#include <functional>

namespace ServicosAno {

struct ValoresRecibo {
  int UltimoRecibo = 0;
  QString ModeloRecibo;
  Money LimiteMaxSSocial, SalarioMinimo, SobreTaxaIRS, IAS;
};
// The values of the working year's configuration as loaded.
using LeValoresRecibo = std::function<ValoresRecibo()>;
// Sets the five editable values (IAS is shown only) and stores the working
// year's configuration row once; false with the reason in `erro` and the
// configuration as it was.
using GravaValoresRecibo = std::function<bool(const ValoresRecibo &valores, QString &erro)>;

// Both empty: the card shows no panel of values.
void definirValoresRecibo(LeValoresRecibo le, GravaValoresRecibo grava);
// Back to the payroll configuration's own.
void reporValoresRecibo();
const LeValoresRecibo &leValoresRecibo();
const GravaValoresRecibo &gravaValoresRecibo();

} // namespace ServicosAno
