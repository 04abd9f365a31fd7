#pragma once
// The check digits of bank account numbers: the Portuguese NIB (21 digits:
// bank, branch, account and two check digits, the whole number leaving 1 when
// divided by 97) and the IBAN (ISO 13616: the country and the two check
// digits moved after the account, letters read as 10 to 35, the number so
// made leaving 1 when divided by 97). A Portuguese IBAN is "PT50" followed by
// the NIB. Blanks typed between groups are ignored; nothing else is.
#include <QString>

namespace ContaBancaria {

// The text without blanks, in capitals: how an account is compared and stored.
QString Normaliza(const QString &texto);

// The two check digits of a NIB's first 19 digits; empty when they are not 19 digits.
QString DigitosNib(const QString &dezanoveDigitos);
// Whether a NIB is 21 digits whose check digits are right.
bool NibValido(const QString &nib);

// The two check digits of an IBAN of that country and account number; empty
// when the country is not two letters or the account is not letters and digits.
QString DigitosIban(const QString &pais, const QString &conta);
// Whether an IBAN is a country, two digits and up to 30 letters and digits whose check digits are right.
bool IbanValido(const QString &iban);

// The Portuguese IBAN of a NIB; empty when the NIB is not valid.
QString IbanDeNib(const QString &nib);

} // namespace ContaBancaria
