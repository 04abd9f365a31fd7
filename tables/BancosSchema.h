#pragma once
// The working year's tables of absence types, remuneration groups, prize
// classes, banks with their branches and bank accounts as their windows keep them: the columns the windows edit besides
// those the pay run declares, one row per code, and the step that brings a
// year database made before them up to date.

namespace BancosSchema {

// Declares (or completes) the tables in the company-year catalogue. Safe to
// call more than once.
void registerSchema();

} // namespace BancosSchema
