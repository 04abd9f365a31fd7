#pragma once
// The pictures of the toolbar keys, by key (GRAVAR, NOVO, MOVETOP, ...). A
// toolbar of pictures with the caption as tool tip keeps every key within a
// 1 024-pixel window, where captions alone run past its edge.
//
// The picture comes from the desktop's icon theme when it has one, then from
// the Adwaita theme that the project installs (its plain symbolic pictures),
// then from the style's own standard pictures, so a key never shows blank.
#include <QIcon>
#include <QString>
#include <QStringList>

namespace IconesTeclas {

// The picture of a toolbar key; a null icon for a key without one.
QIcon Icone(const QString &chave);
// Every key that has a picture.
QStringList Chaves();

} // namespace IconesTeclas
