#pragma once
// The contract and working-time tables of the working year: contract types
// (with the Segurança Social modalities and contract reasons they and the
// employees point to), professional situations, working-time duration types
// and regimes, work schedules with their day lines, and the Funcionario
// columns that point to them. Each table has
// one row per code and carries its standard rows from the moment it exists.

#include <QStringList>

namespace ContratosSchema {

// The views of the hours each schedule gives: HorarioRes per schedule and
// weekday (IDHORARIO, SemDia, HorasDia), HorarioPer per schedule, weekday and
// period (IDHORARIO, SemDia, Periodo, HorasPer). A period's hours are its end
// less its start, in minutes over 60.00, whatever its kind; a time that is
// not "HH:mm" adds nothing, and a period ending before it starts counts
// negative.
QStringList vistasHorario();

// Declares the tables in the company-year catalogue, with the step that brings
// an older year database up to them. Safe to call more than once.
void registerSchema();

} // namespace ContratosSchema
