// The record windows of these tests read the session of the log-in through the
// services the program's start-up gives them (the shell's start-up does not
// reach a folder configured before it).
#include "shell/ContextoSessao.h"

namespace {
[[maybe_unused]] const bool servicos = (ContextoSessao::InstalaServicosFicha(), true);
} // namespace
