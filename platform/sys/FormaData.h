#pragma once
// The program's one form of a date, as its date boxes, grids, window titles,
// printed parameters and stamps show it: "dd-MM-yyyy", whatever the system's
// regional settings (they would give "dd/MM/yy" on one machine and another
// form on the next).
#include <QDate>
#include <QString>

namespace FormaData {

// "dd-MM-yyyy".
QString padrao();
// The date in that form; a date that is not valid gives an empty text.
QString texto(const QDate &data);

} // namespace FormaData
