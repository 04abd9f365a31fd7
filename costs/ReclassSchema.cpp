#include "ReclassSchema.h"

#include "ReclassificacaoSchema.h"
#include "tables/ClassificacoesSchema.h"
#include "tables/EstruturaSchema.h"
#include "tables/SegSocialSchema.h"

namespace ReclassSchema {

void registerSchema() {
  // The reclassified lines tied to their header (the production's columns of
  // Reclassificado) and the tables the slips' lines and headers look up.
  ReclassificacaoSchema::registerSchema();
  EstruturaSchema::registerSchema();
  ClassificacoesSchema::registerSchema();
  SegSocialSchema::registerSchema();
}

} // namespace ReclassSchema
