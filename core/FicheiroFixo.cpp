#include "FicheiroFixo.h"

#include "ContaBancaria.h"
#include "Identificadores.h"
#include "platform/sys/AtomicFile.h"

using RegistoFixo::Campo;
using RegistoFixo::Registo;
using RegistoFixo::Tipo;
using RegistoFixo::Verifica;

namespace {

bool vazio(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return true;
  if (v.metaType().id() == QMetaType::QString)
    return v.toString().trimmed().isEmpty();
  if (v.metaType().id() == QMetaType::QDate)
    return !v.toDate().isValid();
  return false;
}

bool soAlgarismos(const QString &s) {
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

QString mensagemIdentificador(Verifica v, const QString &valor) {
  switch (v) {
  case Verifica::Nada:
    return QString();
  case Verifica::Nif:
    return Identificadores::Mensagem(Identificadores::VerificaNif(valor), QStringLiteral("NIF"), valor);
  case Verifica::Niss:
    return Identificadores::Mensagem(Identificadores::VerificaNiss(valor), QStringLiteral("NISS"), valor);
  case Verifica::Nib:
    return ContaBancaria::NibValido(valor) ? QString()
                                           : QStringLiteral("O NIB %1 não é válido (dígitos de controlo).").arg(valor);
  case Verifica::Iban:
    return ContaBancaria::IbanValido(valor)
               ? QString()
               : QStringLiteral("O IBAN %1 não é válido (dígitos de controlo).").arg(valor);
  }
  return QString();
}

// The date in the format: the layouts' digit formats of a four-digit year written directly, any other
// through QDate.
QString dataEscrita(const QDate &d, const QString &formato) {
  const bool diaMes = formato == QLatin1String("yyyyMMdd");
  if ((!diaMes && formato != QLatin1String("yyyyMM")) || d.year() < 1000 || d.year() > 9999)
    return d.toString(formato);
  const int numeros[] = {d.year() / 100, d.year() % 100, d.month(), d.day()};
  QString s(diaMes ? 8 : 6, Qt::Uninitialized);
  QChar *p = s.data();
  for (int i = 0; i < (diaMes ? 4 : 3); ++i) {
    p[2 * i] = QChar(char16_t(u'0' + numeros[i] / 10));
    p[2 * i + 1] = QChar(char16_t(u'0' + numeros[i] % 10));
  }
  return s;
}

// The field's text, exactly its width, or the reason it cannot be written.
bool campoTexto(const Campo &c, const QVariant &v, QString &out, QString &motivo) {
  const int w = c.largura;
  if (c.tipo == Tipo::Constante) {
    out = c.textoConstante;
    return true;
  }
  if (vazio(v)) {
    if (c.obrigatorio) {
      motivo = QStringLiteral("está vazio");
      return false;
    }
    const QChar enche = c.vazio.isEmpty() ? QLatin1Char(' ') : c.vazio.at(0);
    out = c.vazio.size() == w ? c.vazio : QString(w, enche);
    return true;
  }

  switch (c.tipo) {
  case Tipo::Constante:
    break;
  case Tipo::Digitos: {
    QString s;
    const int id = v.metaType().id();
    if (id == QMetaType::QString) {
      s = v.toString().trimmed();
      if (c.verifica != Verifica::Nada)
        s = Identificadores::SemEspacos(s);
    } else if (v.metaType() == QMetaType::fromType<Money>()) {
      const Money m = RegistoFixo::comoEscrito(c, v.value<Money>());
      if (m.raw() % Money::Unit != 0) {
        motivo = QStringLiteral("não é um número inteiro (%1)").arg(m.toString(2));
        return false;
      }
      s = QString::number(m.raw() / Money::Unit);
    } else {
      bool ok = false;
      const qlonglong n = v.toLongLong(&ok);
      if (!ok) {
        motivo = QStringLiteral("não é um número (%1)").arg(v.toString());
        return false;
      }
      s = QString::number(n);
    }
    if (s.startsWith(QLatin1Char('-'))) {
      motivo = QStringLiteral("não pode ser negativo (%1)").arg(s);
      return false;
    }
    if (!soAlgarismos(s)) {
      motivo = QStringLiteral("só pode ter algarismos (%1)").arg(s);
      return false;
    }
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
    out = s.rightJustified(w, c.brancosEsquerda ? QLatin1Char(' ') : QLatin1Char('0'));
    return true;
  }
  case Tipo::Centimos:
  case Tipo::CentimosSinal: {
    const std::optional<Money> m = quantia(v);
    if (!m) {
      motivo = QStringLiteral("não é uma quantia (%1)").arg(v.toString());
      return false;
    }
    const Money escrito = RegistoFixo::comoEscrito(c, *m);
    const qint64 cents = escrito.raw() / 100;
    if (c.tipo == Tipo::Centimos && cents < 0) {
      motivo = QStringLiteral("não pode ser negativo (%1)").arg(escrito.toString(2));
      return false;
    }
    // The digits written straight into the field, zero-filled on the left, with the sign in its place:
    // one string per field, as the files hold thousands of amounts.
    const quint64 absoluto = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    const int room = c.tipo == Tipo::Centimos ? w : w - 1;
    int algarismos = 1;
    for (quint64 t = absoluto; t >= 10; t /= 10)
      ++algarismos;
    if (algarismos > room) {
      motivo = QStringLiteral("%1 não cabe em %2 posições").arg(escrito.toString(2)).arg(w);
      return false;
    }
    QString campo(w, QLatin1Char('0'));
    QChar *p = campo.data();
    const bool sinalPrimeiro = c.tipo == Tipo::CentimosSinal && !c.sinalNoFim;
    int i = (sinalPrimeiro ? 1 : 0) + room - 1;
    for (quint64 t = absoluto;; t /= 10) {
      p[i--] = QChar(char16_t(u'0' + t % 10));
      if (t < 10)
        break;
    }
    if (c.tipo == Tipo::CentimosSinal)
      p[sinalPrimeiro ? 0 : w - 1] = cents < 0 ? c.sinalNegativo : c.sinalPositivo;
    out = std::move(campo);
    return true;
  }
  case Tipo::Texto: {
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
    out = s.leftJustified(w, QLatin1Char(' '));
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
    const QString s = dataEscrita(d, c.formatoData);
    if (s.size() != w) {
      motivo = QStringLiteral("a data %1 não cabe em %2 posições").arg(s).arg(w);
      return false;
    }
    out = s;
    return true;
  }
  }
  motivo = QStringLiteral("tem um tipo desconhecido");
  return false;
}

} // namespace

FicheiroFixo::FicheiroFixo(CodePageText::CodePage cp, CodePageText::LineEnd eol) : cp_(cp), eol_(eol) {}

bool FicheiroFixo::formata(const Registo &r, QString &linha, QString &erro) {
  const RegistoFixo::Definicao &def = r.definicao();
  const auto titular = [&r] { return r.titular().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.titular()); };
  if (!r.desconhecidos().isEmpty()) {
    const QString quem = titular();
    erro =
        QStringLiteral("Registo %1%2: o registo não tem o campo %3.").arg(def.nome(), quem, r.desconhecidos().first());
    return false;
  }
  QString out(def.comprimento(), QLatin1Char(' '));
  const QList<Campo> &campos = def.campos();
  for (int i = 0; i < campos.size(); ++i) {
    const Campo &c = campos.at(i);
    QString texto, motivo;
    if (!campoTexto(c, r.valor(i), texto, motivo)) {
      erro = QStringLiteral("Registo %1%2, campo %3: %4").arg(def.nome(), titular(), c.nome, motivo);
      return false;
    }
    out.replace(c.inicio - 1, c.largura, texto);
  }
  if (out.size() != def.comprimento()) {
    erro = QStringLiteral("Registo %1%2: a linha tem %3 posições em vez de %4.")
               .arg(def.nome(), titular())
               .arg(out.size())
               .arg(def.comprimento());
    return false;
  }
  linha = out;
  return true;
}

