#pragma once
// The employee window (frmFichaFunc): the working year's Funcionario on the
// record-window frame. The list of the company's employees with the
// descriptions of their codes, and the card: the number, the full name and
// the situation above the tabs (general data and bank, identity and documents,
// the staff-census classifications, pay with IRS and Segurança Social, the
// standing pay lines, contract and working time, notes, the free fields, and
// the employee's pay slips). Writing needs right 58 ("Manutenção de
// Funcionários"); without right 59 ("Ver Remunerações de Funcionários") the
// pay tabs and the list's pay columns are not shown.
//
// A save runs in one transaction that waits on no dialog: the register entry
// of a changed salary or category is asked before it opens and written inside
// it, with the row, the stamps, the completeness mark and the standing pay
// lines; the checks (tax, Segurança Social and bank numbers, dates, amounts,
// the IRS situation, a number no other employee has, look-ups that still point
// at a row) refuse it with a message naming the field, and nothing is written.
// A delete is refused while slips, absences, holidays, movements, prizes or
// register entries refer to the employee; his standing pay goes with him.
#include "forms/RecordWindowConfig.h"

class RecordWindow;

namespace frmFichaFunc {

inline constexpr const char *Classe = "frmFichaFunc";
inline constexpr const char *Titulo = "Fichas de Funcionários";

// Form number of the window's listings (Listagens.FormListagem).
inline constexpr int NumFormListagem = 1;

RecordWindowConfig Configuracao();
// Runs listing `numero` (an item of the side bar's "Listagens" group); a
// listing that is not configured is told to the user.
void ExecutaListagem(RecordWindow &w, int numero);
void Regista();

} // namespace frmFichaFunc
