/*
 * Gives the schema catalogue, under the name "core", the callback that registers the form-kit
 * schema.
 */
#include "CoreModule.h"

#include "FormKitSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace CoreModule {

namespace {
void registra() {
  registerFormKitSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("core"), registra);
}

} // namespace CoreModule
