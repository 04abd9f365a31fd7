/*
 * Checks the NIB and then the IBAN with ContaBancaria, stopping at the first that fails with its
 * message in erro.
 */
#include "ContasBancarias.h"

#include "core/ContaBancaria.h"

namespace ContasBancarias {

QString TextoNibInvalido() {
  return QStringLiteral("NIB inválido: deve ter 21 algarismos com os dígitos de controlo certos.");
}

QString TextoIbanInvalido() {
  return QStringLiteral("IBAN inválido: verifique o país e os dígitos de controlo.");
}

bool Verifica(const QString &nibTexto, const QString &ibanTexto, QString &erro) {
  // Trimming first makes a text of blanks count as empty, which passes; erro is left untouched on
  // success.
  const QString nib = nibTexto.trimmed();
  if (!nib.isEmpty() && !ContaBancaria::NibValido(nib)) {
    erro = TextoNibInvalido();
    return false;
  }
  const QString iban = ibanTexto.trimmed();
  if (!iban.isEmpty() && !ContaBancaria::IbanValido(iban)) {
    erro = TextoIbanInvalido();
    return false;
  }
  return true;
}

} // namespace ContasBancarias
