#include "TextoLayout.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TextoLayout {

QByteArray paraBytes(const QString &texto) {
  QStringEncoder enc(QStringEncoder::Utf16LE);
  return enc.encode(texto);
}

QString deBytes(const QByteArray &bytes) {
  QStringDecoder dec(QStringDecoder::Utf16LE);
  return dec.decode(bytes);
}

} // namespace TextoLayout
