#include "CostsModule.h"

#include "ReclassSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace CostsModule {

namespace {
void registra() {
  ReclassSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("costs"), registra);
}

} // namespace CostsModule
