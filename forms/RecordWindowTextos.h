#pragma once
// A register's own texts for keys of the record window's toolbar, where they
// differ from the frame's: by key, the tool tip (and the caption of a key in
// the grid tools' drop-down menu); OPGRELHA is the drop-down key itself.
#include "TeclasBarra.h"

#include <QHash>
#include <QString>
#include <vector>

class RecordWindow;

namespace RecordWindowTextos {

void AplicaTextosBarra(RecordWindow &w, const QHash<QString, QString> &textos);
// The same from a list of keys with their tips (TeclasBarra::DicasLista, DicasCurtas ...).
void AplicaTextosBarra(RecordWindow &w, const std::vector<TeclasBarra::Tecla> &dicas);

} // namespace RecordWindowTextos
