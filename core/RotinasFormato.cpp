#include "RotinasFormato.h"

#include "platform/sys/NumberSeparators.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using CV2004RotinasBase::FormatosCodigo;

constexpr int64_t MaxRaw = INT64_MAX;

__int128 pot10(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i)
    p *= 10;
  return p;
}

// Division rounded towards minus infinity (d > 0).
__int128 divBaixo(__int128 n, __int128 d) {
  __int128 q = n / d;
  if (n % d != 0 && n < 0)
    --q;
  return q;
}

// Division rounded to the nearest, an exact half to the even neighbour (d > 0).
__int128 divPar(__int128 n, __int128 d) {
  const __int128 q = divBaixo(n, d);
  const __int128 r = n - q * d; // 0 <= r < d
  if (2 * r > d || (2 * r == d && q % 2 != 0))
    return q + 1;
  return q;
}

std::optional<Money> deRaw(__int128 raw) {
  if (raw > MaxRaw || raw < -MaxRaw)
    return std::nullopt;
  return Money::fromRaw(static_cast<int64_t>(raw));
}

// The leading number of a text as decimal digits and a power of ten:
// value = digitos x 10^expoente.
struct NumeroLido {
  bool negativo = false;
  QString digitos;
  int expoente = 0;
};

bool ehDigito(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Blanks, tabs and line feeds are skipped wherever they stand; then a sign,
// digits, a "." with more digits and an exponent; reading stops at the first
// character that fits none of them.
NumeroLido leNumeroInicial(const QString &texto) {
  QString s;
  s.reserve(texto.size());
  for (QChar c : texto)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
      s.append(c);

  NumeroLido n;
  int i = 0;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    n.negativo = s[i] == QLatin1Char('-');
    ++i;
  }
  bool algumDigito = false;
  for (; i < s.size() && ehDigito(s[i]); ++i) {
    n.digitos.append(s[i]);
    algumDigito = true;
  }
  if (i < s.size() && s[i] == QLatin1Char('.')) {
    ++i;
    for (; i < s.size() && ehDigito(s[i]); ++i) {
      n.digitos.append(s[i]);
      --n.expoente;
      algumDigito = true;
    }
  }
  if (!algumDigito)
    return NumeroLido();
  if (i < s.size() && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
    int j = i + 1;
    bool expNeg = false;
    if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) {
      expNeg = s[j] == QLatin1Char('-');
      ++j;
    }
    if (j < s.size() && ehDigito(s[j])) {
      int e = 0;
      for (; j < s.size() && ehDigito(s[j]); ++j)
        if (e < 100000)
          e = e * 10 + (s[j].unicode() - '0');
      n.expoente += expNeg ? -e : e;
    }
  }
  // Leading zeros carry nothing.
  int z = 0;
  while (z < n.digitos.size() && n.digitos[z] == QLatin1Char('0'))
    ++z;
  n.digitos.remove(0, z);
  return n;
}

// The number rounded half to even to casas decimals (0 to 4) as money;
// nullopt beyond the money range.
std::optional<Money> paraMoney(const NumeroLido &n, int casas) {
  casas = qBound(0, casas, Money::Scale);
  if (n.digitos.isEmpty())
    return Money();
  const int desloca = n.expoente + casas; // digits x 10^desloca, to whole units of 10^-casas
  const int len = int(n.digitos.size());
  __int128 q = 0;
  if (desloca >= 0) {
    if (len + desloca > 19)
      return std::nullopt;
    for (QChar c : n.digitos)
      q = q * 10 + (c.unicode() - '0');
    q *= pot10(desloca);
  } else {
    const int guarda = len + desloca; // digits kept
    if (guarda > 19)
      return std::nullopt;
    for (int k = 0; k < guarda; ++k)
      q = q * 10 + (n.digitos[k].unicode() - '0');
    if (guarda >= 0) {
      const int r = n.digitos[guarda].unicode() - '0';
      bool resto = false;
      for (int k = guarda + 1; k < len && !resto; ++k)
        resto = n.digitos[k] != QLatin1Char('0');
      if (r > 5 || (r == 5 && (resto || q % 2 != 0)))
        ++q;
    }
  }
  q *= pot10(Money::Scale - casas);
  return deRaw(n.negativo ? -q : q);
}

