// Offers the folder's schema registration to the program that links the
// folder, which runs it once at start (SchemaCatalogue::registerModules).
// Compiled into each program, not into the folder's library, so no program
// loses it to the linker.
#include "DocumentsModule.h"
#include "platform/db/SchemaCatalogue.h"

namespace {
[[maybe_unused]] const bool oferecido =
    (SchemaCatalogue::addModule(QStringLiteral("documents"), 12, &DocumentsModule::registerSchema), true);
} // namespace
