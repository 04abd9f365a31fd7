#include "RegistoFixo.h"

#include <QSet>

namespace RegistoFixo {

namespace {
Campo base(const QString &nome, int inicio, int largura, Tipo tipo) {
  Campo c;
  c.nome = nome;
  c.inicio = inicio;
  c.largura = largura;
  c.tipo = tipo;
  return c;
}
} // namespace

Campo Campo::digitos(const QString &nome, int inicio, int largura) {
  return base(nome, inicio, largura, Tipo::Digitos);
}
Campo Campo::centimos(const QString &nome, int inicio, int largura) {
  return base(nome, inicio, largura, Tipo::Centimos);
}
Campo Campo::centimosSinal(const QString &nome, int inicio, int largura) {
  return base(nome, inicio, largura, Tipo::CentimosSinal);
}
Campo Campo::texto(const QString &nome, int inicio, int largura) {
  return base(nome, inicio, largura, Tipo::Texto);
}
Campo Campo::data(const QString &nome, int inicio, int largura, const QString &formato) {
  Campo c = base(nome, inicio, largura, Tipo::Data);
  c.formatoData = formato;
  return c;
}
Campo Campo::constante(const QString &nome, int inicio, const QString &texto) {
  Campo c = base(nome, inicio, int(texto.size()), Tipo::Constante);
  c.textoConstante = texto;
  return c;
}

Campo &Campo::opcional(const QString &comoVazio) {
  obrigatorio = false;
  vazio = comoVazio;
  return *this;
}
Campo &Campo::maiusculo(bool semAcento) {
  maiusculas = true;
  semAcentos = semAcento;
  return *this;
}
Campo &Campo::cortado() {
  cortaTexto = true;
  return *this;
}
Campo &Campo::exacto() {
  larguraExacta = true;
  return *this;
}

Campo &Campo::comBrancos() {
  brancosEsquerda = true;
  return *this;
}
Campo &Campo::sinal(QChar positivo, QChar negativo, bool noFim) {
  sinalPositivo = positivo;
  sinalNegativo = negativo;
  sinalNoFim = noFim;
  return *this;
}
Campo &Campo::verificado(Verifica v) {
  verifica = v;
  return *this;
}
Campo &Campo::truncado() {
  trunca = true;
  return *this;
}

Definicao::Definicao(const QString &nome, int comprimento, QList<Campo> campos)
    : nome_(nome), comprimento_(comprimento), campos_(std::move(campos)) {
  for (int i = 0; i < campos_.size(); ++i)
    indices_.insert(campos_.at(i).nome, i);

  Molde &m = molde_;
  for (const Campo &c : std::as_const(campos_))
    m.noLugar = m.noLugar && c.inicio >= 1 && c.largura >= 1 && c.fim() <= comprimento_ &&
                (c.tipo != Tipo::Constante || c.textoConstante.size() == c.largura);
  // A sound declaration (no two fields on one position among its checks) starts its records from `linha`.
  m.emLinha = m.noLugar && defeito().isEmpty();
  if (m.emLinha) {
    m.linha = QString(comprimento_, QLatin1Char(' '));
    for (const Campo &c : std::as_const(campos_))
      if (c.tipo == Tipo::Constante)
        m.linha.replace(c.inicio - 1, c.largura, c.textoConstante);
    m.linhaAscii = QtPrivate::isAscii(QStringView(m.linha));
  }
  m.escritas.resize(campos_.size());
  for (int i = 0; i < campos_.size(); ++i) {
    const Campo &c = campos_.at(i);
    Molde::Escrita &e = m.escritas[i];
    if (c.tipo != Tipo::Constante)
      m.variaveis << i;
    if (c.tipo == Tipo::Centimos || c.tipo == Tipo::CentimosSinal || (c.tipo == Tipo::Digitos && c.trunca)) {
      e.soma = int(m.somados.size());
      m.somados << i;
    }
    if (c.formatoData == QLatin1String("yyyyMMdd"))
      e.data = Molde::FormatoData::AnoMesDia;
    else if (c.formatoData == QLatin1String("yyyyMM"))
      e.data = Molde::FormatoData::AnoMes;
  }
}

QString Definicao::defeito() const {
  QList<int> ocupado(comprimento_ + 1, -1);
  QSet<QString> nomes;
  for (int i = 0; i < campos_.size(); ++i) {
    const Campo &c = campos_.at(i);
    if (nomes.contains(c.nome))
      return QStringLiteral("%1: dois campos chamados %2").arg(nome_, c.nome);
    nomes.insert(c.nome);
    if (c.largura < 1 || c.inicio < 1 || c.fim() > comprimento_)
      return QStringLiteral("%1: o campo %2 (%3 a %4) sai do registo de %5 posições")
          .arg(nome_, c.nome)
          .arg(c.inicio)
          .arg(c.fim())
          .arg(comprimento_);
    if (c.tipo == Tipo::Constante && c.textoConstante.size() != c.largura)
      return QStringLiteral("%1: a constante do campo %2 não tem %3 posições").arg(nome_, c.nome).arg(c.largura);
    if (!c.obrigatorio && !c.vazio.isEmpty() && c.vazio.size() != c.largura && c.vazio.size() != 1)
      return QStringLiteral("%1: o valor vazio do campo %2 não tem %3 posições").arg(nome_, c.nome).arg(c.largura);
    for (int p = c.inicio; p <= c.fim(); ++p) {
      if (ocupado[p] >= 0)
        return QStringLiteral("%1: os campos %2 e %3 ocupam a posição %4")
            .arg(nome_, campos_.at(ocupado[p]).nome, c.nome)
            .arg(p);
      ocupado[p] = i;
    }
  }
  return QString();
}

QVariant Valor::variante() const {
  switch (tipo_) {
  case Tipo::Nulo:
    return QVariant();
  case Tipo::Inteiro:
    return QVariant(qlonglong(numero_));
  case Tipo::Quantia:
    return QVariant::fromValue(quantia());
  case Tipo::Texto:
    return QVariant(texto_);
  case Tipo::Data:
    return QVariant(data());
  case Tipo::Variante:
    return *variante_;
  }
  return QVariant();
}

void Valor::poe(const QString &s) {
  tipo_ = Tipo::Texto;
  texto_ = s;
  variante_.reset();
}

void Valor::poe(QString &&s) {
  tipo_ = Tipo::Texto;
  texto_ = std::move(s);
  variante_.reset();
}

void Valor::poe(QVariant v) {
  if (!v.isValid()) {
    *this = Valor();
    return;
  }
  // A text is a text, null or not (a null text and an empty one are written alike); a null value of another type
  // stays a variant, empty as it was.
  const int id = v.typeId();
  if (id == QMetaType::QString)
    return poe(std::move(*static_cast<QString *>(v.data())));
  if (!v.isNull()) {
    if (id == QMetaType::LongLong)
      return poe(*static_cast<const qlonglong *>(v.constData()));
    if (v.metaType() == QMetaType::fromType<Money>())
      return poe(*static_cast<const Money *>(v.constData()));
    if (id == QMetaType::QDate)
      return poe(*static_cast<const QDate *>(v.constData()));
  }
  tipo_ = Tipo::Variante;
  numero_ = 0;
  texto_ = QString();
  variante_ = std::move(v);
}

void Valor::poeUtf8(QByteArrayView utf8, bool aparado) {
  tipo_ = Tipo::Texto;
  numero_ = 0;
  variante_.reset();
  // Plain ASCII and two-byte sequences (the accented letters of a name) are decoded here, into the text's own
  // buffer; anything else as QString::fromUtf8 makes it.
  const auto *b = reinterpret_cast<const unsigned char *>(utf8.data());
  const qsizetype n = utf8.size();
  texto_.resize(n);
  char16_t *p = reinterpret_cast<char16_t *>(texto_.data());
  qsizetype i = 0, k = 0;
  while (i < n) {
    const unsigned char c = b[i];
    if (c < 0x80) {
      p[k++] = c;
      ++i;
    } else if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (b[i + 1] & 0xC0) == 0x80) {
      p[k++] = char16_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F));
      i += 2;
    } else {
      break;
    }
  }
  if (i < n)
    texto_ = QString::fromUtf8(utf8);
  else
    texto_.truncate(k);
  if (aparado)
    texto_ = std::move(texto_).trimmed();
}

