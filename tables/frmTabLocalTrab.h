#pragma once
// The work places window (frmTabLocalTrab): the working year's LocalTrabalho,
// code and designation, the employees of the work place on its one tab, and
// a delete refused while an employee or a cost centre is at the work place.
#include "forms/RecordWindowConfig.h"

namespace frmTabLocalTrab {

inline constexpr const char *Classe = "frmTabLocalTrab";
// The right "Locais de Trabalho" of the tables: opening the window and writing need it.
inline constexpr int DireitoLocais = 25;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabLocalTrab
