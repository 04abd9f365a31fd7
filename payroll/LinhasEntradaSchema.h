#pragma once
// The tables the input lines of a slip come from and go to: the lines
// themselves (RemReciboRecl), the employees' standing non-official deductions
// (Descontos), the reclassified lines of the cost-centre mode
// (Reclassificado) and the prizes (Premio, PremioLin); the step that brought
// them to older years brought the prize classes too (ClasseF, ClasseFLin,
// declared by the reference tables).
class SchemaCatalogue;

namespace LinhasEntradaSchema {

void declara(SchemaCatalogue &cat);

} // namespace LinhasEntradaSchema
