#pragma once
// The print flags of a grid layout: a text of 40 characters "0" or "1" of
// which positions 1 to 25 are read and set (the grid configuration dialog sets
// them, the grid printing report honours them).
#include <QString>

namespace CV2004RotinasGrelha {

// True when position n (from 1) of the text, padded on the right with "0" to
// 40 characters, is "1"; false for n outside 1 to 25.
bool LerFlag(const QString &flags, int n);
// Makes the text exactly 40 characters (padded with "0" or cut) and, for n
// from 1 to 25, sets position n; false, nothing set, for any other n.
bool MarcaFlag(QString &flags, int n, bool value);

} // namespace CV2004RotinasGrelha
