// The placeholder scanner and the statements written with values in it: the
// input is the statement (its first line also gives a text value). Whatever
// the text, the scanner must count what it replaces, leave the statement as it
// was when each placeholder is written back, and a text value written in as the
// driver's literal must never open a placeholder or a quote of its own.
#include "platform/db/SqlPlaceholders.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
  if (!ok)
    std::abort();
}

const QSqlDriver *driver() {
  static const QSqlDriver *d = [] {
    // The driver plug-ins load through an application object.
    static int argc = 1;
    static char name[] = "fuzz_sql_placeholders";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
    return db.driver();
  }();
  return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  int n = -1;
  int calls = 0;
  const QString same = SqlPlaceholders::replace(
      sql,
      [&](int i) {
        check(i == calls++);
        return QStringLiteral("?");
      },
      &n);
  check(n == calls);
  check(n == SqlPlaceholders::count(sql));
  check(same == sql);

  const QString empty = SqlPlaceholders::replace(
      sql, [](int) { return QString(); }, nullptr);
  check(empty.size() == sql.size() - n);

  // Numbered parameters bring no placeholder of their own.
  const QString numbered = SqlPlaceholders::replace(
      sql, [](int i) { return QStringLiteral("$%1").arg(i + 1); }, nullptr);
  check(SqlPlaceholders::count(numbered) == 0);

  // The first line as a text value in every placeholder of a plain statement.
  const QString value = sql.section('\n', 0, 0);
  QSqlField f{QString(), QMetaType(QMetaType::QString)};
  f.setValue(value);
  const QString literal = driver()->formatValue(f);
  const QString plain = QStringLiteral("SELECT ? FROM T WHERE A = ? AND B = 1");
  const QString written = SqlPlaceholders::replace(
      plain, [&](int) { return literal; }, nullptr);
  check(SqlPlaceholders::count(written) == 0);
  check(written.endsWith(QStringLiteral(" AND B = 1")));
  return 0;
}
