/*
 * Reads and writes one element of a stored print model through a DefinitionContainer, holding the
 * current entry and style only as the keys entrada_ and estilo_. SetColumn or AddColumn has to
 * choose them first; later reads and writes look the record up again by key, and without a
 * container reads come back empty, 0 or false and writes do nothing. The box and the flags are
 * slices of two fixed-width texts, so a value is padded and cut before it goes back. CifraTextos
 * and DecifraTextos work on a whole container, apart from the current record.
 */
#include "Cls07EditObj.h"

#include "core/cls0000Criptar.h"
#include "platform/sys/NumberSeparators.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
const QString kDimensoes = QStringLiteral("Dimensoes");
const QString kAtributos = QStringLiteral("Atributos");

// Where each attribute field sits in its record: first character and width,
// by selector (index 0 unused).
struct LugarAtributo {
  int pos, largura;
};
// Positions count from 1. Selector 9 sits at 14 and selector 10 at 18, so characters 15 to 17
// belong to no selector; the last field, 51 to 54, ends inside the 60-character record.
constexpr LugarAtributo kLugares[25] = {{0, 0},  {1, 1},  {2, 1},  {3, 1},   {4, 3},   {7, 4},  {11, 1},
                                        {12, 1}, {13, 1}, {14, 1}, {18, 1},  {19, 1},  {20, 2}, {22, 1},
                                        {23, 1}, {24, 1}, {25, 1}, {26, 10}, {36, 10}, {46, 1}, {47, 1},
                                        {48, 1}, {49, 1}, {50, 1}, {51, 4}};
} // namespace

QString Cls07EditObj::ReadAtributoCampo(int selector) const {
  if (selector < 1 || selector > 24)
    return QString();
  return atributo(kLugares[selector].pos, kLugares[selector].largura);
}

void Cls07EditObj::WriteAtributoCampo(int selector, const QString &valor) {
  if (selector < 1 || selector > 24)
    return;
  const LugarAtributo l = kLugares[selector];
  // setAtributo replaces as many characters as it is given, so the value is first made exactly as
  // wide as its field: a shorter one would leave old characters behind it, a longer one would run
  // into the next field.
  setAtributo(l.pos, valor.leftJustified(l.largura, QLatin1Char(' '), true));
}

// Clamps to what the width holds, then pads with zeros: with width 3, 1200 gives "999", 7 gives
// "007" and -5 gives "000".
QString Cls07EditObj::digitos(int v, int largura) {
  int maximo = 1;
  for (int i = 0; i < largura; ++i)
    maximo *= 10;
  return QStringLiteral("%1").arg(std::clamp(v, 0, maximo - 1), largura, 10, QLatin1Char('0'));
}

QString Cls07EditObj::decimalTexto(float v) {
  return QString::number(double(v), 'f', 3).replace(QLatin1Char('.'), NumberSeparators::decimal());
}

float Cls07EditObj::decimal(const QString &t) {
  QString s = t.trimmed();
  const qsizetype virgula = s.indexOf(QLatin1Char(','));
  // toFloat expects a point, so the comma that decimalTexto may have written is turned back first;
  // a text that is no number gives 0.
  if (virgula >= 0)
    s[virgula] = QLatin1Char('.');
  bool ok = false;
  const float v = s.toFloat(&ok);
  return ok ? v : 0.0f;
}

void Cls07EditObj::WriteDimensoesCampo(int campo, float valor) {
  if (campo < 1 || campo > 4)
    return;
  // Padding to 100 makes the slices below exist even for an empty record. For field 2 the first 20
  // characters stay, 20 new ones follow and the next 40 are copied, 80 in all. Zero is stored as
  // blanks, which dimensao reads as 0.
  const QString antes = txt("Dimensoes").leftJustified(100, QLatin1Char(' '), true);
  const int v = qRound(valor);
  const QString novo = (v == 0 ? QString() : QString::number(v)).rightJustified(20, QLatin1Char(' '));
  const int inicio = 20 * (campo - 1);
  setTexto(kDimensoes, antes.left(inicio) + novo.right(20) + antes.mid(inicio + 20, 80 - inicio - 20));
}

