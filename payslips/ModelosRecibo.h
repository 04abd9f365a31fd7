#pragma once
// The print models of the company-year database (table Modelos) and the
// models every new year database starts with: the application's integrated
// "RECBASE" (the standard slip) and "ESPECIAL" (the slip with the forecast of
// zero-valued lines).
#include "platform/report/DefinitionContainer.h"

#include <QString>
#include <QStringList>
#include <QVariant>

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

// The model block as the table keeps it (ConfModelo, a binary column): the
// text's two-byte character codes, low byte first, without length, end mark
// or byte-order mark. An empty text is no block (a null value).
QVariant BlocoGuardado(const QString &texto);
// The text of a stored block, its spaces at both ends trimmed; null or empty
// gives the empty text (a last odd byte, which no character fills, is left).
QString TextoDoBloco(const QVariant &guardado);

} // namespace ModelosRecibo
