#pragma once
// The reference tables (IRS withholding tables, contracts, absence types,
// employee situations, the company's sections, the regional centres) as the
// payroll and their windows read them. Later modules extend these
// declarations with the columns their windows edit; the Segurança Social
// regimes and the cost centres are their own schemas' (SegSocialSchema,
// EstruturaSchema).

namespace TablesSchema {

// Declares the reference tables in the company-year catalogue. Safe to call
// more than once.
void registerSchema();

} // namespace TablesSchema
