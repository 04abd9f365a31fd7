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

Registo &Registo::set(const QString &campo, QVariant valor) {
  // Records are mostly filled in the order of their fields: the next one is tried before the names' table.
  const QList<Campo> &campos = def_->campos();
  const int i = proximo_ < campos.size() && campos.at(proximo_).nome == campo ? proximo_ : def_->indice(campo);
  proximo_ = i + 1;
  // A name the record does not declare is the writer's own fault: it must
  // not pass unseen, so the record keeps it and the writer refuses it.
  if (i < 0)
    desconhecidos_ << campo;
  else
    valores_[i] = std::move(valor);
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
