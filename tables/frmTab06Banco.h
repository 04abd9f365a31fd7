#pragma once
// The banks window (frmTab06Banco): the reference-table layer on the working
// year's Banco, the bank's code shown as its "Sigla", and its branches
// (AgenciaBanco) edited in place in the grid of the card's first tab: a code
// typed in the blank last row starts a branch, a code taken by another branch
// of the bank is refused, the Insert and Delete keys (or the side bar) add a
// blank row and remove a branch not used by an employee. Gravar writes the bank
// and its branches in one transaction; deleting a bank deletes its branches,
// refused while an employee, a branch's employee or an account uses it.
#include "forms/RecordWindowConfig.h"

namespace frmTab06Banco {

inline constexpr const char *Classe = "frmTab06Banco";
// The right "Bancos/Agências" of the tables: opening the window and writing the banks need it.
inline constexpr int DireitoBancos = 53;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTab06Banco
