#pragma once
// The container of a stored definition (listing design, print model, user
// screen, chart): an ordered list of entries keyed "E1", "E2"... whose named
// texts hold fixed-width records, format styles keyed "F1", "ICON", "LOGO"...
// with their values and an optional picture, and the page texts (header and
// footer strings, print texts). It is a plain value saved as one block, in a
// file or a database column; the meaning of each record belongs to its readers.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class DefinitionContainer {
public:
  struct Entry {
    QString key;
    QMap<QString, QString> texts;
    bool operator==(const Entry &) const = default;
  };
  struct Style {
    QString key;
    QMap<QString, QString> values;
    QByteArray picture; // the picture file's bytes (PNG, JPEG, BMP...), empty when none
    bool operator==(const Style &) const = default;
  };

  bool isEmpty() const { return entries_.isEmpty() && styles_.isEmpty() && pageTexts_.isEmpty(); }
  void clear();

  const QList<Entry> &entries() const { return entries_; }
  Entry *entry(const QString &key);
  const Entry *entry(const QString &key) const;
  // The entry with that key, appended when missing.
  Entry &addEntry(const QString &key);
  bool removeEntry(const QString &key);
  // A named text of an entry; empty when either is missing.
  QString text(const QString &entryKey, const QString &name) const;
  void setText(const QString &entryKey, const QString &name, const QString &value);

  const QList<Style> &styles() const { return styles_; }
  Style *style(const QString &key);
  const Style *style(const QString &key) const;
  Style &addStyle(const QString &key);
  bool removeStyle(const QString &key);

  QString pageText(const QString &name) const { return pageTexts_.value(name); }
  void setPageText(const QString &name, const QString &value) { pageTexts_.insert(name, value); }
  const QMap<QString, QString> &pageTexts() const { return pageTexts_; }

  // The whole container as one block, and back. A block that cannot be read
  // gives nullopt and a Portuguese message in `error`.
  QByteArray toBlock() const;
  static std::optional<DefinitionContainer> fromBlock(const QByteArray &block, QString *error = nullptr);

  // Fixed-width records: the field of `width` characters at position `pos`
  // (from 1). A record shorter than the field reads as padded with blanks.
  static QString field(const QString &record, int pos, int width);
  // Writes `value` into the field, cut or padded with blanks to its width;
  // the record is padded with blanks as far as needed.
  static void setField(QString &record, int pos, int width, const QString &value);

  bool operator==(const DefinitionContainer &) const = default;

private:
  QList<Entry> entries_;
  QList<Style> styles_;
  QMap<QString, QString> pageTexts_;
};
