#pragma once
// The print models of the company-year database (table Modelos) and the
// models every new year database starts with: the application's integrated
// "RECBASE" (the standard slip) and "ESPECIAL" (the slip with the forecast of
// zero-valued lines), then one of each layout type, so that a new company
// prints its slips at once: "RECIBO" (the standard fixed slip), "RECCURTO" (a
// short configurable slip) and "RECPAGINA" (a full-page one).
#include "platform/report/DefinitionContainer.h"

#include <QString>

namespace ModelosRecibo {

// Declares Modelos in the company-year catalogue, with its five models; safe
// to call more than once.
void registerSchema();

// The model used when neither the caller nor the configuration names one.
inline QString ModeloPadrao() {
  return QStringLiteral("RECIBO");
}

// The definition of the shipped configurable model of type 1 or 2.
DefinitionContainer Definicao(int tipo);

} // namespace ModelosRecibo
