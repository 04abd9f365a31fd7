#pragma once
// The daily work plans of the company-year database: Diario, one row per
// employee and day (unique on the pair), and DiarioMov, its lines on cost
// centres (plan lines of the whole day, the morning or the afternoon with a
// colour mark, and overtime lines of a number of hours). The work-plan window
// and the overtime register write them; the reclassified pay run reads them.

namespace PlanoTrabalhoSchema {

// Declares the tables and their later schema step. Safe to call more than once.
void registerSchema();

} // namespace PlanoTrabalhoSchema
