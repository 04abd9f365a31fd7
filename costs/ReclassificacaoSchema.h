#pragma once
// The tables the production of reclassified slips reads and writes beyond the
// pay run's own: the daily work plans (declared by PlanoTrabalhoSchema), the
// columns of the reclassified lines that production fills (Reclassificado) and
// the start time and daily hours kept with a holiday (Ferias). Older year
// databases get them through the numbered schema step.
#include "platform/db/SchemaCatalogue.h"

namespace ReclassificacaoSchema {

// The production's work table, Z_FAZ_RECLASS: the day-by-day hours of the
// employee in hand, by kind and cost centre. No catalogue, step or new year
// makes it: each employee's run drops it and makes it again from this
// declaration, inside the caller's transaction, and it stays in the year
// database with the last committed run's rows.
TableDef tabelaApoio();

// Declares them, and the tables they build on, in the company-year catalogue.
// Safe to call more than once.
void registerSchema();

} // namespace ReclassificacaoSchema
