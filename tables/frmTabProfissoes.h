#pragma once
// The professions window (frmTabProfissoes) over the working year's
// Profissoes, the national classification of professions (CNP): code,
// designation, full description and the year of the official table the row
// was last brought up to date from, the employees that have the profession,
// and a delete refused while an employee or a pay slip points to it. Its
// list's side bar converts the table from CNP 94 to CNP 2010.
#include "forms/RecordWindowConfig.h"

class RecordWindow;

namespace frmTabProfissoes {

inline constexpr const char *Classe = "frmTabProfissoes";
inline constexpr int Direito = 39; // "Classificação Nacional de Profissões"

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabProfissoes
