#pragma once
// The personnel register: dated entries per employee (a change of category and
// base salary, a praise, a punishment, paid holidays), one table of each
// company-year database.

namespace CadastroSchema {

// Declares Cadastro in the company-year catalogue, and year step 10 that adds
// it to older year databases. Safe to call more than once.
void registerSchema();

} // namespace CadastroSchema
