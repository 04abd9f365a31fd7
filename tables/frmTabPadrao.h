#pragma once
// What several of the year's table windows add alike to the reference-table
// preset: a side-bar item for a detail tab of their own, the works' tables'
// stamps as stored.
#include "forms/RecordWindowConfig.h"

namespace frmTabPadrao {

// An item `chave` of the side bar's card group, captioned as the tab `pasta`,
// that shows that tab while it is enabled and no new record is on the card
// (the detail tab of a list the preset does not name).
void ItemPasta(RecordWindowConfig &c, const QString &chave, const QString &pasta);

// The stamps of the list as the works' tables show them: "Registo" ("Data
// de Registo Obra"), "User" and "Últ. Alteração" (1200), the dates as
// stored ("yyyy-MM-dd"); all three shown, or all three offered hidden.
void CarimbosComoGuardados(RecordWindowConfig &c, bool visiveis);

} // namespace frmTabPadrao
