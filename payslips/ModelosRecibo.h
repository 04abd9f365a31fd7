#pragma once
// The print models of the company-year database (table Modelos) and the
// models every new year database starts with: the application's integrated
// "RECBASE" (the standard slip) and "ESPECIAL" (the slip with the forecast of
// zero-valued lines).
#include "platform/report/DefinitionContainer.h"

#include <QString>
#include <QStringList>

namespace ModelosRecibo {

// Declares Modelos in the company-year catalogue, with its two models; safe
// to call more than once.
void registerSchema();

// The insertion of the two integrated models, each where the table lacks
// it, dated by `dia` (an SQL expression, or "?" bound once for each of the
// two dates of a statement).
QStringList InsereIntegrados(const QString &dia);

// The definition of the shipped configurable model of type 1 or 2.
DefinitionContainer Definicao(int tipo);

} // namespace ModelosRecibo
