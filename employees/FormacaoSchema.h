#pragma once
// The company's training actions and their participants, two tables of each
// company-year database.

namespace FormacaoSchema {

// Declares Formacao and FormacaoPessoa in the company-year catalogue, and year
// step 23 that adds them to older year databases (and, where Formacao already
// stands without them, the training entity's columns and the longer notes).
// Safe to call more than once.
void registerSchema();

} // namespace FormacaoSchema
