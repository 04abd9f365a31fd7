#pragma once
// The contribution regimes window (frmTabSegSocial): the reference-table
// layer on the working year's SegSocial, with the employee's and the
// employer's rates and their total, notes and the accounting integration's
// letters S and O; the employees of the regime on a tab of their own. A save
// refuses a rate over 100 % and, in its own transaction, gives the regime's
// rates to its employees who did not type their own. A regime stays while an
// employee, a slip or a reclassified slip refers to it.
#include "forms/RecordWindowConfig.h"

namespace frmTabSegSocial {

inline constexpr const char *Classe = "frmTabSegSocial";
// The right "Regimes Contributivos" of the tables.
inline constexpr int DireitoRegimes = 31;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabSegSocial
