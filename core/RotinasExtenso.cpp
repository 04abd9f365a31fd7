#include "RotinasExtenso.h"

#include "RotinasFormato.h"

#include <QStringList>

namespace {

const char *const Unidades[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                "quatorze", "quinze", "dezasseis", "dezassete", "dezoito", "dezanove"};
const char *const Dezenas[] = {"",          "dez",      "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const Centenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

const QString E = QStringLiteral(" e ");

QString palavra(const char *p) {
  return QString::fromUtf8(p);
}

QString semUltimo(const QString &t) {
  return t.isEmpty() ? QString() : t.chopped(1);
}

void junta(QString &t, const QString &parte) {
  if (parte.isEmpty())
    return;
  t = t.isEmpty() ? parte : t + E + parte;
}

} // namespace

namespace CV2004RotinasBase {

QString CentenaPorExtenso(int numero) {
  if (numero <= 0 || numero > 999)
    return QString();
  if (numero == 100)
    return QStringLiteral("cem");
  const int h = numero / 100;
  const int r = numero % 100;
  QString resto;
  if (r >= 20) {
    resto = palavra(Dezenas[r / 10]);
    if (r % 10 != 0)
      resto += E + palavra(Unidades[r % 10]);
  } else if (r > 0) {
    resto = palavra(Unidades[r]);
  }
  if (h == 0)
    return resto;
  return resto.isEmpty() ? palavra(Centenas[h]) : palavra(Centenas[h]) + E + resto;
}

QString ValorPorExtenso(Money valor, const QString &descricaoMoeda, const QString &palavraCentimos) {
  QString moeda, centimos = palavraCentimos, moldura;
  const QStringList campos = descricaoMoeda.split(QLatin1Char(';'));
  if (campos.size() == 1) {
    moeda = descricaoMoeda;
    if (moeda.trimmed().toUpper() == QLatin1String("EUROS"))
      centimos = QStringLiteral("cêntimos");
  } else if (campos.size() == 2) {
    moeda = campos[0];
    moldura = campos[1];
  } else {
    moeda = campos[0];
    centimos = campos[1];
    moldura = campos[2];
    if (campos.size() >= 4 && valor == ValorDeTexto(campos[3]))
      return QString();
  }

  const bool negativo = valor.isNegative();
  // Whole euros and cents, the cents rounded half to even.
  const int64_t raw = valor.abs().rounded(2, Money::Rounding::HalfEven).raw();
  const int64_t inteiro = raw / Money::Unit;
  const int c = int((raw % Money::Unit) / 100);
  if (inteiro > 999999999999LL)
    return QString();

  const int u = int(inteiro % 1000);
  const int k = int((inteiro / 1000) % 1000);
  const int m = int((inteiro / 1000000) % 1000);
  const int g = int(inteiro / 1000000000);

  QString t;
  if (g > 0)
    t = g == 1 ? QStringLiteral("mil milhões") : CentenaPorExtenso(g) + QStringLiteral(" mil milhões");
  if (m > 0)
    junta(t, m == 1 ? QStringLiteral("um milhão") : CentenaPorExtenso(m) + QStringLiteral(" milhões"));
  if (k > 0)
    junta(t, k == 1 ? QStringLiteral("mil") : CentenaPorExtenso(k) + QStringLiteral(" mil"));
  if (u > 0)
    junta(t, CentenaPorExtenso(u));

  if (inteiro == 1) {
    // Without a currency word there is no singular to write.
    if (!moeda.isEmpty())
      t += QLatin1Char(' ') + semUltimo(moeda) + QLatin1Char(' ');
  } else if (inteiro >= 2) {
    t += QLatin1Char(' ') + moeda + QLatin1Char(' ');
  } else {
    t.clear();
  }

  if (c > 0) {
    if (inteiro > 0)
      t += E;
    if (!(c == 1 && centimos.isEmpty()))
      t += CentenaPorExtenso(c) + QLatin1Char(' ') + (c == 1 ? semUltimo(centimos) : centimos);
  }

  if (negativo && !t.isEmpty())
    t = QStringLiteral("menos ") + t;
  return moldura + t + moldura;
}

} // namespace CV2004RotinasBase
