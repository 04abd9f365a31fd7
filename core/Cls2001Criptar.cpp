#include "Cls2001Criptar.h"

#include <QtNumeric>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace CriptarComum {

QString MensagemErro(int erro) {
  switch (erro) {
  case 1:
    return QStringLiteral("Texto a encriptar vazio");
  case 2:
    return QStringLiteral("Código de Segurãnça inválido");
  case 3:
    return QStringLiteral("Inicialização(vazio)");
  case 4:
    return QStringLiteral("Encriptação inválida");
  case 5:
    return QStringLiteral("Texto de encriptação curto < 6");
  default:
    return QString();
  }
}

namespace {

// The generator's fixed starting point. Part of the stored format.
constexpr float SementeFixa = -48611.25f;

// Avalanche of a 32-bit value: every input bit reaches every output bit.
quint32 espalha(quint32 z) {
  z += 0x9E3779B9u;
  z ^= z >> 16;
  z *= 0x85EBCA6Bu;
  z ^= z >> 13;
  z *= 0xC2B2AE35u;
  z ^= z >> 16;
  return z;
}

} // namespace

// Windows-1252 between 0x80 and 0x9F; the five codes it leaves undefined
// stand for the control characters of the same number, so that every one of
// the 256 codes goes to a character and back unchanged.
constexpr char16_t Cp1252Altos[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QByteArray Codigos(const QString &texto) {
  QByteArray out;
  out.reserve(texto.size());
  for (const QChar ch : texto) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.append(char(u));
      continue;
    }
    char c = '?'; // not in the code page: not carried through
    for (int i = 0; i < 32; ++i)
      if (Cp1252Altos[i] == u)
        c = char(0x80 + i);
    out.append(c);
  }
  return out;
}

QString Texto(const QByteArray &codigos) {
  QString out;
  out.reserve(codigos.size());
  for (const char c : codigos) {
    const quint8 b = quint8(c);
    out.append(b >= 0x80 && b < 0xA0 ? QChar(Cp1252Altos[b - 0x80]) : QChar(char16_t(b)));
  }
  return out;
}

QString AparaEspacos(const QString &texto) {
  qsizetype ini = 0;
  qsizetype fim = texto.size();
  while (ini < fim && texto.at(ini) == QLatin1Char(' '))
    ++ini;
  while (fim > ini && texto.at(fim - 1) == QLatin1Char(' '))
    --fim;
  return texto.mid(ini, fim - ini);
}

float Gerador::Reinicia(float x) {
  m_estado = espalha(std::bit_cast<quint32>(x) ^ 0x6A09E667u);
  return Proximo();
}

void Gerador::Mistura(float x) {
  m_estado = espalha(m_estado ^ espalha(std::bit_cast<quint32>(x) + 0xBB67AE85u));
}

float Gerador::Proximo() {
  m_estado += 0x3C6EF372u;
  const quint32 saida = espalha(m_estado);
  return float(saida >> 8) * (1.0f / 16777216.0f);
}

void SemeiaChave(Gerador &g, const QByteArray &chave) {
  float v = g.Reinicia(SementeFixa);
  g.Mistura(v);
  for (const char ch : chave) {
    const int c = quint8(ch);
    const float r = g.Proximo();
    const float p = float(-(double(r) * c));
    v = g.Reinicia(p);
    g.Mistura(v);
  }
}

void PassosTroca(const QByteArray &chave, int &q3, int &q5) {
  // Each product a 16-bit integer, the sum a 32-bit one: a key word of more
  // than 128 characters may overflow, which goes to the caller.
  qint32 soma = 0;
  for (qsizetype i = 0; i < chave.size(); ++i) {
    const qint64 produto = qint64(i + 1) * quint8(chave.at(i));
    if (produto > std::numeric_limits<qint16>::max() || qAddOverflow(soma, qint32(produto), &soma))
      throw std::overflow_error("Overflow");
  }
  q3 = int(soma % 3) + 1;
  q5 = int(soma % 5) + 1;
}

void Combina(QByteArray &t, Gerador &g) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    const int n = int(std::floor(7.0 * g.Proximo()));
    double b = 40;
    for (int j = 0; j < n; ++j)
      b += std::floor(7.0 * g.Proximo());
    const int k = int(std::floor(b + 178.0 * g.Proximo()));
    t[i] = char(quint8(t.at(i)) ^ k);
  }
}

void Espelha(QByteArray &t, int passo) {
  qsizetype a = 0;
  qsizetype z = t.size() - 1;
  while (a < z) {
    std::swap(t[a], t[z]);
    a += passo;
    z -= passo;
  }
}

QByteArray Empacota(const QByteArray &t) {
  QByteArray out;
  out.reserve(t.size() + (t.size() + 2) / 3);
  for (qsizetype i = 0; i < t.size(); i += 3) {
    int altos = 0;
    const int nesteGrupo = int(qMin<qsizetype>(3, t.size() - i));
    for (int k = 0; k < nesteGrupo; ++k) {
      const int c = quint8(t.at(i + k));
      out.append(char(59 + (c % 64)));
      altos += (c / 64) << (4 - 2 * k);
    }
    out.append(char(59 + altos));
  }
  Espelha(out, 1);
  return out;
}

bool Desempacota(QByteArray &t) {
  Espelha(t, 1);
  const qsizetype p = t.size();
  if (p == 0)
    return true;
  const qsizetype n = p - (p - 1) / 4 - 1;
  QByteArray out;
  out.reserve(n);
  for (qsizetype j = 0; j < n; ++j) {
    const qsizetype grupo = j / 3;
    const int k = int(j % 3);
    const int baixo = quint8(t.at(grupo * 4 + k));
    if (baixo < 59)
      return false;
    const int h = quint8(t.at(qMin(grupo * 4 + 3, p - 1))) - 59;
    const int altos = (h >> (4 - 2 * k)) & 3;
    out.append(char((altos << 6) | ((baixo - 59) & 63)));
  }
  t = out;
  return true;
}

QString Preenche(qint64 n, int digitos) {
  return QString::number(n).rightJustified(digitos, QLatin1Char('0'));
}

QString CodigoDeControlo(const QString &controlo) {
  // Six digits mixed from the whole checksum text.
  quint32 h = 2166136261u;
  for (const QChar ch : controlo) {
    h ^= ch.unicode();
    h *= 16777619u;
  }
  h = espalha(h);
  return controlo.right(3) + QLatin1Char('-') + Preenche(qint64(h % 1000000u), 6);
}

namespace {

// Sum of code x ((position mod 13) + 1), positions from 1.
qint64 somaPesada(const QByteArray &t) {
  qint64 s = 0;
  for (qsizetype i = 0; i < t.size(); ++i)
    s += qint64(quint8(t.at(i))) * (((i + 1) % 13) + 1);
  return s;
}

} // namespace

QString CifraEnquadrada(const QByteArray &claro, const QByteArray &chave, QString &controlo) {
  Gerador g;
  SemeiaChave(g, chave);
  int q3 = 1;
  int q5 = 1;
  PassosTroca(chave, q3, q5);

  controlo = Preenche(somaPesada(claro), 9);
  const QByteArray moldura = controlo.toLatin1();
  QByteArray t = moldura + claro + moldura;
  Espelha(t, q3);
  Espelha(t, q5);
  Combina(t, g);
  return Texto(Empacota(t));
}

int DecifraEnquadrada(const QString &cifra, const QByteArray &chave, bool comChave, QByteArray &claro,
                      QString &controlo) {
  claro.clear();
  Gerador g;
  SemeiaChave(g, chave);
  int q3 = 1;
  int q5 = 1;
  PassosTroca(chave, q3, q5);

  QByteArray t = Codigos(cifra);
  Desempacota(t); // a stop here ends in one of the errors below
  Combina(t, g);
  Espelha(t, q5);
  Espelha(t, q3);

  if (t.isEmpty()) {
    controlo.clear();
    return 0;
  }
  auto falha = [&](int numero) {
    claro.clear();
    controlo = QStringLiteral("000000000");
    return numero;
  };
  if (t.size() <= 18)
    return falha(4);
  const QByteArray inicio = t.left(9);
  const QByteArray fim = t.right(9);
  QByteArray meio = t.mid(9, t.size() - 18);
  const qint64 s = somaPesada(meio);
  if (comChave) {
    if (!meio.startsWith(chave))
      return falha(3);
    meio.remove(0, chave.size());
  }
  bool numerico = false;
  const qint64 valorFim = fim.toLongLong(&numerico);
  if (inicio != fim || !numerico || valorFim != s)
    return falha(2);
  claro = meio;
  controlo = QString::fromLatin1(fim);
  return 0;
}

} // namespace CriptarComum

using namespace CriptarComum;

namespace {

// Sum of position x code, positions from 1, a 32-bit integer: a text of more
// than 4,103 characters may overflow, which goes to the caller.
qint64 somaPosicoes(const QByteArray &t) {
  qint32 s = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const qint64 produto = qint64(i + 1) * quint8(t.at(i));
    if (produto > std::numeric_limits<qint32>::max() || qAddOverflow(s, qint32(produto), &s))
      throw std::overflow_error("Overflow");
  }
  return s;
}

} // namespace

void Cls2001Criptar::defineErro(qint16 numero) {
  m_erro = numero;
  switch (numero) {
  case 1:
    m_mensagem = QStringLiteral("Texto a encriptar vazio");
    break;
  case 2:
    m_mensagem = QStringLiteral("[Inválido]");
    break;
  case 3:
    m_mensagem = QStringLiteral("Vazio");
    break;
  case 4:
    m_mensagem = QStringLiteral("Texto de encriptação curto");
    break;
  case 5:
    m_mensagem = QStringLiteral("Encriptação inválida");
    break;
  default:
    m_mensagem.clear();
  }
}

qint64 Cls2001Criptar::CodigoInterno() const {
  return m_controlo.isEmpty() ? 0 : m_controlo.toLongLong();
}

QString Cls2001Criptar::CodigoSeguranca() const {
  return CodigoDeControlo(m_controlo);
}

void Cls2001Criptar::DoEncrypta(const QString &texto, const QString &chave) {
  m_chave = AparaEspacos(chave).toLower();
  m_texto = AparaEspacos(texto);
  if (m_texto.isEmpty()) {
    defineErro(1);
    return;
  }
  Gerador g;
  SemeiaChave(g, Codigos(m_chave));

  QByteArray t = Codigos(m_texto);
  const qint64 s = somaPosicoes(t);
  m_controlo = Preenche(s, 6);
  const QString decimal = QString::number(s);
  const QString campo = decimal.size() > 6 ? decimal.left(6) : decimal.rightJustified(6, QLatin1Char(' '));
  t += campo.toLatin1();

  Espelha(t, 2);
  Combina(t, g);
  m_texto = Texto(Empacota(t));
  defineErro(0);
}

void Cls2001Criptar::DoDescrypta(const QString &texto, const QString &chave) {
  m_chave = AparaEspacos(chave).toLower();
  m_texto = texto;
  if (m_texto.isEmpty()) {
    defineErro(1);
    return;
  }
  Gerador g;
  SemeiaChave(g, Codigos(m_chave));

  QByteArray t = Codigos(m_texto);
  if (!Desempacota(t))
    defineErro(5); // always replaced by the verification below
  Combina(t, g);
  Espelha(t, 2);

  if (t.isEmpty()) {
    m_texto.clear();
    m_controlo = QStringLiteral("000000");
    defineErro(0);
    return;
  }
  if (t.size() <= 6) {
    m_texto = Texto(t);
    m_controlo = QStringLiteral("000000");
    defineErro(4);
    return;
  }
  const QByteArray campo = t.right(6);
  const QByteArray claro = t.left(t.size() - 6);
  const qint64 s = somaPosicoes(claro);

  QByteArray semEspacos = campo;
  while (semEspacos.startsWith(' '))
    semEspacos.remove(0, 1);
  bool numerico = false;
  const qint64 valorCampo = semEspacos.toLongLong(&numerico);

  if (numerico && valorCampo == s) {
    m_controlo = Preenche(s, 6);
  } else if (QByteArray::number(s).left(campo.size()) == campo) {
    // A checksum of more than six digits travels as its first six.
    m_controlo = Preenche(valorCampo, 6);
  } else {
    m_texto = Texto(t);
    m_controlo = QStringLiteral("000000");
    defineErro(2);
    return;
  }
  m_texto = Texto(claro);
  defineErro(0);
}
