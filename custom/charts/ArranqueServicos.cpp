// Gives the record windows' side bars the chart opener before any window
// opens, in every program that reaches the charts' windows. Compiled into each
// program, not into the folder's library, so no program loses it to the linker.
#include "frm08GrafAbre.h"

namespace {
[[maybe_unused]] const bool servicos = (frm08GrafAbre::Instala(), true);
} // namespace
