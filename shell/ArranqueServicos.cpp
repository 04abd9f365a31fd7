// Gives the record windows the session's services before any window opens, in
// every test program that reaches the shell's windows, whichever folder it
// belongs to (the program and the benchmarks install them at their start).
// Compiled into each program, not into the folder's library, so no program
// loses it to the linker.
#include "ContextoSessao.h"

namespace {
[[maybe_unused]] const bool servicos = (ContextoSessao::InstalaServicosFicha(), true);
} // namespace
