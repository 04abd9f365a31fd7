#include "Identificadores.h"

#include <QStringList>

namespace Identificadores {

namespace {

bool soDigitos(const QString &s) {
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

bool soZeros(const QString &s) {
  for (QChar c : s)
    if (c != QLatin1Char('0'))
      return false;
  return true;
}

// The kinds of taxpayer a NIF can begin with: 1, 2 and 3 for people, 5 for
// companies, 6 for public bodies, 8 for sole traders; the rest only as the pair.
bool categoriaValida(const QString &nif) {
  const QChar primeiro = nif.at(0);
  if (QStringLiteral("123568").contains(primeiro))
    return true;
  static const QStringList pares{QStringLiteral("45"), QStringLiteral("70"), QStringLiteral("71"),
                                 QStringLiteral("72"), QStringLiteral("74"), QStringLiteral("75"),
                                 QStringLiteral("77"), QStringLiteral("79"), QStringLiteral("90"),
                                 QStringLiteral("91"), QStringLiteral("98"), QStringLiteral("99")};
  return pares.contains(nif.left(2));
}

Defeito forma(const QString &s, int digitos) {
  if (s.isEmpty())
    return Defeito::Vazio;
  if (!soDigitos(s))
    return Defeito::NaoNumerico;
  if (s.size() != digitos)
    return Defeito::Comprimento;
  if (soZeros(s))
    return Defeito::Zeros;
  return Defeito::Valido;
}

} // namespace

QString SemEspacos(const QString &texto) {
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto)
    if (!c.isSpace())
      r.append(c);
  return r;
}

Defeito VerificaNif(const QString &nif) {
  const QString s = SemEspacos(nif);
  const Defeito f = forma(s, 9);
  if (f != Defeito::Valido)
    return f;
  if (!categoriaValida(s))
    return Defeito::Categoria;
  int soma = 0;
  for (int i = 0; i < 8; ++i)
    soma += s.at(i).digitValue() * (9 - i);
  const int resto = soma % 11;
  const int digito = resto < 2 ? 0 : 11 - resto;
  return s.at(8).digitValue() == digito ? Defeito::Valido : Defeito::DigitoControlo;
}

int DigitoNiss(const QString &dezDigitos) {
  if (dezDigitos.size() != 10 || !soDigitos(dezDigitos))
    return -1;
  static const int pesos[10] = {29, 23, 19, 17, 13, 11, 7, 5, 3, 2};
  int soma = 0;
  for (int i = 0; i < 10; ++i)
    soma += dezDigitos.at(i).digitValue() * pesos[i];
  return 9 - soma % 10;
}

Defeito VerificaNiss(const QString &niss) {
  const QString s = SemEspacos(niss);
  const Defeito f = forma(s, 11);
  if (f != Defeito::Valido)
    return f;
  return s.at(10).digitValue() == DigitoNiss(s.left(10)) ? Defeito::Valido : Defeito::DigitoControlo;
}

QString Mensagem(Defeito d, const QString &campo, const QString &numero) {
  const int digitos = campo == QLatin1String("NISS") ? 11 : 9;
  switch (d) {
  case Defeito::Valido:
    return QString();
  case Defeito::Vazio:
    return QStringLiteral("O %1 não está preenchido.").arg(campo);
  case Defeito::NaoNumerico:
    return QStringLiteral("O %1 %2 não é válido: só pode ter algarismos.").arg(campo, numero);
  case Defeito::Comprimento:
    return QStringLiteral("O %1 %2 não é válido: tem de ter %3 algarismos.").arg(campo, numero).arg(digitos);
  case Defeito::Zeros:
    return QStringLiteral("O %1 %2 não é válido: não pode ser só zeros.").arg(campo, numero);
  case Defeito::Categoria:
    return QStringLiteral("O %1 %2 não é válido: o primeiro algarismo não corresponde a nenhum tipo de contribuinte.")
        .arg(campo, numero);
  case Defeito::DigitoControlo:
    return QStringLiteral("O %1 %2 não é válido (dígito de controlo errado).").arg(campo, numero);
  }
  return QString();
}

} // namespace Identificadores
