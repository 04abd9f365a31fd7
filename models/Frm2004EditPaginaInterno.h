/*
 * Small inline helpers that turn packed colours into QColor and back, and give zones and element
 * kinds their text.
 */
#pragma once
// What the print-model editor's files share: the elements' kinds and
// colours, and the zones' names.
#include "cls2004EditElemento.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace Frm2004EditPaginaInterno {

using Especie = cls2004EditElemento::Especie;

// Red sits in the lowest byte: 0x0000FF is red and 0xFF0000 blue, the reverse of Qt's own packed
// order.
inline QColor corDe(qint32 c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline qint32 corPara(const QColor &c) {
  return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Indexed by zone number, so the order must match m_zona and AltZona.
inline const QStringList kNomesZonas = {QStringLiteral("Cabeçalho"), QStringLiteral("Linha"),
                                        QStringLiteral("Roda-Pé")};

inline QString tipoDe(Especie e) {
  switch (e) {
  case Especie::Campo:
    return QStringLiteral("Campo");
  case Especie::Imagem:
    return QStringLiteral("Imagem");
  case Especie::Linha:
    return QStringLiteral("Linha");
  case Especie::CodBarras:
    return QStringLiteral("CodBarras");
  case Especie::QRCode:
    return QStringLiteral("QRCode");
  case Especie::Etiqueta:
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    break;
  }
  return QStringLiteral("Etiqueta");
}

} // namespace Frm2004EditPaginaInterno
