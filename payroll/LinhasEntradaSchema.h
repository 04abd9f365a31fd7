#pragma once
// The tables the input lines of a slip come from and go to: the lines
// themselves (RemReciboRecl), the employees' standing non-official deductions
// (Descontos), the reclassified lines of the cost-centre mode
// (Reclassificado), the prizes (Premio, PremioLin) and the prize classes
// (ClasseF, ClasseFLin).
class SchemaCatalogue;

namespace LinhasEntradaSchema {

void declara(SchemaCatalogue &cat);

} // namespace LinhasEntradaSchema