bool FicheiroFixo::guarda(int linha, const Registo &r) {
  QString texto, erro;
  if (!formata(r, texto, erro)) {
    erros_ << erro;
    return false;
  }
  // A line of plain ASCII is the same bytes in every code page the files use.
  bool ascii = true;
  for (const QChar ch : std::as_const(texto))
    if (ch.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  int substituidos = 0;
  QByteArray codificada = ascii ? texto.toLatin1() : CodePageText::encode(texto, cp_, &substituidos);
  if (substituidos > 0) {
    const QString quem = r.titular().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.titular());
    erros_ << QStringLiteral("Registo %1%2: a linha tem caracteres que o ficheiro não aceita.")
                  .arg(r.definicao().nome(), quem);
    return false;
  }
  const RegistoFixo::Definicao &def = r.definicao();
  // One look-up per record: the sums of its cents fields by field position.
  Somas &somas = somas_[def.nome()];
  if (somas.valores.isEmpty()) {
    somas.campos = def.campos();
    somas.valores.resize(def.campos().size());
  }
  for (int i = 0; i < def.campos().size(); ++i) {
    const Campo &c = def.campos().at(i);
    const bool quantiaInteira = c.tipo == Tipo::Digitos && c.trunca;
    if (c.tipo != Tipo::Centimos && c.tipo != Tipo::CentimosSinal && !quantiaInteira)
      continue;
    const std::optional<Money> m = vazio(r.valor(i)) ? std::optional<Money>(Money()) : quantia(r.valor(i));
    if (i < somas.valores.size())
      somas.valores[i] += RegistoFixo::comoEscrito(c, m.value_or(Money()));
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
  for (const QByteArray &l : codificadas_)
    tamanho += l.size() + fim.size();
  out.reserve(tamanho);
  for (const QByteArray &l : codificadas_) {
    out += l;
    out += fim;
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
