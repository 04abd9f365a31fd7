#pragma once
// A card's fixed list shown as the options it stands for, and any stored
// field shown through a control of the card's own: the stored field stays,
// hidden, and takes what the clerk chooses.
class QComboBox;
class QWidget;

namespace frmOpcoesFicha {

// `proprio` takes the place of the stored field `campo` (hidden, and its
// caption with it when `semLegenda`): the same cell, the focus right after it,
// and its enabled state whenever the field's changes.
void EmVezDe(QWidget *campo, QWidget *proprio, bool semLegenda);

// The list's items as options named `prefixo` + "_" + the item's index, in
// the list's place; choosing one chooses its item, and the list's choice
// ticks its option.
QWidget *Opcoes(QComboBox *lista, const QString &prefixo);

} // namespace frmOpcoesFicha
