#pragma once
// The official classifications the employee record points to: the
// professional categories (CategoriaProf, with the category's staff-census
// code) and the collective labour regulation instruments (IRC, with the
// labour bulletin that published each one and its last salary table).
// Year databases made before them get both tables, one row per code, and the
// staff-census codes renamed by the official lists once.

namespace ClassificacoesSchema {

// Declares both tables in the company-year catalogue and the year step that
// brings older databases to them. Safe to call more than once.
void registerSchema();

// The renames of the official codes that the year step runs once: the
// category census code "99000" becomes "99400", the instrument "90000"
// becomes "94000", each only while no row has the new code yet.
extern const char *const RenomeiaCategoria;
extern const char *const RenomeiaIRC;

} // namespace ClassificacoesSchema