// ---------------------------------------------------------------------------
// Format pictures

QStringList seccoesFormato(const QString &formato) {
  QStringList seccoes;
  QString atual;
  bool aspas = false;
  for (int i = 0; i < formato.size(); ++i) {
    const QChar c = formato[i];
    if (c == QLatin1Char('"')) {
      aspas = !aspas;
    } else if (!aspas && c == QLatin1Char('\\') && i + 1 < formato.size()) {
      atual.append(c);
      atual.append(formato[++i]);
      continue;
    } else if (!aspas && c == QLatin1Char(';')) {
      seccoes.append(atual);
      atual.clear();
      continue;
    }
    atual.append(c);
  }
  seccoes.append(atual);
  return seccoes;
}

struct Simbolo {
  enum Tipo { Literal, Digito, Ponto } tipo;
  QString texto; // the literal, or "0"/"#" for a digit place
};

struct Figura {
  QList<Simbolo> simbolos;
  bool agrupa = false;
  bool percentagem = false;
  int casas = 0;        // digit places after the point
  bool digitos = false; // any digit place at all
};

Figura analisaFigura(const QString &seccao) {
  Figura f;
  bool ponto = false;
  auto literal = [&f](const QString &t) {
    if (!f.simbolos.isEmpty() && f.simbolos.last().tipo == Simbolo::Literal)
      f.simbolos.last().texto += t;
    else
      f.simbolos.append({Simbolo::Literal, t});
  };
  for (int i = 0; i < seccao.size(); ++i) {
    const QChar c = seccao[i];
    if (c == QLatin1Char('"')) {
      const int fim = seccao.indexOf(QLatin1Char('"'), i + 1);
      const int ate = fim < 0 ? int(seccao.size()) : fim;
      literal(seccao.mid(i + 1, ate - i - 1));
      i = ate;
    } else if (c == QLatin1Char('\\')) {
      if (i + 1 < seccao.size())
        literal(QString(seccao[++i]));
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      f.simbolos.append({Simbolo::Digito, QString(c)});
      f.digitos = true;
      if (ponto)
        ++f.casas;
    } else if (c == QLatin1Char('.') && !ponto) {
      f.simbolos.append({Simbolo::Ponto, QString()});
      ponto = true;
    } else if (c == QLatin1Char(',')) {
      if (!ponto)
        f.agrupa = true;
    } else {
      if (c == QLatin1Char('%'))
        f.percentagem = true;
      literal(QString(c));
    }
  }
  return f;
}

// The value (zero or more) as the picture rounds it: half away from zero.
Money valorDaFigura(Money absoluto, const Figura &f) {
  if (f.percentagem)
    absoluto = absoluto * 100;
  return absoluto.rounded(qMin(f.casas, Money::Scale), Money::Rounding::HalfUp);
}

QString aplicaFigura(Money absoluto, const Figura &f) {
  if (!f.digitos) {
    QString r;
    for (const Simbolo &s : f.simbolos)
      r += s.texto;
    return r;
  }
  const QLocale loc;
  const QString sepDecimal = loc.decimalPoint();
  const QString sepGrupo = NumberSeparators::group(loc);

  const int64_t raw = absoluto.raw();
  const int64_t inteiro = raw / Money::Unit;
  QString fraccao = QString::number(raw % Money::Unit).rightJustified(Money::Scale, QLatin1Char('0'));
  fraccao = fraccao.left(f.casas).leftJustified(f.casas, QLatin1Char('0'));

  // Digit places of the whole part, and the places from the first "0" on,
  // which always print.
  int pontoEm = int(f.simbolos.size());
  int lugares = 0, primeiroZero = -1;
  for (int i = 0; i < f.simbolos.size(); ++i) {
    if (f.simbolos[i].tipo == Simbolo::Ponto) {
      pontoEm = i;
      break;
    }
    if (f.simbolos[i].tipo == Simbolo::Digito) {
      if (primeiroZero < 0 && f.simbolos[i].texto == QLatin1String("0"))
        primeiroZero = lugares;
      ++lugares;
    }
  }
  QString dig = inteiro == 0 ? QString() : QString::number(inteiro);
  if (primeiroZero >= 0)
    dig = dig.rightJustified(lugares - primeiroZero, QLatin1Char('0'));
  const int n = int(dig.size());

  QString r;
  auto poeDigitos = [&](int de, int ate) {
    for (int j = de; j < ate; ++j) {
      r += dig[j];
      const int k = n - 1 - j;
      if (f.agrupa && k > 0 && k % 3 == 0)
        r += sepGrupo;
    }
  };

  // Fraction places: trailing "#" places print nothing for trailing zeros.
  int mostradas = f.casas;
  {
    QList<QString> lugaresFraccao;
    for (int i = pontoEm + 1; i < f.simbolos.size(); ++i)
      if (f.simbolos[i].tipo == Simbolo::Digito)
        lugaresFraccao.append(f.simbolos[i].texto);
    while (mostradas > 0 && lugaresFraccao[mostradas - 1] == QLatin1String("#") &&
           fraccao[mostradas - 1] == QLatin1Char('0'))
      --mostradas;
  }

  int lugar = 0, casa = 0;
  for (int i = 0; i < f.simbolos.size(); ++i) {
    const Simbolo &s = f.simbolos[i];
    if (s.tipo == Simbolo::Literal) {
      r += s.texto;
    } else if (s.tipo == Simbolo::Ponto) {
      if (lugares == 0)
        poeDigitos(0, n); // no whole-part places: the digits go before the point
      if (mostradas > 0)
        r += sepDecimal;
    } else if (i < pontoEm) {
      // Right-aligned: the leftmost place takes every surplus digit.
      const int daDireita = lugares - 1 - lugar;
      const int j = n - 1 - daDireita;
      if (lugar == 0)
        poeDigitos(0, qMax(0, j + 1));
      else if (j >= 0)
        poeDigitos(j, j + 1);
      ++lugar;
    } else {
      if (casa < mostradas)
        r += fraccao[casa];
      ++casa;
    }
  }
  return r;
}

QString numeroSimples(Money valor) {
  QString t = valor.toString(Money::Scale);
  while (t.endsWith(QLatin1Char('0')))
    t.chop(1);
  if (t.endsWith(QLatin1Char('.')))
    t.chop(1);
  return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Reads a date as the regional settings write it, day first, with "-", "/" or
// "." between the parts, or as "yyyy-MM-dd".
QDate leDataRegional(const QString &texto) {
  const QString t = texto.trimmed();
  const QLocale loc;
  for (const QString &f : {QStringLiteral("dd-MM-yyyy"), QStringLiteral("d-M-yyyy"), QStringLiteral("dd/MM/yyyy"),
                           QStringLiteral("d/M/yyyy"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
    const QDate d = loc.toDate(t, f);
    if (d.isValid())
      return d;
  }
  return loc.toDate(t, QLocale::ShortFormat);
}

int inteiroDeTexto(const QString &texto, bool *ok = nullptr) {
  const auto m = paraMoney(leNumeroInicial(texto), 0);
  const int64_t v = m ? m->raw() / Money::Unit : 0;
  if (ok)
    *ok = m.has_value() && v >= INT32_MIN && v <= INT32_MAX;
  return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

QString espaca(const QString &texto, int espacos) {
  const QString gap(qMax(0, espacos), QLatin1Char(' '));
  QString r;
  for (QChar c : texto) {
    r += c;
    r += gap;
  }
  return r;
}

// Removes the first (or every) occurrence of sep, with one of the spaces after
// it when the gap is wider than one space.
QString tiraSeparador(QString texto, QChar sep, int espacos, bool todos) {
  int i = texto.indexOf(sep);
  while (i >= 0) {
    const bool comEspaco = espacos > 1 && i + 1 < texto.size() && texto[i + 1] == QLatin1Char(' ');
    texto.remove(i, comEspaco ? 2 : 1);
    if (!todos)
      break;
    i = texto.indexOf(sep, i);
  }
  return texto;
}

} // namespace

namespace CV2004RotinasBase {

QString SemZero(const QString &formato) {
  return formato + QStringLiteral(";-") + formato + QStringLiteral(";\"\"");
}

QString FormataPorCodigo(const QString &codigo, const FormatosCodigo &formatos) {
  const QString c = codigo.trimmed().toUpper();
  if (!c.startsWith(QLatin1Char('F')))
    return codigo;
  struct Tipo {
    const char *letras;
    QString base;
    bool temT;
  };
  const QString aspas = QStringLiteral("\"");
  const Tipo tipos[] = {
      // Longest letters first, so that "%%" is not taken for "%".
      {"%%", formatos.PercentagemFormato + aspas + QStringLiteral("%") + aspas, true},
      {"PV", formatos.VendasFormato, true},
      {"PF", formatos.VendasFormato, true},
      {"QT", formatos.QuantidadeFormato, true},
      {"PE", formatos.PesoFormato, false},
      {"M", formatos.VendasFormato + aspas + QLatin1Char(' ') + formatos.SimboloMoeda + aspas, true},
      {"V", formatos.VendasFormato, true},
      {"%", formatos.PercentagemFormato, true},
  };
  const QString resto = c.mid(1);
  for (const Tipo &t : tipos) {
    const QString letras = QString::fromUtf8(t.letras);
    if (!resto.startsWith(letras))
      continue;
    const QString sufixo = resto.mid(letras.size());
    const QString &b = t.base;
    if (sufixo.isEmpty())
      return b + QStringLiteral("; ; ");
    if (sufixo == QLatin1String("T") && t.temT)
      return b;
    if (sufixo == QLatin1String("N"))
      return b + QStringLiteral(";-") + b + QStringLiteral("; ");
    if (sufixo == QLatin1String("0"))
      return b + QStringLiteral("; ;") + b;
    return codigo;
  }
  return codigo;
}

QString FormataNumero(Money valor, const QString &formato) {
  if (formato.isEmpty())
    return numeroSimples(valor);
  const QStringList s = seccoesFormato(formato);
  const QString positiva = s[0];
  const bool temNegativa = s.size() >= 2 && !s[1].isEmpty();
  const bool temZero = s.size() >= 3 && !s[2].isEmpty();

  QString seccao = positiva;
  bool menos = false;
  if (valor.isNegative()) {
    seccao = temNegativa ? s[1] : positiva;
    menos = !temNegativa;
  }
  Figura f = analisaFigura(seccao);
  Money absoluto = valorDaFigura(valor.abs(), f);
  if (absoluto.isZero()) {
    // Zero, or a value that rounds to zero: the zero section, never a minus.
    menos = false;
    seccao = temZero ? s[2] : positiva;
    f = analisaFigura(seccao);
    absoluto = Money();
  }
  const QString r = aplicaFigura(absoluto, f);
  return menos ? QStringLiteral("-") + r : r;
}

QString FormataData(const QDate &data, const QString &formato) {
  return QLocale().toString(data, formato);
}

QString FormataData(const QDateTime &data, const QString &formato) {
  return QLocale().toString(data, formato);
}

Money ArredondaMoeda(Money valor, int decimais) {
  if (decimais >= Money::Scale)
    return valor;
  decimais = qMax(decimais, -14);
  const __int128 unidade = pot10(Money::Scale - decimais);
  // Half goes up: floor(x + 1/2).
  const auto r = deRaw(divBaixo(__int128(valor.raw()) + unidade / 2, unidade) * unidade);
  return r ? *r : valor;
}

Money TruncaMoeda(Money valor, int decimais) {
  if (decimais >= Money::Scale)
    return valor;
  decimais = qMax(decimais, -14);
  const __int128 unidade = pot10(Money::Scale - decimais);
  const auto r = deRaw(divBaixo(valor.raw(), unidade) * unidade);
  return r ? *r : valor;
}

Money ParteInteira(Money valor) {
  return TruncaMoeda(valor, 0);
}

int NumeroDecimais(const QString &formato) {
  const int p = formato.indexOf(QLatin1Char('.'));
  return p < 0 ? 0 : int(formato.size()) - p - 1;
}

Money ConverteMoeda(Money valor, int modo, const QString &formato) {
  const int n = qMin(NumeroDecimais(formato), Money::Scale);
  const __int128 taxa = TaxaEscudo.raw(); // ten-thousandths of an escudo per euro
  __int128 unidades;                      // the result in units of 10^-n
  if (modo == 1)
    unidades = divPar(__int128(valor.raw()) * taxa * pot10(n), pot10(2 * Money::Scale));
  else if (modo == 2)
    unidades = divPar(__int128(valor.raw()) * pot10(n), taxa);
  else
    unidades = divPar(valor.raw(), pot10(Money::Scale - n));
  const auto r = deRaw(unidades * pot10(Money::Scale - n));
  return r ? *r : Money();
}

QString VirgulaParaPonto(QString texto) {
  const int p = texto.indexOf(QLatin1Char(','));
  if (p >= 0)
    texto[p] = QLatin1Char('.');
  return texto;
}

Money ValorDeTexto(const QString &texto) {
  const auto m = paraMoney(leNumeroInicial(VirgulaParaPonto(texto)), Money::Scale);
  return m ? *m : Money();
}

Money TextoParaValor(const QString &texto, int decimais) {
  const auto m = paraMoney(leNumeroInicial(VirgulaParaPonto(texto)), decimais);
  return m ? *m : Money();
}

Money TextoParaNumero(const QString &texto) {
  // The workstation's decimal separator, as the regional settings write one
  // (the character after the 1 of "1.0" formatted by them), taken from the
  // settings themselves: a listing reads thousands of amounts.
  const QString separador = QLocale().decimalPoint();
  const QChar decimal = separador.isEmpty() ? QLatin1Char('0') : separador.at(0);
  const QChar milhares = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
  QString t = texto;
  t.replace(milhares, QLatin1Char(' '));
  const int p = t.indexOf(decimal);
  if (p >= 0)
    t[p] = QLatin1Char('.');
  const auto m = paraMoney(leNumeroInicial(t), Money::Scale);
  return m ? *m : Money();
}

QDate TextoParaData(const QString &texto, const QDate &hoje) {
  if (texto.trimmed().isEmpty())
    return hoje;
  int ano, mes, dia;
  if (texto.size() >= 5 && texto[4] == QLatin1Char('-')) {
    ano = inteiroDeTexto(texto.left(4));
    mes = inteiroDeTexto(texto.mid(5, 2));
    dia = inteiroDeTexto(texto.right(2));
  } else {
    ano = inteiroDeTexto(texto.right(4));
    mes = inteiroDeTexto(texto.mid(3, 2));
    dia = inteiroDeTexto(texto.left(2));
  }
  const QDate primeiro(ano, 1, 1);
  if (!primeiro.isValid())
    return QDate();
  return primeiro.addMonths(mes - 1).addDays(qint64(dia) - 1);
}

QDate DataEmissao(bool guardar, const QDate &data) {
  static QDate emissao;
  if (guardar)
    emissao = data;
  return emissao;
}

bool ValidaData(QString &texto, const QDate &hoje) {
  bool okDia, okMes, okAno;
  const int dia = inteiroDeTexto(texto.mid(0, 2), &okDia);
  const int mes = inteiroDeTexto(texto.mid(3, 2), &okMes);
  const int ano = inteiroDeTexto(texto.mid(6, 4), &okAno);
  const bool diaValido = okDia && dia >= 1 && dia <= 31;
  const bool mesValido = okMes && mes >= 1 && mes <= 12;
  const bool anoValido = okAno && ano >= 1000 && ano <= 9999;
  auto poe = [&texto](int pos, const QString &parte) {
    if (texto.size() < pos + parte.size())
      texto = texto.leftJustified(pos + parte.size(), QLatin1Char(' '));
    texto.replace(pos, parte.size(), parte);
  };
  const QString hojeDia = QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0'));

  if (diaValido && mesValido && anoValido) {
    bool aceite;
    if (dia < 29)
      aceite = true;
    else if (dia == 29)
      aceite = mes != 2 || QDate::isLeapYear(ano);
    else if (dia == 30)
      aceite = mes != 2;
    else
      aceite = mes != 2 && mes != 4 && mes != 6 && mes != 9 && mes != 11;
    if (!aceite)
      poe(0, hojeDia);
    return aceite;
  }
  // The day is not held against the month's length in this pass.
  if (!diaValido)
    poe(0, hojeDia);
  if (!mesValido)
    poe(3, QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0')));
  if (!anoValido)
    poe(6, QStringLiteral("%1").arg(hoje.year(), 4, 10, QLatin1Char('0')));
  return false;
}

QString InverteData(const QString &texto) {
  if (texto.size() >= 5 && texto[4] == QLatin1Char('-'))
    return texto.right(2) + QLatin1Char('-') + texto.mid(5, 2) + QLatin1Char('-') + texto.left(4);
  return texto.right(4) + QLatin1Char('-') + texto.mid(3, 2) + QLatin1Char('-') + texto.left(2);
}

QString CentraTexto(const QString &texto, int largura) {
  largura = qMax(0, largura);
  const QString t = texto.trimmed();
  if (t.size() >= largura)
    return t.left(largura);
  const int esquerda = (largura - int(t.size())) / 2;
  return (QString(esquerda, QLatin1Char(' ')) + t).leftJustified(largura, QLatin1Char(' '));
}

QString TextoFixoEsquerda(const QString &texto, int largura) {
  return texto.trimmed().leftJustified(qMax(0, largura), QLatin1Char(' '), true);
}

QString CompletaDireita(const QString &texto, int largura) {
  return texto.leftJustified(qMax(0, largura), QLatin1Char(' '), true);
}

QString TextoFixoDireita(const QString &texto, int largura) {
  largura = qMax(0, largura);
  const QString t = texto.trimmed();
  return t.size() >= largura ? t.right(largura) : t.rightJustified(largura, QLatin1Char(' '));
}

QString CompletaZeros(const QString &texto, int largura) {
  largura = qMax(0, largura);
  return texto.size() >= largura ? texto.right(largura) : texto.rightJustified(largura, QLatin1Char('0'));
}

QString EspacaCaracteres(const QString &texto, int espacos) {
  return espaca(texto.trimmed(), espacos).trimmed();
}

std::optional<QString> EspacaData(const QString &texto, const QString &formatoData, int espacos) {
  const QString t = texto.trimmed();
  if (t.size() <= 5)
    return QString();
  const QDate d = leDataRegional(t);
  if (!d.isValid())
    return std::nullopt;
  const QString r = espaca(FormataData(d, formatoData), espacos);
  return tiraSeparador(r, QLatin1Char('-'), espacos, true).trimmed();
}

QString EspacaNumero(const QString &texto, const QString &formatoNumero, int espacos) {
  const QString t = texto.trimmed();
  if (ValorDeTexto(t).isZero())
    return QString();
  QString r = espaca(FormataNumero(TextoParaNumero(t), formatoNumero), espacos);
  r = VirgulaParaPonto(r);
  return tiraSeparador(r, QLatin1Char('.'), espacos, false).trimmed();
}

QString ValorSemSeparador(Money valor, int decimais) {
  decimais = qMax(0, decimais);
  const int64_t raw = valor.abs().raw();
  QString fraccao = QString::number(raw % Money::Unit).rightJustified(Money::Scale, QLatin1Char('0'));
  fraccao = fraccao.left(decimais).leftJustified(decimais, QLatin1Char('0'));
  const QString r = QString::number(raw / Money::Unit) + fraccao;
  return valor.isNegative() ? QStringLiteral("-") + r : r;
}

QString TiraMudancaLinha(QString texto) {
  texto.remove(QLatin1Char('\r'));
  texto.remove(QLatin1Char('\n'));
  return texto;
}

QString TiraEspacos(QString texto) {
  texto.remove(QLatin1Char(' '));
  return texto;
}

QString TiraPontos(QString texto) {
  texto.remove(QLatin1Char('.'));
  return texto;
}

QString NomeCurto(const QString &nome) {
  const QString t = nome.trimmed();
  const int primeiro = t.indexOf(QLatin1Char(' '));
  if (primeiro < 0)
    return t;
  const int ultimo = t.lastIndexOf(QLatin1Char(' '));
  return t.left(primeiro) + QLatin1Char(' ') + t.mid(ultimo + 1);
}

QString CodigoComDigito(const QString &codigo) {
  int soma = 0;
  for (int i = 0; i < codigo.size(); ++i) {
    const int v = ehDigito(codigo[i]) ? codigo[i].unicode() - '0' : 0;
    soma += (i % 2 == 0) ? 3 * v : v;
  }
  return codigo + QString::number((10 - soma % 10) % 10);
}

QString ElementoLista(int indice, const QString &lista) {
  const QString t = lista.trimmed();
  if (t.isEmpty())
    return QStringLiteral("#ERRO#");
  if (!t.startsWith(QLatin1Char('{')) || !t.endsWith(QLatin1Char('}')))
    return QStringLiteral("#DEF#");
  const QStringList elementos = t.mid(1, t.size() - 2).split(QLatin1Char(','));
  const qsizetype n = indice < 0 ? 1 : qsizetype(indice) + 2; // counted from 1
  if (n > elementos.size() || (n == elementos.size() && elementos.last().isEmpty()))
    return QStringLiteral("#N/D#");
  return elementos[n - 1];
}

QString SubstituiDadosEmpresa(const QString &texto, const DadosEmpresa &d) {
  // Placeholders that begin like shorter ones come first.
  const std::pair<const char *, const QString *> ordem[] = {
      {"$NC", &d.EmpresaNCtr},          {"$CS", &d.EmpresaCapitalSocial}, {"$C0", &d.EmpresaConservatoria},
      {"$CO", &d.EmpresaConservatoria}, {"$ES", &d.EmpresaObs},           {"$E", &d.AppEmpresa},
      {"$M", &d.EmpresaMorada},         {"$T", &d.EmpresaTelefones},      {"$L", &d.EmpresaLocalidade},
      {"$C", &d.EmpresaCPostal},
  };
  QString r = texto;
  for (const auto &[marca, campo] : ordem)
    r.replace(QLatin1String(marca), campo->trimmed(), Qt::CaseSensitive);
  return r;
}

} // namespace CV2004RotinasBase

namespace CV2004CommonDlg {

double ArredondaDouble(double valor, int decimais) {
  const double p = std::pow(10.0, decimais);
  const double s = valor * p;
  const double f = std::floor(s);
  return (s - f >= 0.5 ? f + 1 : f) / p;
}

} // namespace CV2004CommonDlg
