#include "InsercaoLotesBinaria.h"

#include <QDate>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace binario {

bool aceita(quint32 tipo) {
  switch (tipo) {
  case Bool:
  case Int8:
  case Int2:
  case Int4:
  case Text:
  case Float8:
  case Bpchar:
  case Varchar:
  case Date:
  case Timestamp:
  case Numeric:
    return true;
  default:
    return false;
  }
}

namespace {
// Whole numbers in network order, appended at once.
void poe(std::string &out, quint64 v, int bytes) {
  char b[8];
  for (int k = 0; k < bytes; ++k)
    b[k] = char((v >> (8 * (bytes - 1 - k))) & 0xff);
  out.append(b, size_t(bytes));
}

// A NUMERIC of its base 10 000 digits (the most significant first, `peso`
// that digit's weight) and its scale, the zeros at both ends left out as the
// server leaves them out; zero has no digits and no sign.
void numericoDeGrupos(std::string &out, bool negativo, const int *grupos, int n, int peso, int escala) {
  int primeiro = 0;
  while (primeiro < n && grupos[primeiro] == 0) {
    ++primeiro;
    --peso;
  }
  while (n > primeiro && grupos[n - 1] == 0)
    --n;
  const int quantos = n - primeiro;
  if (quantos == 0) {
    peso = 0;
    negativo = false;
  }
  char b[8 + 2 * 40];
  auto doisBytes = [&b](int at, int v) {
    b[at] = char((v >> 8) & 0xff);
    b[at + 1] = char(v & 0xff);
  };
  doisBytes(0, quantos);
  doisBytes(2, peso);
  doisBytes(4, negativo ? 0x4000 : 0);
  doisBytes(6, escala);
  for (int g = 0; g < quantos; ++g)
    doisBytes(8 + 2 * g, grupos[primeiro + g]);
  out.append(b, size_t(8 + 2 * quantos));
}
} // namespace

void poe16(std::string &out, int v) {
  poe(out, quint64(quint16(v)), 2);
}
void poe32(std::string &out, qint32 v) {
  poe(out, quint64(quint32(v)), 4);
}

// The header of the data (signature, flags, no extension) and their end.
void cabecalho(std::string &out) {
  out.append("PGCOPY\n\377\r\n\0", 11);
  poe32(out, 0);
  poe32(out, 0);
}

namespace {

// A whole number's text as the server's integer input reads ours: an
// optional sign and digits, within the column's bytes.
bool inteiro(std::string &out, std::string_view t, int bytes) {
  size_t i = 0;
  const bool negativo = !t.empty() && t[0] == '-';
  if (negativo)
    ++i;
  if (i == t.size())
    return false;
  quint64 n = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c < '0' || c > '9' || n > (std::numeric_limits<quint64>::max() - 9) / 10)
      return false;
    n = n * 10 + quint64(c - '0');
  }
  const quint64 limite = quint64(1) << (8 * bytes - 1); // the magnitude of the smallest
  if (negativo ? n > limite : n >= limite)
    return false;
  poe(out, negativo ? quint64(0) - n : n, bytes);
  return true;
}

// A decimal text (sign, digits with a point, an exponent) as the NUMERIC the
// server's input makes of it: the same digits in base 10 000, and the scale
// the text shows (its decimals, less the exponent), which the column then
// rounds to its own as it rounds a text.
bool numerico(std::string &out, std::string_view t) {
  constexpr int kDigitosMax = 120;
  unsigned char d[4 + kDigitosMax + 4]; // four zeros of padding at both ends
  std::memset(d, 0, 4);
  size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+'))
    negativo = t[i++] == '-';
  int k = 4, peso = -1, escala = 0;
  bool ponto = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      if (k == 4 + kDigitosMax)
        return false;
      d[k++] = static_cast<unsigned char>(c - '0');
      (ponto ? escala : peso)++;
    } else if (c == '.' && !ponto) {
      ponto = true;
    } else {
      break;
    }
  }
  const int digitos = k - 4;
  if (digitos == 0)
    return false;
  std::memset(d + k, 0, 4);
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    const bool menos = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
      ++i;
    if (i == t.size())
      return false;
    int e = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9' || e > 1000)
        return false;
      e = e * 10 + (t[i] - '0');
    }
    if (e > 1000) // the server's own bound on an exponent
      return false;
    peso += menos ? -e : e;
    escala -= menos ? -e : e;
    escala = std::max(escala, 0);
  }
  if (i != t.size())
    return false;
  // Aligned on base 10 000 digits, as the server aligns them.
  const int pesoN = peso >= 0 ? (peso + 1 + 3) / 4 - 1 : -((-peso - 1) / 4 + 1);
  const int desvio = (pesoN + 1) * 4 - (peso + 1);
  const int n = (digitos + desvio + 3) / 4;
  int grupos[kDigitosMax / 4 + 3];
  for (int g = 0, p = 4 - desvio; g < n; ++g, p += 4)
    grupos[g] = d[p] * 1000 + d[p + 1] * 100 + d[p + 2] * 10 + d[p + 3];
  numericoDeGrupos(out, negativo, grupos, n, pesoN, escala);
  return true;
}

// A number's text as the server's DOUBLE PRECISION input reads it: the
// nearest double, finite; anything else is left to the server.
bool real(std::string &out, std::string_view t) {
  double v = 0;
  const std::from_chars_result r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
    return false;
  quint64 bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  poe(out, bits, 8);
  return true;
}

// A run of digits read as a number; false when one is not a digit.
bool digitos(std::string_view t, size_t de, size_t n, int &v) {
  v = 0;
  for (size_t i = de; i < de + n; ++i) {
    if (t[i] < '0' || t[i] > '9')
      return false;
    v = v * 10 + (t[i] - '0');
  }
  return true;
}

// A day, or a day and a time, in ISO text ("2024-01-31", "2024-01-31
// 08:30:00", a T for the blank, up to six decimals of a second) as the
// microseconds from the epoch a TIMESTAMP keeps; any other text is left to
// the server's reading.
bool momento(std::string_view t, qint64 &micro) {
  int a = 0, m = 0, d = 0;
  if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !digitos(t, 0, 4, a) || !digitos(t, 5, 2, m) ||
      !digitos(t, 8, 2, d))
    return false;
  const QDate dia(a, m, d);
  if (a < 1 || !dia.isValid())
    return false;
  qint64 us = 0;
  if (t.size() > 10) {
    int h = 0, mi = 0, se = 0;
    if (t.size() < 19 || (t[10] != ' ' && t[10] != 'T') || t[13] != ':' || t[16] != ':' || !digitos(t, 11, 2, h) ||
        !digitos(t, 14, 2, mi) || !digitos(t, 17, 2, se) || h > 23 || mi > 59 || se > 59)
      return false;
    int fr = 0;
    size_t casas = 0;
    if (t.size() > 19) {
      casas = t.size() - 20;
      if (t[19] != '.' || casas < 1 || casas > 6 || !digitos(t, 20, casas, fr))
        return false;
      for (size_t c = casas; c < 6; ++c)
        fr *= 10;
    }
    us = ((qint64(h) * 60 + mi) * 60 + se) * 1000000 + fr;
  }
  micro = (dia.toJulianDay() - kDiaEpoca) * 86400LL * 1000000 + us;
  return true;
}

} // namespace

// A value's text, as it goes as text, in the column's binary form.
bool deTextoPara(std::string &out, std::string_view t, quint32 tipo) {
  switch (tipo) {
  case Int2:
    return inteiro(out, t, 2);
  case Int4:
    return inteiro(out, t, 4);
  case Int8:
    return inteiro(out, t, 8);
  case Numeric:
    return numerico(out, t);
  case Float8:
    return real(out, t);
  case Bool:
    if (t != "t" && t != "f" && t != "1" && t != "0")
      return false;
    out += char(t == "t" || t == "1" ? 1 : 0);
    return true;
  case Timestamp: {
    qint64 us = 0;
    if (!momento(t, us))
      return false;
    poe(out, quint64(us), 8);
    return true;
  }
  case Text:
  case Varchar:
  case Bpchar:
    out.append(t.data(), t.size());
    return true;
  default:
    return false;
  }
}

bool numericoDe(std::string &out, bool negativo, quint64 mantissa, int escala) {
  if (escala < 0 || escala > 16)
    return false;
  // Whole base 10 000 digits of decimals: the mantissa scaled up to them.
  const int casas = (escala + 3) / 4 * 4;
  unsigned __int128 m = mantissa;
  for (int k = escala; k < casas; ++k)
    m *= 10;
  int grupos[12]; // least significant first
  int n = 0;
  do {
    grupos[n++] = int(m % 10000);
    m /= 10000;
  } while (m != 0 || n < casas / 4);
  std::reverse(grupos, grupos + n);
  numericoDeGrupos(out, negativo, grupos, n, n - 1 - casas / 4, escala);
  return true;
}

bool inteiroDe(std::string &out, qint64 v, quint32 tipo) {
  switch (tipo) {
  case Int2:
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
      return false;
    poe(out, quint64(quint16(qint16(v))), 2);
    return true;
  case Int4:
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
      return false;
    poe(out, quint64(quint32(qint32(v))), 4);
    return true;
  case Int8:
    poe(out, quint64(v), 8);
    return true;
  case Numeric:
    return numericoDe(out, v < 0, v < 0 ? 0 - quint64(v) : quint64(v), 0);
  default:
    return false;
  }
}

} // namespace binario
