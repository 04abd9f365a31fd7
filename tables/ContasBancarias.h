#pragma once
// The save rule of the company's bank accounts (Conta): a NIB or IBAN typed
// on the account must have right check digits, so that no transfer file is
// made to an account the bank refuses. An empty NIB or IBAN is left as it is.
#include <QString>

namespace ContasBancarias {

QString TextoNibInvalido();
QString TextoIbanInvalido();

// False, naming the field, when the NIB or the IBAN typed is not valid.
bool Verifica(const QString &nib, const QString &iban, QString &erro);

} // namespace ContasBancarias
