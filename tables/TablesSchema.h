#pragma once
// The reference tables (Segurança Social regimes, IRS withholding tables,
// contracts, cost centres, absence types, employee situations, the company's
// sections) as the payroll and their windows read them. Later modules extend
// these declarations with the columns their windows edit.

namespace TablesSchema {

// Declares the reference tables in the company-year catalogue. Safe to call
// more than once.
void registerSchema();

} // namespace TablesSchema
