// Offers the folder's schema registration to the program that links the
// folder, which runs it once at start (SchemaCatalogue::registerModules), and
// gives the record windows the session's services before any window opens.
// Compiled into each program, not into the folder's library, so no program
// loses it to the linker.
#include "ContextoSessao.h"
#include "ShellModule.h"
#include "platform/db/SchemaCatalogue.h"

namespace {
[[maybe_unused]] const bool oferecido =
    (SchemaCatalogue::addModule(QStringLiteral("shell"), 1, &ShellModule::registerSchema), true);
[[maybe_unused]] const bool servicos = (ContextoSessao::InstalaServicosFicha(), true);
} // namespace
