#pragma once
// The 40-character flag strings of "0" and "1" that the grid tools keep for a
// grid's print options. Positions 1 to 25 can be read and set; 26 to 40 only
// exist.
#include <QString>

namespace CV2004RotinasGrelha {

// True when the position is 1 to 25 and holds "1"; a short string reads as "0".
bool LerFlag(const QString &flags, int posicao);
// Makes the string exactly 40 characters (padded with "0", cut after the 40th),
// then sets the position; false, the rest unchanged, outside 1 to 25.
bool MarcaFlag(QString &flags, int posicao, bool ligado);

} // namespace CV2004RotinasGrelha
