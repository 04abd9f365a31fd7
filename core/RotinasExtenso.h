#pragma once
// Amounts in European Portuguese words, as printed on pay slips and on listing
// fields that show a value in words.
#include "platform/sys/Money.h"

#include <QString>

namespace CV2004RotinasBase {

// The words of 0 to 999 ("cento e um", "cem"); empty for 0 and for a number
// outside that range.
QString CentenaPorExtenso(int numero);

// The amount in words. The currency description holds up to four fields
// separated by ";": the currency word in the plural ("EUROS"), the cents word in
// the plural, a frame written before and after the words, and a value for which
// the result is empty. With no ";" the whole text is the currency word (and
// "EUROS", in any case, brings "cêntimos"); with one ";" the rest is the frame.
// Otherwise the cents word is the third argument.
//
// The cents are rounded half to even (0.995 becomes one euro). Negative amounts
// are written "menos" and the words of their absolute value; amounts from one
// thousand million on are written with "mil milhões", up to 999 999 999 999.99;
// above that the result is empty.
QString ValorPorExtenso(Money valor, const QString &descricaoMoeda, const QString &palavraCentimos = QString());

} // namespace CV2004RotinasBase
