#pragma once
// The slip tables that generation writes: the two header rows of a slip
// (RecibosReclass and Recibos, the latter with the employee's pay snapshot),
// its hours row and its input lines.
class SchemaCatalogue;

namespace RecibosSchema {

void declara(SchemaCatalogue &cat);

} // namespace RecibosSchema
