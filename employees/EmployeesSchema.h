#pragma once
// The employee tables that the payroll reads: the employee record, the
// standing pay lines, absences, holidays and pay movements.

namespace EmployeesSchema {

// Declares the employee tables in the company-year catalogue. Safe to call
// more than once.
void registerSchema();

} // namespace EmployeesSchema
