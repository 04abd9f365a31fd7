#pragma once
// The layout text of a saved grid view as the Layout table stores it: UTF-16LE
// bytes in a binary column, as it was always written.
#include <QByteArray>
#include <QString>

namespace TextoLayout {

QByteArray paraBytes(const QString &texto);
QString deBytes(const QByteArray &bytes);

} // namespace TextoLayout