namespace {
const QString kTexto = QStringLiteral("texto");
const QString kCifrado = QStringLiteral("TextoCifrado");

// Entries E4 onward: the elements, whose texts are enciphered when stored.
bool eElemento(const QString &chave) {
  // toInt gives 0 for a tail that is not a number, so "E3" and "Ex" both fail and "E4" is the
  // first key taken.
  bool ok = false;
  return chave.startsWith(QLatin1Char('E')) && chave.mid(1).toInt(&ok) >= 4 && ok;
}
} // namespace

QString Cls07EditObj::ChaveTextosOmissao() {
  return QStringLiteral("T58");
}

void Cls07EditObj::CifraTextos(DefinitionContainer &d, const QString &chave) {
  const QList<DefinitionContainer::Entry> entradas = d.entries();
  for (const DefinitionContainer::Entry &e : entradas) {
    // A marked entry is passed over, so a second run does not encipher the same text twice.
    if (!eElemento(e.key) || e.texts.value(kCifrado) == QLatin1String("1"))
      continue;
    cls0000Criptar c;
    c.DoEncrypta(e.texts.value(kTexto), chave);
    d.setText(e.key, kTexto, c.Cripta());
    d.setText(e.key, kCifrado, QStringLiteral("1"));
  }
}

void Cls07EditObj::DecifraTextos(DefinitionContainer &d, const QString &chave) {
  const QList<DefinitionContainer::Entry> entradas = d.entries();
  for (const DefinitionContainer::Entry &e : entradas) {
    if (!eElemento(e.key) || e.texts.value(kCifrado) != QLatin1String("1"))
      continue;
    cls0000Criptar c;
    c.DoDescrypta(e.texts.value(kTexto), chave);
    d.setText(e.key, kTexto, c.Valido() ? c.texto() : QString());
    // The mark goes even when the text came out empty: left in place, it would make CifraTextos
    // skip the entry and leave its text in clear.
    if (DefinitionContainer::Entry *x = d.entry(e.key))
      x->texts.remove(kCifrado);
  }
}

int Cls07EditObj::numero(const QString &t) {
  // Only the leading whole number counts: "12abc" gives 12 and "-3.7" gives -3, while digits too
  // large for an int give 0.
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
  const QString e = QStringLiteral("E%1").arg(n), f = QStringLiteral("F%1").arg(n);
  // A record or style that already exists is not taken over: the writer
  // would otherwise mix its fields into an older element's.
  if (grelha_->entry(e) || grelha_->style(f))
    return false;
  grelha_->addEntry(e);
  grelha_->addStyle(f);
  entrada_ = e;
  estilo_ = f;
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
  // The number at the field's start, decimals and all (blanks read as 0).
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
  const auto m = re.match(DefinitionContainer::field(txt("Dimensoes"), pos, 20));
  return m.hasMatch() ? m.captured(1).toFloat() : 0.0f;
}

QString Cls07EditObj::atributo(int pos, int largura) const {
  return DefinitionContainer::field(txt("Atributos"), pos, largura);
}

double Cls07EditObj::LetraSize() const {
  bool ok = false;
  const double v = estilo("LetraSize").replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0.0;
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
  // A missing style is not created: the value is dropped without a sign.
  if (DefinitionContainer::Style *s = grelha_ ? grelha_->style(estilo_) : nullptr)
    s->values.insert(nome, valor);
}

void Cls07EditObj::setDimensoes(int topo, int esquerda, int largura, int altura) {
  int campo = 1;
  // The list must keep this order, since campo counts 1 to 4 along it.
  for (int v : {topo, esquerda, largura, altura})
    WriteDimensoesCampo(campo++, float(v));
}

void Cls07EditObj::setAtributo(int pos, const QString &valor) {
  // Padded and cut to its 60 characters: an older, longer text loses its tail.
  QString r = txt("Atributos").leftJustified(60, u' ', true);
  DefinitionContainer::setField(r, pos, int(valor.size()), valor);
  r.truncate(60);
  setTexto(kAtributos, r);
}

void Cls07EditObj::setImagem(const QByteArray &bytes) {
  if (DefinitionContainer::Style *s = grelha_ ? grelha_->style(estilo_) : nullptr)
    s->picture = bytes;
}
