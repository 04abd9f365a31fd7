/*
 * Holds a grid's lines as plain data and works out, at each edit, whether a line is blank,
 * changed, to be stamped or to be remembered as removed. Carrega replaces the lines with stored
 * rows, the editing methods then alter them one at a time, and Gravadas resets the marks after a
 * save without reading again. Aceita compares the line before and after through iguais, so that
 * helper's idea of sameness decides what counts as a change. Loading, inserting, removing and
 * clearing end by renumbering, since each can leave a line without its right place.
 */
#include "LinhasGrelha.h"

#include <QDateTime>

namespace {

Money quantiaDe(const QVariant &v) {
  if (v.metaType() == QMetaType::fromType<Money>())
    return v.value<Money>();
  // Null and blank text give a default amount here, so fromVariant is only handed something to
  // convert.
  return v.isNull() || v.toString().trimmed().isEmpty() ? Money() : Money::fromVariant(v);
}

} // namespace

Money LinhaGrelha::quantia(const QString &coluna) const {
  return quantiaDe(valor(coluna));
}

QDate LinhaGrelha::dia(const QString &coluna) const {
  const QVariant v = valor(coluna);
  if (v.isNull())
    return {};
  if (v.metaType() == QMetaType::fromType<QDate>())
    return v.toDate();
  if (v.metaType() == QMetaType::fromType<QDateTime>())
    return v.toDateTime().date();
  // Ten characters cover the day alone: "2026-03-05 14:30" is read as 2026-03-05. Text in another
  // layout gives an invalid date.
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

namespace {

// Two values of a cell alike: amounts by their value, the rest as the same value or the same text.
bool iguais(const QVariant &a, const QVariant &b, bool vazioIgualAZero = false) {
  const QMetaType money = QMetaType::fromType<Money>();
  const auto vazio = [](const QVariant &v) { return v.isNull() || v.toString().isEmpty(); };
  // With the flag on, a null cell against an amount goes by quantiaDe and equals Money(). With it
  // off, the same pair stops at the null test below and counts as different.
  if (vazioIgualAZero && (a.metaType() == money || b.metaType() == money || (vazio(a) && vazio(b))))
    return quantiaDe(a) == quantiaDe(b);
  if (a.isNull() || b.isNull())
    return a.isNull() == b.isNull();
  if (a.metaType() == money || b.metaType() == money)
    return quantiaDe(a) == quantiaDe(b);
  // The text comparison keeps a number 5 and a typed "5" alike, so retyping a value in another
  // type marks nothing.
  return a == b || a.toString() == b.toString();
}

} // namespace

LinhaGrelha LinhasGrelha::branca() const {
  LinhaGrelha l;
  for (const QString &c : colunas)
    l.valores.insert(c, QVariant());
  return l;
}

bool LinhasGrelha::Vazia(int i) const {
  return i < 0 || i >= Quantas() || vazia(m_linhas.at(i));
}

bool LinhasGrelha::vazia(const LinhaGrelha &l) const {
  // With a key column, nothing else counts: a line with amounts but no key is still blank.
  if (!chave.isEmpty())
    return l.texto(chave).isEmpty();
  for (const QVariant &v : l.valores)
    if (!v.isNull() && !v.toString().isEmpty())
      return false;
  return true;
}

void LinhasGrelha::numera() {
  if (numero.isEmpty())
    return;
  for (int i = 0; i < Quantas(); ++i)
    m_linhas[i].valores.insert(numero, i + 1);
}

void LinhasGrelha::acabaEmBranco() {
  // Example: two filled lines, linhaEmBranco on and minimo 5: this adds a third line, the loop
  // adds two more, and the numbering comes last to cover them all.
  if (linhaEmBranco && (m_linhas.isEmpty() || !Vazia(Quantas() - 1)))
    m_linhas << branca();
  while (Quantas() < minimo)
    m_linhas << branca();
  numera();
}

void LinhasGrelha::Gravadas() {
  m_removidas.clear();
  m_alteradas = false;
  for (LinhaGrelha &l : m_linhas) {
    l.alterada = false;
    // Blank lines stay unread; marked as read, they would be put among the removed ones by Remove
    // and reach the save as stored lines.
    if (!vazia(l)) {
      l.lida = true;
      l.aceites = l.valores;
    }
  }
}

void LinhasGrelha::Carrega(const QVector<QVariantMap> &lidas) {
  m_linhas.clear();
  m_removidas.clear();
  m_alteradas = false;
  for (const QVariantMap &m : lidas) {
    // Starting from a blank line gives every grid column an entry, null when the row lacks it;
    // columns of the row outside the grid are kept too.
    LinhaGrelha l = branca();
    for (auto it = m.constBegin(); it != m.constEnd(); ++it)
      l.valores.insert(it.key(), it.value());
    l.aceites = l.valores;
    l.lida = true;
    m_linhas << l;
  }
  acabaEmBranco();
}

int LinhasGrelha::Insere(int antes) {
  const int n = antes < 0 || antes > Quantas() ? Quantas() : antes;
  m_linhas.insert(n, branca());
  numera();
  return n;
}

bool LinhasGrelha::Remove(int i) {
  if (i < 0 || i >= Quantas())
    return false;
  // Copied, and its blankness tested, before removeAt takes the line out and the index comes to
  // mean the next one.
  const LinhaGrelha l = m_linhas.at(i);
  const bool muda = l.lida || !Vazia(i);
  if (l.lida)
    m_removidas << l;
  m_linhas.removeAt(i);
  if (mantemQuantas)
    m_linhas << branca();
  m_alteradas = m_alteradas || muda;
  acabaEmBranco();
  return muda;
}

void LinhasGrelha::Poe(int i, const QString &coluna, const QVariant &v) {
  if (i >= 0 && i < Quantas())
    m_linhas[i].valores.insert(coluna, v);
}

void LinhasGrelha::Marca(int i, const CarimboLinha &carimbo) {
  if (i < 0 || i >= Quantas())
    return;
  m_linhas[i].alterada = true;
  m_alteradas = true;
  Carimba(i, carimbo);
}

void LinhasGrelha::Carimba(int i, const CarimboLinha &carimbo) {
  if (i < 0 || i >= Quantas())
    return;
  LinhaGrelha &l = m_linhas[i];
  if (!colunaUtilizador.isEmpty())
    l.valores.insert(colunaUtilizador, carimbo.utilizador);
  if (!colunaData.isEmpty())
    l.valores.insert(colunaData, carimbo.data);
  // The null test keeps the first day: later changes to the same typed line find it filled and
  // leave it.
  if (!colunaRegisto.isEmpty() && !l.lida && l.valor(colunaRegisto).isNull())
    l.valores.insert(colunaRegisto, carimbo.data);
}

bool LinhasGrelha::Aceita(int i, const QString &coluna, const QVariant &v, const CarimboLinha &carimbo) {
  if (i < 0 || i >= Quantas())
    return false;
  // A copy, since the overload writes into this same line before comparing with it.
  const LinhaGrelha antes = m_linhas.at(i);
  return Aceita(i, coluna, v, carimbo, antes);
}

bool LinhasGrelha::Aceita(int i, const QString &coluna, const QVariant &v, const CarimboLinha &carimbo,
                          const LinhaGrelha &antes) {
  if (i < 0 || i >= Quantas())
    return false;
  LinhaGrelha &l = m_linhas[i];
  l.valores.insert(coluna, v);
  l.aceites.insert(coluna, v);
  bool mudou = false;
  // All columns are compared, not just the typed one, because rules may have set other cells
  // through Poe since `antes` was taken.
  for (const QString &c : colunas)
    mudou = mudou || !iguais(antes.valor(c), l.valor(c), vazioIgualAZero);
  // A typed line left blank keeps nothing to save; one emptied still changed the lines.
  bool carimba = carimbaEm.isEmpty();
  for (const QString &c : carimbaEm)
    carimba = carimba || !iguais(antes.valor(c), l.valor(c), vazioIgualAZero);
  // Three outcomes for a changed line: marked and stamped, marked only (the change is outside
  // carimbaEm), or, for a typed line now blank, unmarked.
  if (mudou && (l.lida || !Vazia(i)) && carimba) {
    Marca(i, carimbo);
  } else if (mudou && (l.lida || !Vazia(i))) {
    l.alterada = true;
    m_alteradas = true;
  } else if (mudou) {
    l.alterada = false;
    m_alteradas = m_alteradas || !vazia(antes);
  }
  // Last, as adding lines may move the storage that `l` refers to.
  if (i == Quantas() - 1)
    acabaEmBranco();
  return mudou;
}

bool LinhasGrelha::Limpa(int i) {
  if (i < 0 || i >= Quantas())
    return false;
  const bool muda = m_linhas.at(i).lida || !Vazia(i);
  // Read before the line is replaced, which would lose it.
  const bool lida = m_linhas.at(i).lida;
  m_linhas[i] = branca();
  // A stored line emptied is still the stored line: the save removes or rewrites it.
  m_linhas[i].lida = lida;
  m_linhas[i].alterada = muda;
  m_alteradas = m_alteradas || muda;
  // The blank line came without its number.
  numera();
  return muda;
}

// `i` must be a valid index: at() does not accept one out of range.
QVariantList LinhasGrelha::Valores(int i) const {
  QVariantList v;
  for (const QString &c : colunas)
    v << m_linhas.at(i).valor(c);
  return v;
}
