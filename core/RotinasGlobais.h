#pragma once
// The start routine's globals that are not connection settings: the names of
// the company-year tables and the installation's country. Both live in the
// current session (Sessao::atual()).

namespace Qvt2004RotinasBase {
// Sets every member of Sessao::NomesTabelas to the name of its table. Runs
// after each successful log-in, before any window builds SQL with the record.
void IniciarNomesTabelas();
} // namespace Qvt2004RotinasBase

namespace Qvt09Rotinas {
// Sets Sessao::PaisInstalacao to the installation's country, "PT". Among the
// first steps of the start routine, before any window exists.
void DefinePaisMoeda();
} // namespace Qvt09Rotinas
