#include "Cls07EditObj.h"

#include <QRegularExpression>

namespace {
const QString kDimensoes = QStringLiteral("Dimensoes");
const QString kAtributos = QStringLiteral("Atributos");
} // namespace

int Cls07EditObj::numero(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?\\d+)"));
  const auto m = re.match(t);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool Cls07EditObj::SetColumn(int n) {
  if (!grelha_)
    return false;
  const QString e = QStringLiteral("E%1").arg(n), f = QStringLiteral("F%1").arg(n);
  if (!grelha_->entry(e))
    return false;
  entrada_ = e;
  if (!grelha_->style(f))
    return false;
  estilo_ = f;
  return true;
}

bool Cls07EditObj::AddColumn(int n) {
  if (!grelha_)
    return false;
  entrada_ = QStringLiteral("E%1").arg(n);
  estilo_ = QStringLiteral("F%1").arg(n);
  grelha_->addEntry(entrada_);
  grelha_->addStyle(estilo_);
  return true;
}

int Cls07EditObj::Colunas() const {
  return grelha_ ? int(grelha_->entries().size()) : 0;
}

QString Cls07EditObj::txt(const char *nome) const {
  return grelha_ ? grelha_->text(entrada_, QString::fromLatin1(nome)) : QString();
}

QString Cls07EditObj::estilo(const char *nome) const {
  const DefinitionContainer::Style *s = grelha_ ? grelha_->style(estilo_) : nullptr;
  return s ? s->values.value(QString::fromLatin1(nome)) : QString();
}

int Cls07EditObj::Seccao() const {
  return numero(txt("Seccao"));
}

float Cls07EditObj::dimensao(int pos) const {
  return float(numero(DefinitionContainer::field(txt("Dimensoes"), pos, 20)));
}

QString Cls07EditObj::atributo(int pos, int largura) const {
  return DefinitionContainer::field(txt("Atributos"), pos, largura);
}

double Cls07EditObj::LetraSize() const {
  bool ok = false;
  const double v = estilo("LetraSize").replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok && v > 0 ? v : 8.0;
}

QByteArray Cls07EditObj::Imagem() const {
  const DefinitionContainer::Style *s = grelha_ ? grelha_->style(estilo_) : nullptr;
  return s ? s->picture : QByteArray();
}

void Cls07EditObj::setTexto(const QString &nome, const QString &valor) {
  if (grelha_)
    grelha_->setText(entrada_, nome, valor);
}

void Cls07EditObj::setEstilo(const QString &nome, const QString &valor) {
  if (DefinitionContainer::Style *s = grelha_ ? grelha_->style(estilo_) : nullptr)
    s->values.insert(nome, valor);
}

void Cls07EditObj::setDimensoes(int topo, int esquerda, int largura, int altura) {
  QString r;
  int pos = 1;
  for (int v : {topo, esquerda, largura, altura}) {
    DefinitionContainer::setField(r, pos, 20, (v == 0 ? QString() : QString::number(v)).rightJustified(20));
    pos += 20;
  }
  setTexto(kDimensoes, r);
}

void Cls07EditObj::setAtributo(int pos, const QString &valor) {
  QString r = txt("Atributos");
  DefinitionContainer::setField(r, pos, int(valor.size()), valor);
  DefinitionContainer::setField(r, 1, 60, r); // padded to its 60 characters
  setTexto(kAtributos, r);
}

void Cls07EditObj::setImagem(const QByteArray &bytes) {
  if (DefinitionContainer::Style *s = grelha_ ? grelha_->style(estilo_) : nullptr)
    s->picture = bytes;
}
