#pragma once
// The professional categories window (frmTabCatProf): the reference-table
// layer of the record-window frame on the working year's CategoriaProf, with
// the code, the designation and the category's staff-census code ("Cod.
// IRCT"), the employees of the category on its one tab, and a delete refused
// while an employee, a pay slip or a reclassified slip holds the category.
#include "forms/RecordWindowConfig.h"

namespace frmTabCatProf {

inline constexpr const char *Classe = "frmTabCatProf";
// The right "Categoria Profissional" of the tables: opening the window and writing need it.
inline constexpr int Direito = 20;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabCatProf
