#pragma once
// PostgreSQL's binary COPY, for InsercaoLotes: the column types whose binary
// form is written here and the form of a value of each, made from the value's
// text as the text COPY would carry it, so that the server stores what that
// text would have given.
#include "PgTipos.h"

#include <QtGlobal>
#include <string>
#include <string_view>

namespace binario {

using namespace pgtipo;

// Days from the server's epoch, 2000-01-01, as a Julian day.
constexpr qint64 kDiaEpoca = 2451545;

// True for the types written here.
bool aceita(quint32 tipo);
// Whole numbers of two and four bytes in network order.
void poe16(std::string &out, int v);
void poe32(std::string &out, qint32 v);
// The header of the data: signature, flags, no extension.
void cabecalho(std::string &out);
// A value's text (as the text COPY carries it, unescaped) in the binary form
// of a column of `tipo`: a whole number within the column's bytes, a NUMERIC
// of the digits and scale the text shows, the nearest double, a boolean of
// t / f / 1 / 0, a text as it is, a moment of an ISO day or day and time.
// False, nothing written, where that form is not what the server's reading of
// the text gives (or the text is one the server would refuse).
bool deTextoPara(std::string &out, std::string_view t, quint32 tipo);
// The same made from the number itself, without its text: the NUMERIC of
// mantissa / 10^escala with that scale (what the text of its digits with
// `escala` decimals gives), false past 16 decimals; a whole number in a
// column of whole numbers or a NUMERIC, false where the text would fail (out
// of the column's range) or another column.
bool numericoDe(std::string &out, bool negativo, quint64 mantissa, int escala);
bool inteiroDe(std::string &out, qint64 v, quint32 tipo);

} // namespace binario
