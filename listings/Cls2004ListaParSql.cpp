/*
 * Keeps two independent lists, values and words, addressed by position, and turns a reference such
 * as "P:3" into the text of the stored value. Writing extends a list as far as needed, while
 * reading never does, and both go through the same range check. ParametroInterno joins the parts:
 * it recognises the reference, reads its number, looks the value up and formats it with ComoTexto.
 */
#include "Cls2004ListaParSql.h"
#include "platform/sys/FormaData.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

void Cls2004ListaParSql::verificaPosicao(int pos) {
  if (pos < 1)
    throw ErroListagem(QStringLiteral("Parâmetro da listagem fora dos limites (posição %1).").arg(pos));
  if (pos > 32767)
    throw ErroListagem(QStringLiteral("Número de parâmetro da listagem demasiado grande (%1).").arg(pos));
}

void Cls2004ListaParSql::InserirParametro(int pos, const QVariant &valor) {
  verificaPosicao(pos);
  // Writing position 5 of an empty list first creates all five, so a later read of positions 1 to
  // 4 gives the empty value and not the caller's default.
  while (m_parametros.size() < pos)
    m_parametros.append(QVariant());
  m_parametros[pos - 1] = valor;
}

void Cls2004ListaParSql::InserirPalavra(int pos, const QString &valor) {
  verificaPosicao(pos);
  while (m_palavras.size() < pos)
    m_palavras.append(QString());
  m_palavras[pos - 1] = valor;
}

QVariant Cls2004ListaParSql::LerParametro(int pos, const QString &defeito) const {
  verificaPosicao(pos);
  if (pos > m_parametros.size())
    return defeito;
  return m_parametros.at(pos - 1);
}

QString Cls2004ListaParSql::LerPalavra(int pos, const QString &defeito) const {
  verificaPosicao(pos);
  return pos <= m_palavras.size() ? m_palavras.at(pos - 1) : defeito;
}

bool Cls2004ListaParSql::EReferencia(const QString &valor) {
  const QString cabeca = valor.left(2).toUpper();
  return cabeca == QLatin1String("P:") || cabeca == QLatin1String("X:");
}

namespace {

// The leading number of a text, as the listing commands read it: a sign,
// digits and a "." fraction; no digits read as 0.
double numeroInicial(const QString &t) {
  qsizetype i = 0;
  QString n;
  if (i < t.size() && (t[i] == '-' || t[i] == '+'))
    n += t[i++];
  bool ponto = false, digito = false;
  for (; i < t.size(); ++i) {
    if (t[i].isDigit() && t[i].unicode() < 128) {
      n += t[i];
      digito = true;
    } else if (t[i] == '.' && !ponto) {
      n += t[i];
      ponto = true;
    } else {
      break;
    }
  }
  // A lone sign or point counts as no number. Reading stops at the first other character, so
  // "3|ZZZZ" gives 3.
  return digito ? n.toDouble() : 0.0;
}

} // namespace

QString Cls2004ListaParSql::ParametroInterno(const QString &valor) const {
  if (!EReferencia(valor))
    return valor;
  // Under the usual rounding mode halves go to the even number: "P:2.5" means 2 and "P:3.5" means
  // 4. A reference without digits gives 0, which LerParametro then refuses.
  const double n = std::nearbyint(numeroInicial(valor.mid(2)));
  // Checked while still a double, because converting one beyond the range of int is undefined.
  if (n > 32767 || n < -32768)
    throw ErroListagem(QStringLiteral("Número de parâmetro demasiado grande em \"%1\".").arg(valor));
  // Index 3 follows a single digit: "P:3|ZZZZ" gives "ZZZZ", but in "P:12|A" that place holds the
  // "2" and the default stays empty.
  const QString defeito = valor.size() > 3 && valor.at(3) == QLatin1Char('|') ? valor.mid(4) : QString();
  return ComoTexto(LerParametro(int(n), defeito));
}

QString Cls2004ListaParSql::ComoTexto(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return QString();
  // The workstation's digits and decimal point, never its thousands groups:
  // "12 345" would read back as 12 wherever the value is used as a number.
  QLocale local;
  local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
  switch (v.metaType().id()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
    return local.toString(v.toLongLong());
  case QMetaType::Double:
  case QMetaType::Float:
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is written as 0.3.
    return local.toString(v.toDouble(), 'g', 15);
  case QMetaType::QDate:
    return FormaData::texto(v.toDate());
  case QMetaType::QDateTime:
    return FormaData::texto(v.toDateTime().date());
  default:
    return v.toString();
  }
}
