#pragma once
// The legal natures window (frmTab06NatJuridica): the code tables' card of
// the reference-table layer on the working year's NatJuridica - a code of two
// characters, its description and its creation date - and the official
// list's import. The staff census holds a legal nature by its code, as text:
// a code it holds is not deleted, and a renamed code is renamed there too.
#include "forms/RecordWindowConfig.h"

namespace frmTab06NatJuridica {

inline constexpr const char *Classe = "frmTab06NatJuridica";
// The right "Natureza Jurídica": opening the window and writing the natures need it.
inline constexpr int DireitoNatJuridica = 47;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTab06NatJuridica
