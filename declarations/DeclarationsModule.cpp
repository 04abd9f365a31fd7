/*
 * Groups the Mensal, Anual and Censo schemas under one module name in the schema catalogue.
 */
#include "DeclarationsModule.h"

#include "AnualSchema.h"
#include "CensoSchema.h"
#include "MensalSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace DeclarationsModule {

namespace {
void registra() {
  MensalSchema::registerSchema();
  AnualSchema::registerSchema();
  CensoSchema::registerSchema();
}
} // namespace

void registerSchema() {
  // Passes registra uncalled; the three schemas register only when the catalogue invokes it.
  SchemaCatalogue::registerModule(QStringLiteral("declarations"), registra);
}

} // namespace DeclarationsModule
