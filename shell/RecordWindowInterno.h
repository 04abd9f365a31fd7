#pragma once
// What the parts of the record window (construction, card, keys and
// commands) share among themselves and nobody else uses.
#include <QVariant>

class QWidget;

namespace RecordWindowInterno {

constexpr int kTwips = 15;
// The grid tools of the toolbar, and the MOVE keys in the order of MoveRegisto.
extern const char *const kFerramentas[5];
extern const char *const kMove[4];

// The main window counts its open record windows in its Tag; its toolbar is
// hidden while any is open and comes back when the last one closes.
void contaJanela(int delta);

} // namespace RecordWindowInterno
