#pragma once
// The identification archives window (frmTabArqIdent): the working year's
// ZonasPais, the archives that issue the employees' identity documents, with
// the code and designation, the employees of the archive on its one tab, and
// a delete refused, naming them, while any employee's document comes from it.
#include "forms/RecordWindowConfig.h"

namespace frmTabArqIdent {

inline constexpr const char *Classe = "frmTabArqIdent";
// The right "Arq. Identificação" of the tables.
inline constexpr int DireitoArquivos = 48;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabArqIdent
