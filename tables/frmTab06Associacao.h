#pragma once
// The employers' associations window (frmTab06Associacao): the code tables'
// card of the reference-table layer on the working year's Associacao, with
// the full name, the company's member number, its admission date and the
// district. The staff census's company row holds up to three associations by
// their code (QPessoal.AssP1Emp to AssP3Emp): a delete is refused while it
// holds the code, and a code renamed carries it along in the same save.
#include "forms/RecordWindowConfig.h"

namespace frmTab06Associacao {

inline constexpr const char *Classe = "frmTab06Associacao";
// The right "Ass. Patronais" of the tables: opening the window and writing the associations need it.
inline constexpr int DireitoAssociacoes = 50;
// The saved views of the list: a number of its own, apart from the marital
// status window's employees.
inline constexpr int FormVistas = 1226;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTab06Associacao
