/*
 * Gives the schema catalogue a callback under the name "documents"; the tables are added when the
 * catalogue runs it.
 */
#include "DocumentsModule.h"

#include "DocumentosSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace DocumentsModule {

namespace {
void registra() {
  DocumentosSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("documents"), registra);
}

} // namespace DocumentsModule
