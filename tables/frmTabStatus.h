#pragma once
// The employees' situations window (frmTabStatus): the reference-table layer
// of the record-window frame on the working year's Status. Each situation
// says how the pay run treats the employees in it (ProcessaStatus: every slip,
// none because they left, a slip of zero values, none but counted in the
// official maps, or one complement line of a pay code at a percentage), and
// gives its Segurança Social observation to an employee who has none of his
// own. The employees in the situation are listed on its one tab, and a
// situation an employee still holds cannot be deleted.
#include "forms/RecordWindowConfig.h"

#include <QStringList>

namespace frmTabStatus {

inline constexpr const char *Classe = "frmTabStatus";
// "Situação dos Funcionários": opening the window and writing the situations need it.
inline constexpr int Direito = 19;
// ProcessaStatus "4": no standing pay, one line of the situation's pay code at its percentage.
inline constexpr const char *ProcessaComplemento = "4";

// The processing modes as the card offers them, in the order of their codes "0" to "4".
QStringList ModosProcessamento();

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabStatus
