#include "ContaBancaria.h"

namespace ContaBancaria {

namespace {

bool soDigitos(QStringView s) {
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

// The length of the IBAN of each country that issues one (ISO 13616 registry).
struct Pais {
  const char codigo[3];
  int comprimento;
};
constexpr Pais kPaises[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
    {"BI", 27}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DJ", 27},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FK", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HN", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28},
    {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22},
    {"MK", 19}, {"MN", 20}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NI", 28}, {"NL", 18}, {"NO", 15}, {"OM", 23},
    {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24},
    {"SC", 31}, {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28},
    {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"YE", 30},
};

QString doisDigitos(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace {

// Whether the text is already as Normaliza makes it: no blank, no small letter, nothing past ASCII.
bool normalizado(QStringView texto) {
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    if (u >= 0x80 || u <= ' ' || (u >= 'a' && u <= 'z'))
      return false;
  }
  return true;
}

} // namespace

QString Normaliza(const QString &texto) {
  // A number kept as it is written (no spaces, no small letters) is handed
  // back shared, not copied: a transfer checks thousands of them.
  if (normalizado(texto))
    return texto;
  QString r;
  r.reserve(texto.size());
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
  return NibValido(QStringView(nib));
}

bool NibValido(QStringView nib) {
  // The check digits are computed and compared: a remainder of 1 alone would
  // also take 00, 01 and 99, which the rule never gives.
  // Worked out in place: a transfer checks thousands of them.
  QString normalizada;
  if (!normalizado(nib))
    normalizada = Normaliza(nib.toString());
  const QStringView s = normalizada.isNull() ? nib : QStringView(normalizada);
  if (s.size() != 21 || !soDigitos(s))
    return false;
  int r = 0;
  for (qsizetype i = 0; i < 19; ++i)
    r = (r * 10 + (s.at(i).unicode() - '0')) % 97;
  const int digitos = 98 - (r * 100) % 97;
  return (s.at(19).unicode() - '0') * 10 + (s.at(20).unicode() - '0') == digitos;
}

QString DigitosIban(const QString &pais, const QString &conta) {
  const QString p = Normaliza(pais);
  const QString c = Normaliza(conta);
  if (p.size() != 2 || !letra(p.at(0)) || !letra(p.at(1)) || c.isEmpty() || c.size() > 30 || !alfanumerico(c))
    return QString();
  return doisDigitos(98 - modulo97(c + p + QStringLiteral("00")));
}

int ComprimentoIban(const QString &pais) {
  const QString p = Normaliza(pais);
  for (const Pais &c : kPaises)
    if (p == QLatin1String(c.codigo, 2))
      return c.comprimento;
  return 0;
}

bool IbanValido(const QString &iban) {
  const QString s = Normaliza(iban);
  if (s.size() < 4 || !alfanumerico(s) || !letra(s.at(0)) || !letra(s.at(1)) || !soDigitos(s.mid(2, 2)))
    return false;
  const QString pais = s.left(2);
  if (s.size() != ComprimentoIban(pais))
    return false;
  // A Portuguese account is the NIB, digits only with its own check digits.
  if (pais == QLatin1String("PT") && !NibValido(s.mid(4)))
    return false;
  // The rule never gives check digits outside 02-98.
  const int digitos = s.mid(2, 2).toInt();
  if (digitos < 2 || digitos > 98)
    return false;
  return modulo97(s.mid(4) + s.left(4)) == 1;
}

QString IbanDeNib(const QString &nib) {
  if (!NibValido(nib))
    return QString();
  return QStringLiteral("PT50") + Normaliza(nib);
}

bool BicValido(const QString &bic) {
  const QString s = Normaliza(bic);
  if (s.size() != 8 && s.size() != 11)
    return false;
  for (int i = 0; i < 6; ++i)
    if (!letra(s.at(i)))
      return false;
  // The location: a letter or a digit 2-9, then a letter other than O or any digit.
  const QChar l1 = s.at(6), l2 = s.at(7);
  if (!letra(l1) && !(l1 >= QLatin1Char('2') && l1 <= QLatin1Char('9')))
    return false;
  if (!alfanumerico(QString(l2)) || l2 == QLatin1Char('O'))
    return false;
  return s.size() == 8 || alfanumerico(s.mid(8));
}

} // namespace ContaBancaria
