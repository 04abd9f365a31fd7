#pragma once
// The sections window (frmTabSeccao): the reference-table layer of the
// record-window frame on the working year's Seccao, with no field but the
// code and the designation, the employees of the section on its one tab, and
// a delete refused while any employee is in the section.
#include "forms/RecordWindowConfig.h"

namespace frmTabSeccao {

inline constexpr const char *Classe = "frmTabSeccao";
// The right "Secções" of the tables: opening the window and writing the sections need it.
inline constexpr int DireitoSeccoes = 26;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabSeccao
