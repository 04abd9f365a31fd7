#include "FicheiroFixo.h"

#include "ContaBancaria.h"
#include "Identificadores.h"
#include "platform/sys/AtomicFile.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

using RegistoFixo::Campo;
using RegistoFixo::Registo;
using RegistoFixo::Tipo;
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
    return ContaBancaria::NibValido(valor.toString())
               ? QString()
               : QStringLiteral("O NIB %1 não é válido (dígitos de controlo).").arg(valor);
  case Verifica::Iban:
    return ContaBancaria::IbanValido(valor.toString())
               ? QString()
               : QStringLiteral("O IBAN %1 não é válido (dígitos de controlo).").arg(valor);
  }
  return QString();
}

// The date in the format written at p, its length; the layouts' digit formats of a four-digit year directly, any
// other through QDate (then in `outro`, and -1).
int dataEscrita(const QDate &d, const QString &formato, char16_t *p, QString &outro) {
  const bool diaMes = formato == QLatin1String("yyyyMMdd");
  int ano = 0, mes = 0, dia = 0;
  d.getDate(&ano, &mes, &dia);
  if ((!diaMes && formato != QLatin1String("yyyyMM")) || ano < 1000 || ano > 9999) {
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

// The field's text written at p, exactly its width, or the reason it cannot be written. A cents field gives the
// amount as written in `escrito`. Texts are made only for the messages and for the values no plain path takes.
bool campoTexto(const Campo &c, const QVariant &v, QChar *p, QString &motivo, Money &escrito) {
  const int w = c.largura;
  const auto enche = [p](qsizetype de, qsizetype ate, QChar ch) {
    for (qsizetype i = de; i < ate; ++i)
      p[i] = ch;
  };
  const auto copia = [p](qsizetype em, QStringView s) { std::copy(s.begin(), s.end(), p + em); };
  escrito = Money();
  if (c.tipo == Tipo::Constante) {
    copia(0, c.textoConstante);
    return true;
  }
  if (vazio(v)) {
    if (c.obrigatorio) {
      motivo = QStringLiteral("está vazio");
      return false;
    }
    if (c.vazio.size() == w)
      copia(0, c.vazio);
    else
      enche(0, w, c.vazio.isEmpty() ? QLatin1Char(' ') : c.vazio.at(0));
    return true;
  }

  switch (c.tipo) {
  case Tipo::Constante:
    break;
  case Tipo::Digitos: {
    // A number's digits are made here; a text is taken as it is given.
    char16_t algarismos[24];
    QStringView s;
    QString texto;
    const int id = v.metaType().id();
    if (id == QMetaType::QString) {
      // Trimmed in place; a text is made only when blanks inside a checked number are taken out.
      s = QStringView(*static_cast<const QString *>(v.constData())).trimmed();
      if (c.verifica != Verifica::Nada && std::any_of(s.begin(), s.end(), [](QChar ch) { return ch.isSpace(); })) {
        texto = Identificadores::SemEspacos(s.toString());
        s = texto;
      }
    } else {
      qlonglong n = 0;
      if (v.metaType() == QMetaType::fromType<Money>()) {
        const Money m = RegistoFixo::comoEscrito(c, v.value<Money>());
        if (m.raw() % Money::Unit != 0) {
          motivo = QStringLiteral("não é um número inteiro (%1)").arg(m.toString(2));
          return false;
        }
        n = m.raw() / Money::Unit;
      } else {
        bool ok = false;
        n = v.toLongLong(&ok);
        if (!ok) {
          motivo = QStringLiteral("não é um número (%1)").arg(v.toString());
          return false;
        }
      }
      int i = int(std::size(algarismos));
      for (qulonglong t = n < 0 ? 0 - qulonglong(n) : qulonglong(n);; t /= 10) {
        algarismos[--i] = char16_t(u'0' + t % 10);
        if (t < 10)
          break;
      }
      if (n < 0)
        algarismos[--i] = u'-';
      s = QStringView(algarismos + i, algarismos + std::size(algarismos));
    }
    if (s.startsWith(QLatin1Char('-'))) {
      motivo = QStringLiteral("não pode ser negativo (%1)").arg(s);
      return false;
    }
    if (!soAlgarismos(s)) {
      motivo = QStringLiteral("só pode ter algarismos (%1)").arg(s);
      return false;
    }
    if (c.verifica != Verifica::Nada)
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
    enche(0, w - s.size(), c.brancosEsquerda ? QLatin1Char(' ') : QLatin1Char('0'));
    copia(w - s.size(), s);
    return true;
  }
  case Tipo::Centimos:
  case Tipo::CentimosSinal: {
    const std::optional<Money> m = quantia(v);
    if (!m) {
      motivo = QStringLiteral("não é uma quantia (%1)").arg(v.toString());
      return false;
    }
    escrito = RegistoFixo::comoEscrito(c, *m);
    const qint64 cents = escrito.raw() / 100;
    if (c.tipo == Tipo::Centimos && cents < 0) {
      motivo = QStringLiteral("não pode ser negativo (%1)").arg(escrito.toString(2));
      return false;
    }
    // The digits written straight into the field, zero-filled on the left, with the sign in its place.
    const quint64 absoluto = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    const int room = c.tipo == Tipo::Centimos ? w : w - 1;
    int algarismos = 1;
    for (quint64 t = absoluto; t >= 10; t /= 10)
      ++algarismos;
    if (algarismos > room) {
      motivo = QStringLiteral("%1 não cabe em %2 posições").arg(escrito.toString(2)).arg(w);
      return false;
    }
    enche(0, w, QLatin1Char('0'));
    const bool sinalPrimeiro = c.tipo == Tipo::CentimosSinal && !c.sinalNoFim;
    int i = (sinalPrimeiro ? 1 : 0) + room - 1;
    for (quint64 t = absoluto;; t /= 10) {
      p[i--] = QChar(char16_t(u'0' + t % 10));
      if (t < 10)
        break;
    }
    if (c.tipo == Tipo::CentimosSinal)
      p[sinalPrimeiro ? 0 : w - 1] = cents < 0 ? c.sinalNegativo : c.sinalPositivo;
    return true;
  }
  case Tipo::Texto: {
    // A text of the first 256 characters, none of them changed into more or fewer, is written through the
    // field's table; any other as the whole text's transformation gives it.
    if (v.metaType().id() == QMetaType::QString && c.verifica == Verifica::Nada) {
      const QString &fonte = *static_cast<const QString *>(v.constData());
      const char16_t *tabela = tabelaTexto(c.semAcentos, c.maiusculas);
      bool simples = fonte.size() <= w || c.cortaTexto;
      for (qsizetype i = 0; simples && i < fonte.size(); ++i) {
        const char16_t u = fonte.at(i).unicode();
        simples = u < 256 && tabela[u] != 0;
      }
      if (simples) {
        const qsizetype n = std::min<qsizetype>(fonte.size(), w);
        for (qsizetype i = 0; i < n; ++i)
          p[i] = QChar(tabela[fonte.at(i).unicode()]);
        enche(n, w, QLatin1Char(' '));
        return true;
      }
    }
    QString s = v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString(2) : v.toString();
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
    copia(0, s);
    enche(s.size(), w, QLatin1Char(' '));
    return true;
  }
  case Tipo::Data: {
    QDate d = v.toDate();
    if (v.metaType().id() == QMetaType::QString)
      d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (!d.isValid()) {
      motivo = QStringLiteral("não é uma data válida (%1)").arg(v.toString());
      return false;
    }
    char16_t algarismos[8];
    QString outro;
    const int n = dataEscrita(d, c.formatoData, algarismos, outro);
    const QStringView s = n < 0 ? QStringView(outro) : QStringView(algarismos, n);
    if (s.size() != w) {
      motivo = QStringLiteral("a data %1 não cabe em %2 posições").arg(s).arg(w);
      return false;
    }
    copia(0, s);
    return true;
  }
  }
  motivo = QStringLiteral("tem um tipo desconhecido");
  return false;
}

// The record's line, or false with the message; `escritos` (one a field, when given) takes each cents field's
// amount as written. A field is written in its place in the line; a declaration with a field outside the
// record or a constant of another width (which its check refuses) is put together as its texts give it.
bool montaLinha(const Registo &r, QString &linha, QString &erro, Money *escritos) {
  const RegistoFixo::Definicao &def = r.definicao();
  const auto titular = [&r] { return r.titular().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.titular()); };
  if (!r.desconhecidos().isEmpty()) {
    const QString quem = titular();
    erro =
        QStringLiteral("Registo %1%2: o registo não tem o campo %3.").arg(def.nome(), quem, r.desconhecidos().first());
    return false;
  }
  const QList<Campo> &campos = def.campos();
  bool noLugar = true;
  for (const Campo &c : campos)
    noLugar = noLugar && c.inicio >= 1 && c.largura >= 1 && c.fim() <= def.comprimento() &&
              (c.tipo != Tipo::Constante || c.textoConstante.size() == c.largura);
  QString out(def.comprimento(), Qt::Uninitialized);
  std::fill_n(reinterpret_cast<char16_t *>(out.data()), out.size(), u' ');
  QString fora;
  for (int i = 0; i < campos.size(); ++i) {
    const Campo &c = campos.at(i);
    QString motivo;
    Money escrito;
    QChar *p = out.data() + c.inicio - 1;
    if (!noLugar) {
      fora = c.tipo == Tipo::Constante ? c.textoConstante : QString(std::max(c.largura, 0), QLatin1Char(' '));
      p = fora.data();
    }
    if (!campoTexto(c, r.valor(i), p, motivo, escrito)) {
      erro = QStringLiteral("Registo %1%2, campo %3: %4").arg(def.nome(), titular(), c.nome, motivo);
      return false;
    }
    if (!noLugar)
      out.replace(c.inicio - 1, c.largura, fora);
    if (escritos)
      escritos[i] = escrito;
  }
  if (out.size() != def.comprimento()) {
    erro = QStringLiteral("Registo %1%2: a linha tem %3 posições em vez de %4.")
               .arg(def.nome(), titular())
               .arg(out.size())
               .arg(def.comprimento());
    return false;
  }
  linha = std::move(out);
  return true;
}

} // namespace

FicheiroFixo::FicheiroFixo(CodePageText::CodePage cp, CodePageText::LineEnd eol) : cp_(cp), eol_(eol) {}

bool FicheiroFixo::formata(const Registo &r, QString &linha, QString &erro) {
  return montaLinha(r, linha, erro, nullptr);
}

bool FicheiroFixo::guarda(int linha, const Registo &r) {
  const RegistoFixo::Definicao &def = r.definicao();
  const QList<Campo> &campos = def.campos();
  QVarLengthArray<Money, 32> escritos(campos.size());
  QString texto, erro;
  if (!montaLinha(r, texto, erro, escritos.data())) {
    erros_ << erro;
    return false;
  }
  // A line of plain ASCII is the same bytes in every code page the files use: it is narrowed into the file's bytes
  // when they are made, and only the other lines keep their bytes in the code page.
  const bool ascii = QtPrivate::isAscii(QStringView(texto));
  int substituidos = 0;
  QByteArray codificada = ascii ? QByteArray() : CodePageText::encode(texto, cp_, &substituidos);
  if (substituidos > 0) {
    const QString quem = r.titular().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.titular());
    erros_ << QStringLiteral("Registo %1%2: a linha tem caracteres que o ficheiro não aceita.").arg(def.nome(), quem);
    return false;
  }
  // One look-up per record: the sums of its cents fields by field position.
  Somas &somas = somas_[def.nome()];
  if (somas.valores.isEmpty()) {
    somas.campos = campos;
    somas.valores.resize(campos.size());
  }
  for (int i = 0; i < campos.size() && i < somas.valores.size(); ++i) {
    const Campo &c = campos.at(i);
    if (c.tipo == Tipo::Centimos || c.tipo == Tipo::CentimosSinal) {
      somas.valores[i] += escritos[i];
    } else if (c.tipo == Tipo::Digitos && c.trunca) {
      // A whole amount: its units as written.
      const std::optional<Money> m = vazio(r.valor(i)) ? std::optional<Money>(Money()) : quantia(r.valor(i));
      somas.valores[i] += RegistoFixo::comoEscrito(c, m.value_or(Money()));
    }
  }
  ++somas.contagem;
  if (linha < 0) {
    linhas_ << texto;
    codificadas_ << codificada;
    reservadas_ << false;
  } else {
    linhas_[linha] = texto;
    codificadas_[linha] = codificada;
    reservadas_[linha] = false;
  }
  return true;
}

bool FicheiroFixo::escreve(const Registo &r) {
  return guarda(-1, r);
}

int FicheiroFixo::reserva() {
  linhas_ << QString();
  codificadas_ << QByteArray();
  reservadas_ << true;
  return int(linhas_.size()) - 1;
}

bool FicheiroFixo::escreveEm(int linha, const Registo &r) {
  if (linha < 0 || linha >= linhas_.size() || !reservadas_.at(linha)) {
    erros_ << QStringLiteral("Registo %1: a linha %2 não estava reservada.").arg(r.definicao().nome()).arg(linha + 1);
    return false;
  }
  return guarda(linha, r);
}

Money FicheiroFixo::soma(const QString &registo, const QString &campo) const {
  const auto s = somas_.constFind(registo);
  if (s == somas_.constEnd())
    return Money();
  for (int i = 0; i < s->campos.size(); ++i)
    if (s->campos.at(i).nome == campo)
      return i < s->valores.size() ? s->valores.at(i) : Money();
  return Money();
}

int FicheiroFixo::contagem(const QString &registo) const {
  return somas_.value(registo).contagem;
}

QByteArray FicheiroFixo::bytes() const {
  QByteArray out;
  const QByteArray fim = CodePageText::lineEnd(eol_);
  qsizetype tamanho = 0;
  for (qsizetype i = 0; i < linhas_.size(); ++i)
    tamanho += (codificadas_.at(i).isNull() ? linhas_.at(i).size() : codificadas_.at(i).size()) + fim.size();
  out.resize(tamanho);
  char *p = out.data();
  for (qsizetype i = 0; i < linhas_.size(); ++i) {
    const QByteArray &l = codificadas_.at(i);
    if (l.isNull())
      p = std::transform(linhas_.at(i).cbegin(), linhas_.at(i).cend(), p, [](QChar c) { return char(c.unicode()); });
    else
      p = std::copy(l.cbegin(), l.cend(), p);
    p = std::copy(fim.cbegin(), fim.cend(), p);
  }
  return out;
}

bool FicheiroFixo::grava(const QString &caminho, QString &erro) const {
  if (!erros_.isEmpty()) {
    erro = QStringLiteral("O ficheiro não foi gravado:\n%1").arg(erros_.join(QLatin1Char('\n')));
    return false;
  }
  for (int i = 0; i < reservadas_.size(); ++i)
    if (reservadas_.at(i)) {
      erro = QStringLiteral("O ficheiro não foi gravado: a linha %1 ficou por escrever.").arg(i + 1);
      return false;
    }
  return AtomicFile::write(caminho, bytes(), erro);
}
