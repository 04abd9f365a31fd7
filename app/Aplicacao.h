#pragma once
// The program's wiring of its modules (see Aplicacao.cpp).

namespace CV2004RotinasBase {
struct ContaEmail;
}

namespace Aplicacao {

// The sending account as the settings of the main database hold it now (the
// password unsealed); empty when they cannot be read.
CV2004RotinasBase::ContaEmail ContaEmailDasDefinicoes();

// Document management after a log-in: the document database the settings of
// the main database name becomes the program's (none when the settings turn
// it off), and it is connected when the installation has the module, the user
// may use it, the database is usable and knows the user. Answers whether it
// is on (ClsAppContexto::PlicON).
bool LigaGestaoDocumental();

// Registers the database catalogues, the year services, the windows, the grid
// tools and the after-log-in steps of every module. Call once per process.
void registaModulos();
// The windows alone (by class name, with what each demands of the user):
// registaModulos does it; it may be done again, since it only replaces entries.
void registaJanelas();
// The automatic updates the employee, contract-type and declaration windows
// run as they open: registaModulos does it; it may be done again.
void instalaActualizacoesJanela();
// The main window's "Enviar e-mail": a message of the user's own, to the
// recipients chosen in the year's address lists, opened in the workstation's
// mail program. registaModulos does it; it may be done again.
void instalaEnviarEmail();
// The main window's reader of a listing's definition file (the internal maps):
// registaModulos does it; it may be done again.
void instalaFicheiroListagem();

} // namespace Aplicacao
