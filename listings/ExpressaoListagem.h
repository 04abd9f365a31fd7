#pragma once
// The one-letter operations of a listing's special data fields ("*2", "S3,2",
// "C{Sim,Não}", "H«HH»h«mm»", "B{}"...) over a field's number reading N and
// its text reading S, and the masks the result is printed with. An operation
// that cannot be carried out yields N.
#include "platform/sys/Money.h"

#include <QString>
#include <QVariant>

namespace ExpressaoListagem {

// The result of the operation `codigo` (its first character the letter, in
// any case; the rest the operand): a Money or a text.
QVariant CalculaOperacao(const QString &codigo, Money n, const QString &s);
// A special data field's printed text: the operation's result, formatted
// with `formato` when one is given; a number without mask in the
// workstation's decimal form without grouping.
QString TextoCampo(const QString &codigo, const QString &formato, Money n, const QString &s);
// The GS1 check digit of a code (weights 3 and 1 from its rightmost digit).
QString ComDigitoGS1(const QString &codigo);

} // namespace ExpressaoListagem
