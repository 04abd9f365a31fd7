#pragma once
// The tables the production of reclassified slips reads and writes beyond the
// pay run's own: the daily work plans (declared by PlanoTrabalhoSchema), the
// columns of the reclassified lines that production fills (Reclassificado) and
// the start time and daily hours kept with a holiday (Ferias). Older year
// databases get them through the numbered schema step.

namespace ReclassificacaoSchema {

// Declares them, and the tables they build on, in the company-year catalogue.
// Safe to call more than once.
void registerSchema();

} // namespace ReclassificacaoSchema
