#include "CustomModule.h"

#include "CustomSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace CustomModule {

namespace {
void registra() {
  CustomSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("custom"), registra);
}

} // namespace CustomModule
