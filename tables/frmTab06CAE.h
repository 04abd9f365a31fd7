#pragma once
// The CAE activity codes window (frmTab06CAE): the code tables' card of the
// reference-table layer on the working year's TabCAE - code, designation,
// "Activo (em vigor)", creation date - and the official list's import. The
// establishments hold a CAE by its code, as text: a code they hold is not
// deleted, and a renamed code is renamed in them in the same transaction.
#include "forms/RecordWindowConfig.h"

namespace frmTab06CAE {

inline constexpr const char *Classe = "frmTab06CAE";
// The right "Tabelas Oficiais": opening the window and writing the codes need it.
inline constexpr int DireitoCAE = 37;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTab06CAE
