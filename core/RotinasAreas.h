#pragma once
// The drop-down lists of where a user listing or chart is offered: its area
// (the family of record windows whose listing menu shows it) and its menu
// group (the main-window menu that offers it). The number stored with the
// listing or chart is the position of the chosen entry.
class QComboBox;

namespace CV2004RotinasBase {

// Empties the list and fills it with the areas, each at its number, none selected.
void CarregaAreas(QComboBox &lista);
// Empties the list and fills it with the menu groups, each at its number, none selected.
void CarregaMenus(QComboBox &lista);

} // namespace CV2004RotinasBase
