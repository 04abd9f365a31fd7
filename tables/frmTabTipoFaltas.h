#pragma once
// The absence types window (frmTabTipoFaltas): the reference-table layer on
// the working year's TipoFalta, with the social-balance characteristic and
// the two official classifications as fixed lists, three flags, the pay code
// that pays the type's absences (chosen only while "Falta(s) remunerada(s)"
// is ticked) and the cost centre of their hours; a delete refused while an
// absence is of the type.
#include "forms/RecordWindowConfig.h"

namespace frmTabTipoFaltas {

inline constexpr const char *Classe = "frmTabTipoFaltas";
// The right "Tipo de Faltas" of the tables: opening the window and writing the types need it.
inline constexpr int DireitoTiposFaltas = 46;

// The fixed lists, the stored value being the entry's position.
QStringList Caracteristicas();
QStringList ClassificacoesFalta();
QStringList ClassificacoesNaoTrabalhado();

RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabTipoFaltas
