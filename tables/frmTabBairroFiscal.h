#pragma once
// The tax offices window (frmTabBairroFiscal): the working year's
// BairroFiscal, the tax offices and fiscal districts of the employees, with
// the code and designation, the employees of the office on its one tab, and
// a delete refused, naming them, while any employee belongs to the office.
#include "forms/RecordWindowConfig.h"

namespace frmTabBairroFiscal {

inline constexpr const char *Classe = "frmTabBairroFiscal";
// The right "Bairros Fiscais" of the tables.
inline constexpr int DireitoBairrosFiscais = 36;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabBairroFiscal
