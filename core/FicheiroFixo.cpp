#include "FicheiroFixo.h"

#include "ContaBancaria.h"
#include "Identificadores.h"
#include "platform/sys/AtomicFile.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using RegistoFixo::Campo;
using RegistoFixo::Molde;
using RegistoFixo::NumerosVerificados;
using RegistoFixo::Registo;
using RegistoFixo::Tipo;
using RegistoFixo::Valor;
using RegistoFixo::Verifica;

namespace {

bool vazio(const QVariant &v) {
  const int tipo = v.metaType().id();
  if (tipo == QMetaType::QString) {
    // Blank when nothing but white space is left by trimming it, read in place (a null text is empty).
    for (const QChar ch : *static_cast<const QString *>(v.constData()))
      if (!ch.isSpace())
        return false;
    return true;
  }
  if (!v.isValid() || v.isNull())
    return true;
  if (tipo == QMetaType::QDate)
    return !v.toDate().isValid();
  return false;
}

bool soAlgarismos(QStringView s) {
  if (s.isEmpty())
    return false;
  for (const QChar ch : s)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
      return false;
  return true;
}

// An amount from the value: a Money, a whole number or a decimal text.
std::optional<Money> quantia(const QVariant &v) {
  if (v.metaType() == QMetaType::fromType<Money>())
    return v.value<Money>();
  return Money::fromVariantChecked(v);
}

// The message of a number that fails its check digits, or nothing; the number is read in place, and a text is made
// only for a message.
QString mensagemIdentificador(Verifica v, QStringView valor) {
  using Identificadores::Defeito;
  switch (v) {
  case Verifica::Nada:
    return QString();
  case Verifica::Nif:
    if (const Defeito d = Identificadores::VerificaNif(valor); d != Defeito::Valido)
      return Identificadores::Mensagem(d, QStringLiteral("NIF"), valor.toString());
    return QString();
  case Verifica::Niss:
    if (const Defeito d = Identificadores::VerificaNiss(valor); d != Defeito::Valido)
      return Identificadores::Mensagem(d, QStringLiteral("NISS"), valor.toString());
    return QString();
  case Verifica::Nib:
    return ContaBancaria::NibValido(valor) ? QString()
                                           : QStringLiteral("O NIB %1 não é válido (dígitos de controlo).").arg(valor);
  case Verifica::Iban:
    return ContaBancaria::IbanValido(valor.toString())
               ? QString()
               : QStringLiteral("O IBAN %1 não é válido (dígitos de controlo).").arg(valor);
  }
  return QString();
}

// The date in the format written at p, its length; the layouts' digit formats (`digitos`, as the declaration
// worked them out) of a four-digit year directly, any other through QDate (then in `outro`, and -1).
int dataEscrita(const QDate &d, Molde::FormatoData digitos, const QString &formato, char16_t *p, QString &outro) {
  const bool diaMes = digitos == Molde::FormatoData::AnoMesDia;
  int ano = 0, mes = 0, dia = 0;
  d.getDate(&ano, &mes, &dia);
  if (digitos == Molde::FormatoData::Outro || ano < 1000 || ano > 9999) {
    outro = d.toString(formato);
    return -1;
  }
  const int numeros[] = {ano / 100, ano % 100, mes, dia};
  const int pares = diaMes ? 4 : 3;
  for (int i = 0; i < pares; ++i) {
    p[2 * i] = char16_t(u'0' + numeros[i] / 10);
    p[2 * i + 1] = char16_t(u'0' + numeros[i] % 10);
  }
  return 2 * pares;
}

// What a text field makes of each character of the first 256 (tabs and line breaks as blanks, then without
// diacritics and in upper case as the field asks), or 0 where that is not one character: a text of those
// characters alone is written a character at a time, as its whole transformation would give it.
const char16_t *tabelaTexto(bool semAcento, bool maiusculas) {
  using Tabela = std::array<char16_t, 256>;
  static const std::array<Tabela, 4> tabelas = [] {
    std::array<Tabela, 4> t{};
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 256; ++c) {
        QString s(1, QChar(char16_t(c)));
        if (c == '\r' || c == '\n' || c == '\t')
          s = QStringLiteral(" ");
        if (k & 1)
          s = RegistoFixo::semAcentos(s);
        if (k & 2)
          s = s.toUpper();
        t[size_t(k)][size_t(c)] = s.size() == 1 ? s.at(0).unicode() : char16_t(0);
      }
    return t;
  }();
  return tabelas[size_t((semAcento ? 1 : 0) + (maiusculas ? 2 : 0))].data();
}

// Four characters a store, then one at a time.
void enche(QChar *p, qsizetype de, qsizetype ate, QChar ch) {
  const quint64 quatro = 0x0001000100010001ull * ch.unicode();
  qsizetype i = de;
  for (; i + 4 <= ate; i += 4)
    std::memcpy(static_cast<void *>(p + i), &quatro, sizeof quatro);
  for (; i < ate; ++i)
    p[i] = ch;
}

void copia(QChar *p, QStringView s) {
  std::copy(s.begin(), s.end(), p);
}

// An empty value: refused where the field must have one, otherwise written as the field's empty text.
bool escreveVazio(const Campo &c, QChar *p, QString &motivo) {
  if (c.obrigatorio) {
    motivo = QStringLiteral("está vazio");
    return false;
  }
  if (c.vazio.size() == c.largura)
    copia(p, c.vazio);
  else
    enche(p, 0, c.largura, c.vazio.isEmpty() ? QLatin1Char(' ') : c.vazio.at(0));
  return true;
}

// A digits field from the text of its number, as given or as made from a number; `algarismos` when it is already
// known to be digits alone, `verificado` when its check digits are known to be sound.
bool escreveAlgarismos(const Campo &c, QStringView s, QChar *p, QString &motivo, bool algarismos = false,
                       bool verificado = false) {
  const int w = c.largura;
  if (!algarismos && s.startsWith(QLatin1Char('-'))) {
    motivo = QStringLiteral("não pode ser negativo (%1)").arg(s);
    return false;
  }
  if (!algarismos && !soAlgarismos(s)) {
    motivo = QStringLiteral("só pode ter algarismos (%1)").arg(s);
    return false;
  }
  if (c.verifica != Verifica::Nada && !verificado)
    if (const QString m = mensagemIdentificador(c.verifica, s); !m.isEmpty()) {
      motivo = m;
      return false;
    }
  if (s.size() > w) {
    motivo = QStringLiteral("%1 não cabe em %2 posições").arg(s).arg(w);
    return false;
  }
  if (c.larguraExacta && s.size() != w) {
    motivo = QStringLiteral("%1 tem de ter %2 algarismos").arg(s).arg(w);
    return false;
  }
  enche(p, 0, w - s.size(), c.brancosEsquerda ? QLatin1Char(' ') : QLatin1Char('0'));
  copia(p + (w - s.size()), s);
  return true;
}

// A text is taken as it is given, trimmed in place; a text is made only when blanks inside a checked number are
// taken out. A text of digits alone (as the records mostly give them) has nothing to trim or take out, and its
// check digits are looked for among the numbers the writer found sound last.
bool digitosDeTexto(const Campo &c, const QString &texto, QChar *p, QString &motivo, NumerosVerificados *verificados) {
  if (soAlgarismos(texto)) {
    if (!verificados || c.verifica == Verifica::Nada)
      return escreveAlgarismos(c, texto, p, motivo, true);
    const bool conhecido = verificados->conhece(c.verifica, texto);
    if (!escreveAlgarismos(c, texto, p, motivo, true, conhecido))
      return false;
    if (!conhecido)
      verificados->junta(c.verifica, texto);
    return true;
  }
  QStringView s = QStringView(texto).trimmed();
  QString semEspacos;
  if (c.verifica != Verifica::Nada && std::any_of(s.begin(), s.end(), [](QChar ch) { return ch.isSpace(); })) {
    semEspacos = Identificadores::SemEspacos(s.toString());
    s = semEspacos;
  }
  return escreveAlgarismos(c, s, p, motivo);
}

// A number's digits are made here.
bool digitosDeNumero(const Campo &c, qlonglong n, QChar *p, QString &motivo) {
  char16_t algarismos[24];
  int i = int(std::size(algarismos));
  for (qulonglong t = n < 0 ? 0 - qulonglong(n) : qulonglong(n);; t /= 10) {
    algarismos[--i] = char16_t(u'0' + t % 10);
    if (t < 10)
      break;
  }
  if (n < 0)
    algarismos[--i] = u'-';
  return escreveAlgarismos(c, QStringView(algarismos + i, algarismos + std::size(algarismos)), p, motivo, n >= 0);
}

// An amount in whole units: refused when a fraction is left as the field writes it.
bool digitosDeQuantia(const Campo &c, Money valor, QChar *p, QString &motivo) {
  const Money m = RegistoFixo::comoEscrito(c, valor);
  if (m.raw() % Money::Unit != 0) {
    motivo = QStringLiteral("não é um número inteiro (%1)").arg(m.toString(2));
    return false;
  }
  return digitosDeNumero(c, m.raw() / Money::Unit, p, motivo);
}

// The pairs of digits "00" to "99".
constexpr std::array<char16_t, 200> pares = [] {
  std::array<char16_t, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[size_t(2 * i)] = char16_t(u'0' + i / 10);
    t[size_t(2 * i + 1)] = char16_t(u'0' + i % 10);
  }
  return t;
}();

// A cents field; the amount as written in `escrito`.
bool escreveCentimos(const Campo &c, Money m, QChar *p, QString &motivo, Money &escrito) {
  const int w = c.largura;
  // An amount in whole cents is written as it is, whether the field rounds or cuts.
  escrito = m.raw() % (Money::Unit / 100) == 0 ? m : RegistoFixo::comoEscrito(c, m);
  const qint64 cents = escrito.raw() / 100;
  if (c.tipo == Tipo::Centimos && cents < 0) {
    motivo = QStringLiteral("não pode ser negativo (%1)").arg(escrito.toString(2));
    return false;
  }
  // The digits written straight into the field, zero-filled on the left, with the sign in its place.
  const quint64 absoluto = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
  const int room = c.tipo == Tipo::Centimos ? w : w - 1;
  // More digits than room: at least 10^room (a quint64 has at most 20 digits).
  static constexpr auto potencias = [] {
    std::array<quint64, 20> t{};
    quint64 v = 1;
    for (quint64 &x : t) {
      x = v;
      v *= 10;
    }
    return t;
  }();
  if (room <= 0 || (room < int(potencias.size()) && absoluto >= potencias[size_t(room)])) {
    motivo = QStringLiteral("%1 não cabe em %2 posições").arg(escrito.toString(2)).arg(w);
    return false;
  }
  const bool sinalPrimeiro = c.tipo == Tipo::CentimosSinal && !c.sinalNoFim;
  // The digits from the right, two at a time, then the zeros on their left.
  const int inicio = sinalPrimeiro ? 1 : 0;
  int i = inicio + room;
  quint64 t = absoluto;
  for (; t >= 100; t /= 100) {
    const size_t par = size_t(t % 100) * 2;
    p[--i] = QChar(pares[par + 1]);
    p[--i] = QChar(pares[par]);
  }
  if (t >= 10) {
    p[--i] = QChar(pares[size_t(t) * 2 + 1]);
    p[--i] = QChar(pares[size_t(t) * 2]);
  } else {
    p[--i] = QChar(char16_t(u'0' + t));
  }
  enche(p, inicio, i, QLatin1Char('0'));
  if (c.tipo == Tipo::CentimosSinal)
    p[sinalPrimeiro ? 0 : w - 1] = cents < 0 ? c.sinalNegativo : c.sinalPositivo;
  return true;
}

// A text of the first 256 characters, none of them changed into more or fewer, written through the field's table
// (for a field that checks no number); false, with nothing decided, for any other. `talvez` is set when a
// character past plain ASCII was written.
bool textoSimples(const Campo &c, const QString &fonte, QChar *p, bool &talvez) {
  const int w = c.largura;
  const char16_t *tabela = tabelaTexto(c.semAcentos, c.maiusculas);
  if (fonte.size() > w && !c.cortaTexto)
    return false;
  // Written as it is checked (a text that takes the other path is written over whole); the characters cut off
  // are checked too.
  const char16_t *u = reinterpret_cast<const char16_t *>(fonte.constData());
  const qsizetype n = std::min<qsizetype>(fonte.size(), w);
  char16_t todos = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t t = u[i] < 256 ? tabela[u[i]] : char16_t(0);
    if (t == 0)
      return false;
    todos |= t;
    p[i] = QChar(t);
  }
  for (qsizetype i = n; i < fonte.size(); ++i)
    if (u[i] >= 256 || tabela[u[i]] == 0)
      return false;
  enche(p, n, w, QLatin1Char(' '));
  if (todos >= 0x80)
    talvez = true;
  return true;
}

// A text field as the whole text's transformation gives it.
bool escreveTexto(const Campo &c, QString s, QChar *p, QString &motivo) {
  const int w = c.largura;
  s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  s.replace(QLatin1Char('\t'), QLatin1Char(' '));
  if (c.verifica != Verifica::Nada) {
    s = ContaBancaria::Normaliza(s);
    if (const QString m = mensagemIdentificador(c.verifica, s); !m.isEmpty()) {
      motivo = m;
      return false;
    }
  }
  if (c.semAcentos)
    s = RegistoFixo::semAcentos(s);
  if (c.maiusculas)
    s = s.toUpper();
  if (s.size() > w) {
    if (!c.cortaTexto) {
      motivo = QStringLiteral("\"%1\" não cabe em %2 posições").arg(s).arg(w);
      return false;
    }
    s.truncate(w);
  }
  copia(p, s);
  enche(p, s.size(), w, QLatin1Char(' '));
  return true;
}

// A valid date in the field's format; `talvez` is set when the format is not one of digits alone.
bool escreveData(const Campo &c, Molde::FormatoData formato, const QDate &d, QChar *p, QString &motivo, bool &talvez) {
  char16_t algarismos[8];
  QString outro;
  const int n = dataEscrita(d, formato, c.formatoData, algarismos, outro);
  const QStringView s = n < 0 ? QStringView(outro) : QStringView(algarismos, n);
  if (s.size() != c.largura) {
    motivo = QStringLiteral("a data %1 não cabe em %2 posições").arg(s).arg(c.largura);
    return false;
  }
  copia(p, s);
  if (n < 0)
    talvez = true;
  return true;
}

// The field's text written at p, exactly its width, or the reason it cannot be written, from a value of any type.
// A cents field gives the amount as written in `escrito`. Texts are made only for the messages and for the values
// no plain path takes.
bool campoVariante(const Campo &c, const Molde::Escrita &e, const QVariant &v, QChar *p, QString &motivo,
                   Money &escrito) {
  escrito = Money();
  if (c.tipo == Tipo::Constante) {
    copia(p, c.textoConstante);
    return true;
  }
  if (vazio(v))
    return escreveVazio(c, p, motivo);

  bool talvez = false;
  switch (c.tipo) {
  case Tipo::Constante:
    break;
  case Tipo::Digitos: {
    if (v.metaType().id() == QMetaType::QString)
      return digitosDeTexto(c, *static_cast<const QString *>(v.constData()), p, motivo, nullptr);
    if (v.metaType() == QMetaType::fromType<Money>())
      return digitosDeQuantia(c, v.value<Money>(), p, motivo);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok) {
      motivo = QStringLiteral("não é um número (%1)").arg(v.toString());
      return false;
    }
    return digitosDeNumero(c, n, p, motivo);
  }
  case Tipo::Centimos:
  case Tipo::CentimosSinal: {
    const std::optional<Money> m = quantia(v);
    if (!m) {
      motivo = QStringLiteral("não é uma quantia (%1)").arg(v.toString());
      return false;
    }
    return escreveCentimos(c, *m, p, motivo, escrito);
  }
  case Tipo::Texto:
    if (v.metaType().id() == QMetaType::QString && c.verifica == Verifica::Nada &&
        textoSimples(c, *static_cast<const QString *>(v.constData()), p, talvez))
      return true;
    return escreveTexto(c, v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString(2) : v.toString(),
                        p, motivo);
  case Tipo::Data: {
    QDate d = v.toDate();
    if (v.metaType().id() == QMetaType::QString)
      d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (!d.isValid()) {
      motivo = QStringLiteral("não é uma data válida (%1)").arg(v.toString());
      return false;
    }
    return escreveData(c, e.data, d, p, motivo, talvez);
  }
  }
  motivo = QStringLiteral("tem um tipo desconhecido");
  return false;
}

Q_NEVER_INLINE bool varianteVazia(const Valor &v) {
  return vazio(v.variante());
}

// Whether a typed value is empty, as its variant would be.
inline bool vazio(const Valor &v) {
  switch (v.tipo()) {
  case Valor::Tipo::Nulo:
    return true;
  case Valor::Tipo::Inteiro:
  case Valor::Tipo::Quantia:
    return false;
  case Valor::Tipo::Texto:
    for (const QChar ch : v.texto())
      if (!ch.isSpace())
        return false;
    return true;
  case Valor::Tipo::Data:
    return !v.data().isValid();
  case Valor::Tipo::Variante:
    return varianteVazia(v);
  }
  return false;
}

// The field written from a typed value: the types the records are filled with take their own paths, any other
// value is written as its variant is. `talvez` is set when a character past plain ASCII may have been written.
bool campoTexto(const Campo &c, const Molde::Escrita &e, const Valor &v, QChar *p, QString &motivo, Money &escrito,
                bool &talvez, NumerosVerificados *verificados) {
  using T = Valor::Tipo;
  const T t = v.tipo();
  escrito = Money();
  if (c.tipo != Tipo::Constante && t != T::Variante) {
    if (vazio(v)) {
      if (!c.obrigatorio && !QtPrivate::isAscii(QStringView(c.vazio)))
        talvez = true;
      return escreveVazio(c, p, motivo);
    }
    switch (c.tipo) {
    case Tipo::Constante:
      break;
    case Tipo::Digitos:
      if (t == T::Texto)
        return digitosDeTexto(c, v.texto(), p, motivo, verificados);
      if (t == T::Inteiro)
        return digitosDeNumero(c, v.inteiro(), p, motivo);
      if (t == T::Quantia)
        return digitosDeQuantia(c, v.quantia(), p, motivo);
      break;
    case Tipo::Centimos:
    case Tipo::CentimosSinal:
      if (t == T::Quantia) {
        if (c.tipo == Tipo::CentimosSinal && (c.sinalPositivo.unicode() >= 0x80 || c.sinalNegativo.unicode() >= 0x80))
          talvez = true;
        return escreveCentimos(c, v.quantia(), p, motivo, escrito);
      }
      break;
    case Tipo::Texto:
      if (t == T::Texto) {
        if (c.verifica == Verifica::Nada && textoSimples(c, v.texto(), p, talvez))
          return true;
        talvez = true;
        return escreveTexto(c, v.texto(), p, motivo);
      }
      break;
    case Tipo::Data:
      if (t == T::Data)
        return escreveData(c, e.data, v.data(), p, motivo, talvez);
      break;
    }
  }
  talvez = true;
  return campoVariante(c, e, v.variante(), p, motivo, escrito);
}

// The amount a truncated whole-amount field adds to its sum: its units as written.
Money unidadesEscritas(const Campo &c, const Valor &v) {
  if (vazio(v))
    return Money();
  if (v.tipo() == Valor::Tipo::Quantia)
    return RegistoFixo::comoEscrito(c, v.quantia());
  return RegistoFixo::comoEscrito(c, quantia(v.variante()).value_or(Money()));
}

// The record's line, or false with the message; `escritos` (one a summed field, when given) takes each cents
// field's amount as written. A record of a declaration whose fields all lie in their places starts from its line
// of blanks and constants; any other is put together field by field, in order, as its texts give it (a field
// outside the record or a constant of another width, which the declaration's check refuses, included).
// `talvez` is set when a character past plain ASCII may have been written.
// `aqui`, where given, takes the line of a record whose declaration's fields all lie in their places (the record's
// length in characters); `linha` any other's.
bool montaLinha(const Registo &r, QChar *aqui, QString &linha, QString &erro, Money *escritos, bool &talvez,
                NumerosVerificados *verificados) {
  const RegistoFixo::Definicao &def = r.definicao();
  const RegistoFixo::Molde &molde = def.molde();
  const auto titular = [&r] { return r.titular().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.titular()); };
  if (!r.desconhecidos().isEmpty()) {
    const QString quem = titular();
    erro =
        QStringLiteral("Registo %1%2: o registo não tem o campo %3.").arg(def.nome(), quem, r.desconhecidos().first());
    return false;
  }
  const QList<Campo> &campos = def.campos();
  QString motivo;
  Money escrito;
  const auto recusa = [&](const Campo &c) {
    erro = QStringLiteral("Registo %1%2, campo %3: %4").arg(def.nome(), titular(), c.nome, motivo);
    return false;
  };

  QString out;
  if (molde.emLinha) {
    if (!aqui)
      out = QString(molde.linha.size(), Qt::Uninitialized);
    QChar *base = aqui ? aqui : out.data();
    std::copy(molde.linha.cbegin(), molde.linha.cend(), base);
    if (!molde.linhaAscii)
      talvez = true;
    for (const int i : molde.variaveis) {
      const Campo &c = campos.at(i);
      const Molde::Escrita &e = molde.escritas.at(i);
      if (!campoTexto(c, e, r.tipado(i), base + c.inicio - 1, motivo, escrito, talvez, verificados))
        return recusa(c);
      if (escritos && e.soma >= 0)
        escritos[e.soma] = escrito;
    }
  } else {
    talvez = true;
    out = QString(def.comprimento(), Qt::Uninitialized);
    std::fill_n(reinterpret_cast<char16_t *>(out.data()), out.size(), u' ');
    QString fora;
    for (int i = 0; i < campos.size(); ++i) {
      const Campo &c = campos.at(i);
      const Molde::Escrita &e = molde.escritas.at(i);
      QChar *p = nullptr;
      if (molde.noLugar) {
        p = out.data() + c.inicio - 1;
      } else {
        fora = c.tipo == Tipo::Constante ? c.textoConstante : QString(std::max(c.largura, 0), QLatin1Char(' '));
        p = fora.data();
      }
      if (!campoTexto(c, e, r.tipado(i), p, motivo, escrito, talvez, verificados))
        return recusa(c);
      if (!molde.noLugar)
        out.replace(c.inicio - 1, c.largura, fora);
      if (escritos && e.soma >= 0)
        escritos[e.soma] = escrito;
    }
  }
  const qsizetype tamanho = molde.emLinha ? molde.linha.size() : out.size();
  if (tamanho != def.comprimento()) {
    erro = QStringLiteral("Registo %1%2: a linha tem %3 posições em vez de %4.")
               .arg(def.nome(), titular())
               .arg(tamanho)
               .arg(def.comprimento());
    return false;
  }
  if (!molde.emLinha || !aqui)
    linha = std::move(out);
  return true;
}

// A plain line's characters are its bytes (none above 0xFF): the low byte of each, sixteen at a time where the
// processor packs them.
char *estreita(char *p, QStringView s) {
  const char16_t *u = reinterpret_cast<const char16_t *>(s.data());
  const qsizetype n = s.size();
  qsizetype i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + i), _mm_packus_epi16(a, b));
  }
#endif
  for (; i < n; ++i)
    p[i] = char(u[i]);
  return p + n;
}

// Whether every character is the byte of its own number in the code pages the files use: plain ASCII and
// U+00A0..U+00FF (Windows-1252 gives other characters to 0x80..0x9F).
bool bytesProprios(QStringView s) {
  for (const QChar ch : s) {
    const char16_t u = ch.unicode();
    if (u > 0xFF || (u >= 0x80 && u < 0xA0))
      return false;
  }
  return true;
}

} // namespace

bool NumerosVerificados::conhece(Verifica v, QStringView numero) {
  const qsizetype n = numero.size();
  const char16_t *u = numero.utf16();
  for (size_t k = 0; k < numeros_.size(); ++k) {
    const Numero &e = numeros_[k];
    if (e.tipo != v || e.tamanho != n)
      continue;
    // From the last digit, where numbers differ most.
    qsizetype i = n;
    while (i > 0 && e.algarismos[size_t(i - 1)] == u[i - 1])
      --i;
    if (i > 0)
      continue;
    std::rotate(numeros_.begin(), numeros_.begin() + qsizetype(k), numeros_.begin() + qsizetype(k) + 1);
    return true;
  }
  return false;
}

void NumerosVerificados::junta(Verifica v, QStringView numero) {
  if (numero.size() > qsizetype(Numero().algarismos.size()))
    return;
  std::copy_backward(numeros_.begin(), numeros_.end() - 1, numeros_.end());
  Numero &e = numeros_.front();
  e.tipo = v;
  e.tamanho = numero.size();
  std::copy(numero.utf16(), numero.utf16() + numero.size(), e.algarismos.begin());
}

FicheiroFixo::FicheiroFixo(CodePageText::CodePage cp, CodePageText::LineEnd eol) : cp_(cp), eol_(eol) {}

bool FicheiroFixo::formata(const Registo &r, QString &linha, QString &erro) {
  bool talvez = false;
  return montaLinha(r, nullptr, linha, erro, nullptr, talvez, nullptr);
}

FicheiroFixo::Somas &FicheiroFixo::somasDe(const QString &registo) {
  if (ultimas_ >= 0 && ultimas_ < somas_.size() && somas_.at(ultimas_).registo == registo)
    return somas_[ultimas_];
  for (ultimas_ = 0; ultimas_ < somas_.size(); ++ultimas_)
    if (somas_.at(ultimas_).registo == registo)
      return somas_[ultimas_];
  somas_.append(Somas{registo, {}, {}, 0});
  return somas_.last();
}

const FicheiroFixo::Somas *FicheiroFixo::somasDe(const QString &registo) const {
  for (const Somas &s : somas_)
    if (s.registo == registo)
      return &s;
  return nullptr;
}

bool FicheiroFixo::guarda(int linha, const Registo &r) {
  const RegistoFixo::Definicao &def = r.definicao();
  const QList<Campo> &campos = def.campos();
  const Molde &molde = def.molde();
  const QList<int> &somados = molde.somados;
  QVarLengthArray<Money, 16> escritos(somados.size());
  // A record whose fields all lie in their places is put together here; any other as a text.
  QVarLengthArray<char16_t, 512> aqui(molde.emLinha ? molde.linha.size() : 0);
  QChar *const emLinha = molde.emLinha ? reinterpret_cast<QChar *>(aqui.data()) : nullptr;
  QString texto, erro;
  bool talvez = false;
  if (!montaLinha(r, emLinha, texto, erro, escritos.data(), talvez, &verificados_)) {
    erros_ << erro;
    return false;
  }
  const QStringView feita = emLinha ? QStringView(emLinha, aqui.size()) : QStringView(texto);
  const bool ascii = !talvez || bytesProprios(feita);
  int substituidos = 0;
  if (!ascii && texto.isNull())
    texto = feita.toString();
  QByteArray codificada = ascii ? QByteArray() : CodePageText::encode(texto, cp_, &substituidos);
  if (recusaAlheios(substituidos, texto.size(), codificada.size())) {
    const QString quem = r.titular().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.titular());
    erros_ << QStringLiteral("Registo %1%2: a linha tem caracteres que o ficheiro não aceita.").arg(def.nome(), quem);
    return false;
  }
  // The sums of its cents fields by field position, kept from the first record of that name.
  Somas &somas = somasDe(def.nome());
  if (somas.valores.isEmpty()) {
    somas.campos = campos;
    somas.valores.resize(campos.size());
  }
  for (qsizetype k = 0; k < somados.size(); ++k) {
    const int i = somados.at(k);
    if (i >= somas.valores.size())
      break;
    const Campo &c = campos.at(i);
    // A whole amount adds its units as written.
    somas.valores[i] += c.tipo == Tipo::Digitos ? unidadesEscritas(c, r.tipado(i)) : escritos[k];
  }
  ++somas.contagem;
  Linha l;
  if (ascii) {
    l.inicio = ascii_.size();
    l.tamanho = feita.size();
    ascii_.resize(l.inicio + l.tamanho);
    estreita(ascii_.data() + l.inicio, feita);
  } else {
    l.ascii = false;
    l.inicio = outras_.size();
    outras_ << Outra{std::move(texto), std::move(codificada)};
  }
  if (linha < 0)
    linhas_ << l;
  else
    linhas_[linha] = l;
  textoEmDia_ = false;
  return true;
}

