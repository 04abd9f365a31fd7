#pragma once
// The check digits of the Portuguese personal numbers: the tax number (NIF,
// nine digits, the last a mod-11 check digit, the first one or two telling the
// kind of taxpayer) and the Segurança Social number (NISS, eleven digits, the
// last 9 less the remainder by 10 of the first ten weighted by 29 23 19 17 13
// 11 7 5 3 2). Blanks typed between the digits are skipped; the checks read the
// text in place.
#include <QString>

namespace Identificadores {

// What a check found wrong with a number, or Valido.
enum class Defeito { Valido, Vazio, NaoNumerico, Comprimento, Categoria, Zeros, DigitoControlo };

// The text without blanks (spaces, tabs, no-break spaces).
QString SemEspacos(const QString &texto);

// The NIF's defect, if any: not nine digits, all zeros, a first digit (or pair)
// no kind of taxpayer has, or a wrong check digit.
Defeito VerificaNif(QStringView nif);
inline bool NifValido(QStringView nif) {
  return VerificaNif(nif) == Defeito::Valido;
}

// The check digit of a NISS's first ten digits; -1 when they are not ten digits.
int DigitoNiss(QStringView dezDigitos);
// The NISS's defect, if any: not eleven digits, all zeros, or a wrong check digit.
Defeito VerificaNiss(QStringView niss);
inline bool NissValido(QStringView niss) {
  return VerificaNiss(niss) == Defeito::Valido;
}

// The Portuguese message for a defect of the field so named ("NIF", "NISS"),
// quoting the number as typed; empty for Valido.
QString Mensagem(Defeito d, const QString &campo, const QString &numero);

} // namespace Identificadores
