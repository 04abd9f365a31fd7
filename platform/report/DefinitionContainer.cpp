/*
 * Holds entries, styles and page texts in memory and turns them into a compact JSON block and
 * back. Entries and styles sit in lists and are found by a linear search on their key, ignoring
 * letter case; adding goes through that same search, so a key is not stored twice. toBlock writes
 * the lists in their current order, and fromBlock builds a new container, returning it only when
 * the whole block passes its checks. The two field functions work apart from this state, on
 * fixed-width text records passed in by the caller.
 */
#include "DefinitionContainer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

const QString FormatName = QStringLiteral("qv-definition");
// fromBlock refuses a block with a higher number than this, so raising it makes builds with the
// lower value reject new blocks.
constexpr int FormatVersion = 1;

QJsonObject toJson(const QMap<QString, QString> &map) {
  QJsonObject o;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    o.insert(it.key(), it.value());
  return o;
}

// A value that is not a JSON string becomes an empty string here, without an error.
QMap<QString, QString> fromJson(const QJsonObject &o) {
  QMap<QString, QString> map;
  for (auto it = o.constBegin(); it != o.constEnd(); ++it)
    map.insert(it.key(), it.value().toString());
  return map;
}

// The returned pointer leads into the list itself, so adding or removing items can leave it
// dangling.
template <class T> T *findKey(QList<T> &list, const QString &key) {
  for (auto &item : list)
    if (item.key.compare(key, Qt::CaseInsensitive) == 0)
      return &item;
  return nullptr;
}

template <class T> bool removeKey(QList<T> &list, const QString &key) {
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list.at(i).key.compare(key, Qt::CaseInsensitive) == 0) {
      list.removeAt(i);
      return true;
    }
  return false;
}

} // namespace

void DefinitionContainer::clear() {
  entries_.clear();
  styles_.clear();
  pageTexts_.clear();
}

DefinitionContainer::Entry *DefinitionContainer::entry(const QString &key) {
  return findKey(entries_, key);
}

const DefinitionContainer::Entry *DefinitionContainer::entry(const QString &key) const {
  // The cast only lets both overloads share findKey, which does not change any item.
  return findKey(const_cast<QList<Entry> &>(entries_), key);
}

// An existing entry is returned as it is, with its first spelling: after adding "Total", asking
// for "TOTAL" yields the "Total" entry. The reference may not survive a later append or removal.
DefinitionContainer::Entry &DefinitionContainer::addEntry(const QString &key) {
  if (Entry *e = entry(key))
    return *e;
  entries_.append(Entry{key, {}});
  return entries_.last();
}

bool DefinitionContainer::removeEntry(const QString &key) {
  return removeKey(entries_, key);
}

// The entry key ignores letter case, but the name must match exactly. An unknown entry or name
// gives an empty string.
QString DefinitionContainer::text(const QString &entryKey, const QString &name) const {
  const Entry *e = entry(entryKey);
  return e ? e->texts.value(name) : QString();
}

// Creates the entry when it is missing and overwrites any earlier value under the same name.
void DefinitionContainer::setText(const QString &entryKey, const QString &name, const QString &value) {
  addEntry(entryKey).texts.insert(name, value);
}

DefinitionContainer::Style *DefinitionContainer::style(const QString &key) {
  return findKey(styles_, key);
}

const DefinitionContainer::Style *DefinitionContainer::style(const QString &key) const {
  return findKey(const_cast<QList<Style> &>(styles_), key);
}

DefinitionContainer::Style &DefinitionContainer::addStyle(const QString &key) {
  if (Style *s = style(key))
    return *s;
  styles_.append(Style{key, {}, {}});
  return styles_.last();
}

bool DefinitionContainer::removeStyle(const QString &key) {
  return removeKey(styles_, key);
}

