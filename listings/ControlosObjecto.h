#pragma once

#include "DesenhoListagem.h"

#include "platform/report/ReportDefinition.h"

#include <QString>

// How a listing object's control looks on the page, and the symbol (barcode
// or QR code) an element draws.
namespace ControlosObjecto {

// The names of the controls a symbol is drawn with begin with this.
inline const QString PrefixoSimbolo = QStringLiteral("~");

Qt::Alignment alinhamento(const ObjectoListagem &o);
// The object's font, colours, borders, alignment, angle and growth.
void aplicaAspecto(ReportControl &c, const ObjectoListagem &o);
// The bars or modules of an element's symbol, drawn after the band's other
// controls; a barcode also on its box's background, framed when the object
// has borders, with its text in the object's font.
void desenhaSimbolo(ReportSection &s, const ObjectoListagem &o, const QString &controlo, bool qr, const QRect &caixa,
                    const QString &dados);

} // namespace ControlosObjecto
