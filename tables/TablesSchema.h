#pragma once
// The reference tables (employee situations, the company's sections, the
// regional centres) as the payroll and their windows read them. The other
// reference tables are their own schemas': the absence types and prize
// classes (BancosSchema), the contract types (ContratosSchema), the
// Segurança Social regimes (SegSocialSchema), the cost centres
// (EstruturaSchema) and the IRS withholding tables (the payroll's
// TabelasIRSSchema).

namespace TablesSchema {

// Declares the reference tables in the company-year catalogue. Safe to call
// more than once.
void registerSchema();

} // namespace TablesSchema
