#pragma once
// What the listing statement's source files share: cls2022ListarFazSQL.cpp
// and cls2022ListarFazSQLLinhas.cpp.
#include <QString>

namespace listarfazsql {

// Blanks only, as the listing language trims.
QString semBrancos(const QString &t);
// The leading number of a text (blanks skipped, a sign, "." as decimal point); 0 without one.
double numeroDe(const QString &texto);

} // namespace listarfazsql