bool FicheiroFixo::recusaAlheios(int substituidos, qsizetype caracteres, qsizetype bytes) const {
  return substituidos > 0 &&
         (alheios_ == Alheios::Recusa || (alheios_ == Alheios::SubstituiNoLugar && bytes != caracteres));
}

bool FicheiroFixo::escreve(const Registo &r) {
  return guarda(-1, r);
}

bool FicheiroFixo::escreveLinha(const QString &registo, const QString &titular, const QString &linha) {
  int substituidos = 0;
  QByteArray codificada = CodePageText::encode(linha, cp_, &substituidos);
  if (recusaAlheios(substituidos, linha.size(), codificada.size())) {
    const QString quem = titular.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(titular);
    erros_ << QStringLiteral("Registo %1%2: a linha tem caracteres que o ficheiro não aceita.").arg(registo, quem);
    return false;
  }
  ++somasDe(registo).contagem;
  Linha l;
  l.ascii = false;
  l.inicio = outras_.size();
  outras_ << Outra{linha, std::move(codificada)};
  linhas_ << l;
  textoEmDia_ = false;
  return true;
}

int FicheiroFixo::reserva() {
  Linha l;
  l.reservada = true;
  linhas_ << l;
  textoEmDia_ = false;
  return int(linhas_.size()) - 1;
}

bool FicheiroFixo::escreveEm(int linha, const Registo &r) {
  if (linha < 0 || linha >= linhas_.size() || !linhas_.at(linha).reservada) {
    erros_ << QStringLiteral("Registo %1: a linha %2 não estava reservada.").arg(r.definicao().nome()).arg(linha + 1);
    return false;
  }
  return guarda(linha, r);
}

const QStringList &FicheiroFixo::textoLinhas() const {
  if (!textoEmDia_) {
    texto_.clear();
    texto_.reserve(linhas_.size());
    for (const Linha &l : linhas_)
      texto_ << (l.reservada ? QString()
                 : l.ascii   ? QString::fromLatin1(ascii_.constData() + l.inicio, l.tamanho)
                             : outras_.at(l.inicio).texto);
    textoEmDia_ = true;
  }
  return texto_;
}

Money FicheiroFixo::soma(const QString &registo, const QString &campo) const {
  const Somas *s = somasDe(registo);
  if (!s)
    return Money();
  for (int i = 0; i < s->campos.size(); ++i)
    if (s->campos.at(i).nome == campo)
      return i < s->valores.size() ? s->valores.at(i) : Money();
  return Money();
}

int FicheiroFixo::contagem(const QString &registo) const {
  const Somas *s = somasDe(registo);
  return s ? s->contagem : 0;
}

QByteArray FicheiroFixo::bytes() const {
  QByteArray out;
  const QByteArray fim = CodePageText::lineEnd(eol_);
  qsizetype tamanho = 0;
  for (const Linha &l : linhas_)
    tamanho += (l.ascii ? l.tamanho : outras_.at(l.inicio).bytes.size()) + fim.size();
  out.resize(tamanho);
  char *p = out.data();
  for (const Linha &l : linhas_) {
    if (l.ascii)
      p = std::copy(ascii_.constData() + l.inicio, ascii_.constData() + l.inicio + l.tamanho, p);
    else
      p = std::copy(outras_.at(l.inicio).bytes.cbegin(), outras_.at(l.inicio).bytes.cend(), p);
    p = std::copy(fim.cbegin(), fim.cend(), p);
  }
  return out;
}

bool FicheiroFixo::grava(const QString &caminho, QString &erro) const {
  if (!erros_.isEmpty()) {
    erro = QStringLiteral("O ficheiro não foi gravado:\n%1").arg(erros_.join(QLatin1Char('\n')));
    return false;
  }
  for (int i = 0; i < linhas_.size(); ++i)
    if (linhas_.at(i).reservada) {
      erro = QStringLiteral("O ficheiro não foi gravado: a linha %1 ficou por escrever.").arg(i + 1);
      return false;
    }
  return AtomicFile::write(caminho, bytes(), erro);
}
