/*
 * A list in order of use holds the entries and a hash finds their nodes by key; both change
 * together, and removed entries are moved out to the caller.
 */
#include "DbStatementCache.h"

DbStatementCache::Entry *DbStatementCache::find(const QString &key) {
  const auto it = index_.constFind(key);
  if (it == index_.constEnd())
    return nullptr;
  lru_.splice(lru_.begin(), lru_, *it); // the iterators stay valid
  return &lru_.front().entry;
}

DbStatementCache::Entry &DbStatementCache::add(const QString &key, std::vector<Entry> *dropped) {
  // An entry already under this key also goes to *dropped.
  if (index_.contains(key))
    dropped->push_back(take(key));
  // Room is made before inserting: with capacity 2 and two entries, one goes. At capacity 0 the
  // new entry still stays.
  while (!lru_.empty() && int(lru_.size()) >= capacity_) {
    index_.remove(lru_.back().key);
    dropped->push_back(std::move(lru_.back().entry));
    lru_.pop_back();
  }
  lru_.push_front(Node{key, Entry()});
  index_.insert(key, lru_.begin());
  return lru_.front().entry;
}

DbStatementCache::Entry DbStatementCache::take(const QString &key) {
  const auto it = index_.find(key);
  if (it == index_.end())
    return Entry();
  Entry e = std::move((*it)->entry);
  lru_.erase(*it);
  // Last, since the list erase reads its position through it.
  index_.erase(it);
  return e;
}

std::vector<DbStatementCache::Entry> DbStatementCache::takeAll() {
  std::vector<Entry> all;
  all.reserve(lru_.size());
  for (Node &n : lru_)
    all.push_back(std::move(n.entry));
  lru_.clear();
  index_.clear();
  return all;
}
