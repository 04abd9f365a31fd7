#pragma once
// The work-schedule window (frmTabHorario): the reference-table layer over the
// working year's Horario, with the schedule's flags, kind and notes, and on
// its first tab the day lines (HorariosDia) in a grid with a row to add a
// weekday's period and remove the chosen one, open while the stored schedule
// is only consulted. The employees on the schedule are on a tab of their own;
// a schedule an employee has is not deleted, and a deleted one takes its
// lines with it.
#include "forms/RecordWindowConfig.h"

namespace frmTabHorario {

inline constexpr const char *Classe = "frmTabHorario";
inline constexpr int Direito = 22; // "Reg.Duração Trab.": the working time's right, not asked here

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabHorario
