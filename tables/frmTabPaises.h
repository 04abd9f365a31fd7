#pragma once
// The countries window (frmTabPaises) over the working year's Paises: the
// staff-census code and designation, the Relatório Único code, whether the
// country lies outside the European Economic Community, its class of the
// Balanço Social, the year of the official table it was last brought up to
// date from, and the employees from it; a country an employee has is not
// deleted.
#include "forms/RecordWindowConfig.h"

namespace frmTabPaises {

inline constexpr const char *Classe = "frmTabPaises";
inline constexpr int Direito = 42; // "Países"

// The classes of the Balanço Social, in the order of their stored numbers.
QStringList ClassesBS();

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabPaises
