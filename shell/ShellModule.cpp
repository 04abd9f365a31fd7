#include "ShellModule.h"

#include "MainSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace ShellModule {

namespace {
void registra() {
  registerMainSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("shell"), registra);
}

} // namespace ShellModule
