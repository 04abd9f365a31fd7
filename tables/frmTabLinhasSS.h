#pragma once
// The declaration remuneration classes window (frmTabLinhasSS): the
// reference-table layer on the working year's LinhasMapaSS, with the class of
// the monthly Segurança Social declaration chosen among 24 option buttons on
// two inner tabs ("Em Vigor", "Fora de Uso"; the number is stored, never the
// letter); the pay codes of the class on the tab "Remunerações", and a delete
// refused while a pay code is of the class. The code box takes no character
// above "9".
#include "forms/RecordWindowConfig.h"

namespace frmTabLinhasSS {

inline constexpr const char *Classe = "frmTabLinhasSS";
// The right "Tipos de Remunerações" of the Segurança Social tables.
inline constexpr int DireitoClasses = 32;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabLinhasSS
