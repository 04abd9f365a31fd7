#include "ListingsModule.h"

#include "ListingsSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace ListingsModule {

namespace {
void registra() {
  ListingsSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("listings"), registra);
}

} // namespace ListingsModule
