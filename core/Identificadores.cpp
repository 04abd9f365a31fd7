#include "Identificadores.h"

#include <algorithm>

namespace Identificadores {

namespace {

// A number's digits read in place, blanks skipped: at most `N` of them kept, all of them counted, and whether
// anything else was met. No copy of the text is made: the checks run on every NIF and NISS a file writes.
template <int N> struct Algarismos {
  int d[N] = {};
  int n = 0;
  bool outros = false;
  bool zeros = true;
  explicit Algarismos(QStringView s) {
    for (const QChar c : s) {
      if (c.isSpace())
        continue;
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
        outros = true;
        ++n;
        continue;
      }
      const int v = c.unicode() - u'0';
      zeros = zeros && v == 0;
      if (n < N)
        d[n] = v;
      ++n;
    }
  }
  // What is wrong with the number's form, as the checks name it in this order.
  Defeito forma() const {
    if (n == 0)
      return Defeito::Vazio;
    if (outros)
      return Defeito::NaoNumerico;
    if (n != N)
      return Defeito::Comprimento;
    if (zeros)
      return Defeito::Zeros;
    return Defeito::Valido;
  }
};

// The kinds of taxpayer a NIF can begin with: 1, 2 and 3 for people, 5 for
// companies, 6 for public bodies, 8 for sole traders; the rest only as the pair.
bool categoriaValida(int primeiro, int segundo) {
  switch (primeiro) {
  case 1:
  case 2:
  case 3:
  case 5:
  case 6:
  case 8:
    return true;
  case 4:
    return segundo == 5;
  case 7:
    return segundo == 0 || segundo == 1 || segundo == 2 || segundo == 4 || segundo == 5 || segundo == 7 || segundo == 9;
  case 9:
    return segundo == 0 || segundo == 1 || segundo == 8 || segundo == 9;
  default:
    return false;
  }
}

constexpr int PesosNiss[10] = {29, 23, 19, 17, 13, 11, 7, 5, 3, 2};

int digitoNiss(const int *d) {
  int soma = 0;
  for (int i = 0; i < 10; ++i)
    soma += d[i] * PesosNiss[i];
  return 9 - soma % 10;
}

} // namespace

QString SemEspacos(const QString &texto) {
  // Most numbers have no blank: they are given back as they are, without a copy.
  if (std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSpace(); }))
    return texto;
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto)
    if (!c.isSpace())
      r.append(c);
  return r;
}

Defeito VerificaNif(QStringView nif) {
  const Algarismos<9> a(nif);
  if (const Defeito f = a.forma(); f != Defeito::Valido)
    return f;
  if (!categoriaValida(a.d[0], a.d[1]))
    return Defeito::Categoria;
  int soma = 0;
  for (int i = 0; i < 8; ++i)
    soma += a.d[i] * (9 - i);
  const int resto = soma % 11;
  const int digito = resto < 2 ? 0 : 11 - resto;
  return a.d[8] == digito ? Defeito::Valido : Defeito::DigitoControlo;
}

int DigitoNiss(QStringView dezDigitos) {
  if (dezDigitos.size() != 10)
    return -1;
  int d[10];
  for (int i = 0; i < 10; ++i) {
    const QChar c = dezDigitos.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return -1;
    d[i] = c.unicode() - u'0';
  }
  return digitoNiss(d);
}

Defeito VerificaNiss(QStringView niss) {
  const Algarismos<11> a(niss);
  if (const Defeito f = a.forma(); f != Defeito::Valido)
    return f;
  return a.d[10] == digitoNiss(a.d) ? Defeito::Valido : Defeito::DigitoControlo;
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