Valor Valor::de(QVariant v) {
  Valor r;
  r.poe(std::move(v));
  return r;
}

Registo::Registo(const Definicao &def) : def_(&def), postos_(size_t(def.campos().size())) {
  for (size_t i = 0; i < postos_.size(); ++i)
    postos_[i].seguinte = int(i + 1);
}

int Registo::lugar(const QString &campo) {
  // The field set after the last one the time before (at first, the next field) is tried before the names' table.
  const QList<Campo> &campos = def_->campos();
  const int tentado = anterior_ < 0 ? primeiro_ : postos_[size_t(anterior_)].seguinte;
  int i = -1;
  if (tentado < campos.size() && campos.at(tentado).nome == campo)
    i = tentado;
  if (i < 0)
    i = def_->indice(campo);
  // A name the record does not declare is the writer's own fault: it must
  // not pass unseen, so the record keeps it and the writer refuses it.
  if (i < 0) {
    desconhecidos_ << campo;
    anterior_ = -1;
    return i;
  }
  (anterior_ < 0 ? primeiro_ : postos_[size_t(anterior_)].seguinte) = i;
  anterior_ = i;
  return i;
}

Registo &Registo::set(const QString &campo, QVariant valor) {
  if (const int i = lugar(campo); i >= 0)
    postos_[size_t(i)].valor.poe(std::move(valor));
  return *this;
}