QByteArray DefinitionContainer::toBlock() const {
  QJsonArray entries;
  for (const Entry &e : entries_)
    entries.append(QJsonObject{{QStringLiteral("key"), e.key}, {QStringLiteral("texts"), toJson(e.texts)}});
  QJsonArray styles;
  for (const Style &s : styles_) {
    QJsonObject o{{QStringLiteral("key"), s.key}, {QStringLiteral("values"), toJson(s.values)}};
    // Picture bytes need Base64 to fit in a JSON string. An empty picture is left out, and
    // fromBlock reads the absent member back as empty.
    if (!s.picture.isEmpty())
      o.insert(QStringLiteral("picture"), QString::fromLatin1(s.picture.toBase64()));
    styles.append(o);
  }
  const QJsonObject root{{QStringLiteral("format"), FormatName},
                         {QStringLiteral("version"), FormatVersion},
                         {QStringLiteral("entries"), entries},
                         {QStringLiteral("styles"), styles},
                         {QStringLiteral("pageTexts"), toJson(pageTexts_)}};
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<DefinitionContainer> DefinitionContainer::fromBlock(const QByteArray &block, QString *error) {
  // The error pointer may be null; the caller then learns of the failure only from the empty
  // result.
  auto fail = [error](const QString &why) {
    if (error)
      *error = QStringLiteral("Definição inválida: %1").arg(why);
    return std::nullopt;
  };
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(block.trimmed(), &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject())
    return fail(QStringLiteral("o conteúdo não pode ser lido."));
  const QJsonObject root = doc.object();
  if (root.value(QStringLiteral("format")).toString() != FormatName)
    return fail(QStringLiteral("não é uma definição guardada por este programa."));
  // A missing or non-numeric version reads as 0 and passes.
  if (root.value(QStringLiteral("version")).toInt() > FormatVersion)
    return fail(QStringLiteral("foi guardada por uma versão mais recente do programa."));
  DefinitionContainer c;
  // Keys already read (letter case aside, as entry() finds them), so that a
  // large definition reads in one pass.
  QSet<QString> seen;
  for (const QJsonValue &v : root.value(QStringLiteral("entries")).toArray()) {
    const QJsonObject o = v.toObject();
    const QString key = o.value(QStringLiteral("key")).toString();
    if (key.isEmpty() || seen.contains(key.toCaseFolded()))
      return fail(QStringLiteral("entrada sem chave ou repetida."));
    seen.insert(key.toCaseFolded());
    c.entries_.append(Entry{key, fromJson(o.value(QStringLiteral("texts")).toObject())});
  }
  // Entries and styles have separate key spaces, so a style may share its key with an entry.
  seen.clear();
  for (const QJsonValue &v : root.value(QStringLiteral("styles")).toArray()) {
    const QJsonObject o = v.toObject();
    const QString key = o.value(QStringLiteral("key")).toString();
    if (key.isEmpty() || seen.contains(key.toCaseFolded()))
      return fail(QStringLiteral("estilo sem chave ou repetido."));
    seen.insert(key.toCaseFolded());
    const QByteArray picture = o.value(QStringLiteral("picture")).toString().toLatin1();
    // Strict decoding makes a damaged picture fail the whole load instead of skipping bad
    // characters.
    const auto decoded = QByteArray::fromBase64Encoding(picture, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
      return fail(QStringLiteral("a imagem do estilo %1 está danificada.").arg(key));
    c.styles_.append(Style{key, fromJson(o.value(QStringLiteral("values")).toObject()), *decoded});
  }
  c.pageTexts_ = fromJson(root.value(QStringLiteral("pageTexts")).toObject());
  return c;
}

// Positions count from 1. With "ABC", position 3 and width 4, the result is "C" plus three spaces;
// a range wholly past the end gives only spaces.
QString DefinitionContainer::field(const QString &record, int pos, int width) {
  if (pos < 1 || width < 1)
    return {};
  return record.mid(pos - 1, width).leftJustified(width, u' ');
}

void DefinitionContainer::setField(QString &record, int pos, int width, const QString &value) {
  if (pos < 1 || width < 1)
    return;
  // The record must reach the end of the field before replacing. For "AB", position 4, width 3 and
  // value "XYZW", end is 6, the record is padded to six characters, and the cut value gives "AB
  // XYZ".
  const int end = pos - 1 + width;
  if (record.size() < end)
    record = record.leftJustified(end, u' ');
  record.replace(pos - 1, width, value.left(width).leftJustified(width, u' '));
}
