#pragma once
// The remuneration groups window (frmTabClasseRem): the reference-table layer
// on the working year's ClasseRem, with the group's printing title and notes,
// the pay codes of the group on the tab "Remunerações", and a delete refused
// while a pay code is in the group.
#include "forms/RecordWindowConfig.h"

namespace frmTabClasseRem {

inline constexpr const char *Classe = "frmTabClasseRem";
// The right "Grupos de Remuneraçoes" of the tables: opening the window and writing the groups need it.
inline constexpr int DireitoGrupos = 45;

RecordWindowConfig Configuracao();
// The tab "Remunerações": the pay codes whose column `coluna` holds the
// record's id, with their Segurança Social incidence and kind.
DetalheFicha Remuneracoes(const QString &coluna, int formVistas);
void Regista();

} // namespace frmTabClasseRem
