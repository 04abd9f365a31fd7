#pragma once
// The contract and working-time tables of the working year: contract types
// (with the Segurança Social modalities and contract reasons they and the
// employees point to), professional situations, working-time duration types
// and regimes, work schedules with their day lines, and the Funcionario
// columns that point to them. Each table has
// one row per code and carries its standard rows from the moment it exists.

namespace ContratosSchema {

// Declares the tables in the company-year catalogue, with the step that brings
// an older year database up to them. Safe to call more than once.
void registerSchema();

} // namespace ContratosSchema
