#pragma once
// The check digits of bank account numbers: the Portuguese NIB (21 digits:
// bank, branch, account and the two check digits of the first 19, those that
// make the whole number leave 1 when divided by 97) and the IBAN (ISO 13616: the country and the two check
// digits moved after the account, letters read as 10 to 35, the number so
// made leaving 1 when divided by 97). A Portuguese IBAN is "PT50" followed by
// the NIB. Blanks typed between groups are ignored; nothing else is.
#include <QString>

namespace ContaBancaria {

// The text without blanks, in capitals: how an account is compared and stored.
QString Normaliza(const QString &texto);

// The two check digits of a NIB's first 19 digits; empty when they are not 19 digits.
QString DigitosNib(const QString &dezanoveDigitos);
// Whether a NIB is 21 digits ending in the check digits of the first 19.
bool NibValido(const QString &nib);
bool NibValido(QStringView nib);

// The two check digits of an IBAN of that country and account number; empty
// when the country is not two letters or the account is not letters and digits.
QString DigitosIban(const QString &pais, const QString &conta);
// The length of an IBAN of that country; 0 for a country that issues none.
int ComprimentoIban(const QString &pais);
// Whether an IBAN is a country that issues them, check digits 02 to 98 and
// letters and digits to the country's length, whose check digits are right;
// a Portuguese one is "PT", the check digits and a valid NIB (25 characters).
bool IbanValido(const QString &iban);

// The Portuguese IBAN of a NIB; empty when the NIB is not valid.
QString IbanDeNib(const QString &nib);

// Whether a BIC is ISO 9362's: four letters of the bank, two of the country,
// the location (a letter or a digit 2-9, then a letter other than O or a
// digit) and, optionally, the branch's three letters or digits.
bool BicValido(const QString &bic);

} // namespace ContaBancaria
