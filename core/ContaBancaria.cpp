#include "ContaBancaria.h"

namespace ContaBancaria {

namespace {

bool soDigitos(const QString &s) {
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

bool letra(QChar c) {
  return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool alfanumerico(const QString &s) {
  for (QChar c : s)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
      return false;
  return true;
}

// The remainder by 97 of the number the text spells, a letter counting as
// the two digits 10 to 35; -1 for any other character. Done digit by digit,
// so the length of the number does not matter.
int modulo97(const QString &s) {
  int r = 0;
  for (QChar c : s) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      r = (r * 10 + (c.unicode() - '0')) % 97;
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
      r = (r * 100 + (c.unicode() - 'A' + 10)) % 97;
    else
      return -1;
  }
  return r;
}

QString doisDigitos(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Normaliza(const QString &texto) {
  QString r;
  for (QChar c : texto)
    if (!c.isSpace())
      r += c.toUpper();
  return r;
}

QString DigitosNib(const QString &dezanoveDigitos) {
  const QString s = Normaliza(dezanoveDigitos);
  if (s.size() != 19 || !soDigitos(s))
    return QString();
  return doisDigitos(98 - modulo97(s + QStringLiteral("00")));
}

bool NibValido(const QString &nib) {
  const QString s = Normaliza(nib);
  return s.size() == 21 && soDigitos(s) && modulo97(s) == 1;
}

QString DigitosIban(const QString &pais, const QString &conta) {
  const QString p = Normaliza(pais);
  const QString c = Normaliza(conta);
  if (p.size() != 2 || !letra(p.at(0)) || !letra(p.at(1)) || c.isEmpty() || c.size() > 30 || !alfanumerico(c))
    return QString();
  return doisDigitos(98 - modulo97(c + p + QStringLiteral("00")));
}

bool IbanValido(const QString &iban) {
  const QString s = Normaliza(iban);
  if (s.size() < 5 || s.size() > 34 || !alfanumerico(s))
    return false;
  if (!letra(s.at(0)) || !letra(s.at(1)) || !soDigitos(s.mid(2, 2)))
    return false;
  return modulo97(s.mid(4) + s.left(4)) == 1;
}

QString IbanDeNib(const QString &nib) {
  if (!NibValido(nib))
    return QString();
  return QStringLiteral("PT50") + Normaliza(nib);
}

} // namespace ContaBancaria
