#pragma once
// The program's wiring of its modules (see Aplicacao.cpp).

namespace Aplicacao {

// Registers the database catalogues, the year services, the windows, the grid
// tools and the after-log-in steps of every module. Call once per process.
void registaModulos();

} // namespace Aplicacao
