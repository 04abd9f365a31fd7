#pragma once
// The statements a connection keeps ready, by their text, the least recently
// used dropped first once there are more than the cache holds.
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <list>
#include <vector>

class DbStatementCache {
public:
  struct Entry {
    QSqlQuery query; // SQLite: the prepared statement
    QString name;    // PostgreSQL: its name on the server
    int placeholders = 0;
    QSqlRecord fields; // the columns of its rows, once read

    Entry() = default;
    Entry(Entry &&) noexcept = default; // moved, never copied, when a vector grows
    Entry &operator=(Entry &&) noexcept = default;
    bool whole = false; // PostgreSQL: a text without values the server will not prepare, sent whole each time
  };

  explicit DbStatementCache(int capacity) : capacity_(capacity) {}

  // The entry of that text, now the most recently used, or nullptr.
  Entry *find(const QString &key);
  // A new entry; those dropped to make room come back in *dropped.
  Entry &add(const QString &key, std::vector<Entry> *dropped);
  Entry take(const QString &key);
  std::vector<Entry> takeAll();
  int size() const { return int(index_.size()); }

private:
  struct Node {
    QString key;
    Entry entry;
  };
  std::list<Node> lru_; // most recently used first
  QHash<QString, std::list<Node>::iterator> index_;
  int capacity_;
};
