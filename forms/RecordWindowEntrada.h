#pragma once
// What a user screen's control entry gives the live control built for it,
// besides its kind, its place and its value: the alignment of its text, its
// font, its colours, whether Tab stops on it, the characters it takes and a
// number's display format. The user screen's card and the extra fields of a
// register's card build their controls each in its own way and both apply
// the entry through this.
#include "custom/Cls06EFObjCampo.h"

#include <QColor>
#include <QPalette>
#include <QRect>

class QWidget;

namespace EntradaEcra {

// A stored colour: a system colour (0x80000000 plus its index, as the
// designer offers them) in the platform's colour of that use, any other red
// in its low byte, then green, then blue.
QColor Cor(quint32 guardada, const QPalette &p);
// The decimals a number shows by its format: the digits after the format's
// "." ("#,##0.00" 2, "0000" 0); semFormato when the entry gives no format.
int Casas(const CampoEcra &c, int semFormato);
// Where the designer placed the control: its left, top, width and height in twips.
inline QRect Twips(const CampoEcra &c) {
  return QRect(c.Esquerda, c.Topo, c.Largura, c.Altura);
}
// Alignment, font, text and background colours, tab stop, the characters a
// text takes (when the entry gives fewer than the control already takes) and
// a number's grouping and digits, onto the control w built for entry c.
void Aplica(const CampoEcra &c, QWidget *w);

} // namespace EntradaEcra
