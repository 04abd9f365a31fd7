#pragma once
// A register's own texts for keys of the record window's toolbar, where they
// differ from the frame's: by key, the tool tip (and the caption of a key in
// the grid tools' drop-down menu); OPGRELHA is the drop-down key itself.
#include <QHash>
#include <QString>

class RecordWindow;

namespace RecordWindowTextos {

void AplicaTextosBarra(RecordWindow &w, const QHash<QString, QString> &textos);

} // namespace RecordWindowTextos
