#pragma once
// The Balanço Social codes window (frmBSocial2002): the code tables' card of
// the reference-table layer on the working year's BalancoSocial - a code of
// up to ten characters, its designation and its registration date - with the
// list of every code. The absences carry a code by its id: a code an absence
// holds is not deleted.
#include "forms/RecordWindowConfig.h"

namespace frmBSocial2002 {

inline constexpr const char *Classe = "frmBSocial2002";

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmBSocial2002
