#pragma once
// The tables of the integration of pay into accounting (the runs, their
// movement lines and errors, the integration definitions) and the accounting
// codes of the company's bank accounts and work places, with the year
// database step that adds them to older databases.
class SchemaCatalogue;

namespace IntegracaoSchema {
void declara(SchemaCatalogue &cat);
} // namespace IntegracaoSchema
