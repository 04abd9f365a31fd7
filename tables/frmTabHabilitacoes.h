#pragma once
// The education levels window (frmTabHabilitacoes) over the working year's
// HabilLiterarias: code, course and observations, the level's class of the
// Balanço Social, the year of the official table it was last brought up to
// date from, and the employees that have it; a level an employee has is
// not deleted.
#include "forms/RecordWindowConfig.h"

namespace frmTabHabilitacoes {

inline constexpr const char *Classe = "frmTabHabilitacoes";
inline constexpr int Direito = 40; // "Habilitações Académicas"

// The classes of the Balanço Social, in the order of their stored numbers.
QStringList ClassesBS();

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabHabilitacoes
