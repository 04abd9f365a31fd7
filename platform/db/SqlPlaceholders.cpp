#include "SqlPlaceholders.h"

namespace SqlPlaceholders {

namespace {

// Index of the last character of the quoted text, quoted name or comment that
// starts at i, or -1 when none starts there.
qsizetype skipEnd(const QString &sql, qsizetype i) {
  const qsizetype n = sql.size();
  const QChar ch = sql.at(i);
  if (ch == '\'' || ch == '"') {
    // A doubled quote inside closes and reopens: the same text either way.
    const qsizetype end = sql.indexOf(ch, i + 1);
    return end < 0 ? n - 1 : end;
  }
  if (ch == '-' && i + 1 < n && sql.at(i + 1) == '-') {
    const qsizetype end = sql.indexOf('\n', i);
    return end < 0 ? n - 1 : end;
  }
  if (ch == '/' && i + 1 < n && sql.at(i + 1) == '*') {
    const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
    return end < 0 ? n - 1 : end + 1;
  }
  return -1;
}

} // namespace

QString replace(const QString &sql, const std::function<QString(int)> &text, int *count) {
  QString out;
  out.reserve(sql.size() + 16);
  int next = 0;
  const qsizetype n = sql.size();
  qsizetype copied = 0; // sql[copied, i) is still to be copied
  for (qsizetype i = 0; i < n; ++i) {
    const qsizetype end = skipEnd(sql, i);
    if (end >= 0) {
      i = end;
      continue;
    }
    if (sql.at(i) == '?') {
      out += QStringView(sql).mid(copied, i - copied);
      out += text(next++);
      copied = i + 1;
    }
  }
  out += QStringView(sql).mid(copied);
  if (count)
    *count = next;
  return out;
}

int count(const QString &sql) {
  int found = 0;
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const qsizetype end = skipEnd(sql, i);
    if (end >= 0)
      i = end;
    else if (sql.at(i) == '?')
      ++found;
  }
  return found;
}

} // namespace SqlPlaceholders
