#pragma once
// The working year's tables of the institutions employees are tied to: trade
// unions (Funcionario.IdSindicato), insurance policies with their insurer's
// code and policy number (Funcionario.IdSeguradora) and the employers'
// associations of the staff census (QPessoal.AssP1Emp to AssP3Emp hold their
// codes); one row per code, and the step that adds them to a year database
// made before them.

namespace InstituicoesSchema {

// Declares the tables in the company-year catalogue. Safe to call more than once.
void registerSchema();

} // namespace InstituicoesSchema