Registo &Registo::set(const QString &campo, Money valor) {
  if (const int i = lugar(campo); i >= 0)
    postos_[size_t(i)].valor.poe(valor);
  return *this;
}

Registo &Registo::set(const QString &campo, const QDate &valor) {
  if (const int i = lugar(campo); i >= 0)
    postos_[size_t(i)].valor.poe(valor);
  return *this;
}

Registo &Registo::set(const QString &campo, const QString &valor) {
  if (const int i = lugar(campo); i >= 0)
    postos_[size_t(i)].valor.poe(valor);
  return *this;
}

Registo &Registo::set(const QString &campo, QString &&valor) {
  if (const int i = lugar(campo); i >= 0)
    postos_[size_t(i)].valor.poe(std::move(valor));
  return *this;
}

Registo &Registo::set(const QString &campo, const char *valor) {
  return set(campo, QString::fromUtf8(valor));
}

Registo &Registo::setUtf8(const QString &campo, QByteArrayView utf8, bool aparado) {
  if (const int i = lugar(campo); i >= 0)
    postos_[size_t(i)].valor.poeUtf8(utf8, aparado);
  return *this;
}

Registo &Registo::titularDe(const QString &campo, const QString &seVazio) {
  titular_ = seVazio;
  campoTitular_ = def_->indice(campo);
  if (campoTitular_ < 0)
    desconhecidos_ << campo;
  return *this;
}

QString Registo::titular() const {
  if (campoTitular_ < 0)
    return titular_;
  const Valor &v = postos_[size_t(campoTitular_)].valor;
  const QString t = v.tipo() == Valor::Tipo::Texto ? v.texto() : v.variante().toString();
  return t.isEmpty() ? titular_ : t;
}

Registo &Registo::set(const QString &campo, qlonglong valor) {
  if (const int i = lugar(campo); i >= 0)
    postos_[size_t(i)].valor.poe(valor);
  return *this;
}

// An amount already in whole steps of the field (cents, or units) is written as it is, whatever the rounding.
Money comoEscrito(Money valor) {
  if (valor.raw() % (Money::Unit / 100) == 0)
    return valor;
  return valor.rounded(2, Money::Rounding::HalfUp);
}

Money comoEscrito(const Campo &campo, Money valor) {
  if (!campo.trunca)
    return comoEscrito(valor);
  const bool unidades = campo.tipo == Tipo::Digitos;
  if (valor.raw() % (unidades ? Money::Unit : Money::Unit / 100) == 0)
    return valor;
  return valor.rounded(unidades ? 0 : 2, Money::Rounding::Down);
}

QString semAcentos(const QString &texto) {
  QString s = texto;
  s.replace(QChar(0x00BA), QLatin1Char('O')); // º
  s.replace(QChar(0x00AA), QLatin1Char('A')); // ª
  const QString decomposto = s.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposto.size());
  for (const QChar ch : decomposto) {
    if (ch.category() == QChar::Mark_NonSpacing)
      continue;
    out += ch;
  }
  return out.normalized(QString::NormalizationForm_C);
}

} // namespace RegistoFixo
