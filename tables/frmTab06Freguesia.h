#pragma once
// The parishes window (frmTab06Freguesia): the working year's Freguesia on
// the code tables' card, with the code, designation, district, municipality
// and creation date of each parish; the official list imported from the side
// bar, with its two configurable listings; a delete refused, naming them,
// while an establishment or the staff census holds the parish.
#include "forms/RecordWindowConfig.h"

namespace frmTab06Freguesia {

inline constexpr const char *Classe = "frmTab06Freguesia";
// The right "Freguesias" of the tables.
inline constexpr int DireitoFreguesias = 43;
// The configurable listings of the side bar: all parishes, and the parish's card.
inline constexpr int ListagemLista = 20025;
inline constexpr int ListagemFicha = 20525;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTab06Freguesia
