#pragma once
// The program's wiring of its modules (see Aplicacao.cpp).

namespace CV2004RotinasBase {
struct ContaEmail;
}

namespace Aplicacao {

// The sending account as the settings of the main database hold it now (the
// password unsealed); empty when they cannot be read.
CV2004RotinasBase::ContaEmail ContaEmailDasDefinicoes();

// Registers the database catalogues, the year services, the windows, the grid
// tools and the after-log-in steps of every module. Call once per process.
void registaModulos();
// The windows alone (by class name, with what each demands of the user):
// registaModulos does it; it may be done again, since it only replaces entries.
void registaJanelas();

} // namespace Aplicacao
