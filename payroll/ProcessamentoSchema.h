#pragma once
// The tables that slip processing writes: the computed lines of a slip and its
// summary.
class SchemaCatalogue;

namespace ProcessamentoSchema {

void declara(SchemaCatalogue &cat);

} // namespace ProcessamentoSchema
