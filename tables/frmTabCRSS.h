#pragma once
// The social protection systems window (frmTabCRSS): the reference-table
// layer on the working year's CRSS, with the tax number the monthly
// remuneration declaration reports for the system's employees and notes of
// several lines; the employees of the system on a tab of their own, and a
// delete refused while an employee has the system.
#include "forms/RecordWindowConfig.h"

namespace frmTabCRSS {

inline constexpr const char *Classe = "frmTabCRSS";
// The right "Sistemas de Protecção Social" of the tables.
inline constexpr int DireitoSistemas = 33;
// The longest tax number the card takes (the column keeps room for more).
inline constexpr int LarguraNif = 9;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabCRSS
