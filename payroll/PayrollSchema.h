#pragma once
// The payroll tables of the company-year database: the configuration row,
// the processing periods, the company calendar, the pay codes and the slip
// snapshot the line valuing reads back. registerSchema() also declares the
// employee and reference tables the payroll reads, so one call prepares a
// company-year catalogue for the payroll engine.

namespace PayrollSchema {

void registerSchema();

} // namespace PayrollSchema
