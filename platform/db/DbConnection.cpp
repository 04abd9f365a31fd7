#include "DbConnection.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

QString nextConnectionName() {
  static QAtomicInteger<quint64> counter = 0;
  return QStringLiteral("qv_%1").arg(++counter);
}

QString describe(const QSqlError &e) {
  QString t = e.databaseText().trimmed();
  if (t.isEmpty())
    t = e.text().trimmed();
  return t;
}

} // namespace

std::unique_ptr<DbConnection> DbConnection::open(const QString &cs, const DbTimeouts &t, QString *error, bool create) {
  DbConnectionInfo info;
  if (!DbConnectionInfo::parse(cs, info, error))
    return nullptr;
  return open(info, t, error, create);
}

std::unique_ptr<DbConnection> DbConnection::open(const DbConnectionInfo &info, const DbTimeouts &t, QString *error,
                                                 bool create) {
  auto setError = [&](const QString &m) {
    if (error)
      *error = m;
  };
  std::unique_ptr<DbConnection> c(new DbConnection());
  c->info_ = info;
  c->dialect_ = DbDialect(info.engine);
  c->name_ = nextConnectionName();

  if (info.engine == DbEngine::SQLite) {
    const QString file = info.database.isEmpty() && info.file.isEmpty() ? QString() : info.sqliteFileFor();
    if (file.isEmpty()) {
      setError(QStringLiteral("A LIGAÇÃO SQLITE NÃO INDICA A BASE DE DADOS."));
      return nullptr;
    }
    if (!QFileInfo::exists(file)) {
      if (!create) {
        setError(QStringLiteral("A BASE DE DADOS %1 NÃO EXISTE (%2).").arg(info.database, file));
        return nullptr;
      }
      if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        setError(QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA %1.").arg(QFileInfo(file).absolutePath()));
        return nullptr;
      }
    }
    c->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name_);
    c->db_.setDatabaseName(file);
    // Several windows share one file: wait for a lock instead of failing at once.
    const int busyMs = qMax(1, t.connectSeconds) * 1000;
    c->db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
    if (!c->db_.open()) {
      setError(QStringLiteral("NÃO FOI POSSÍVEL ABRIR A BASE DE DADOS %1: %2").arg(file, describe(c->db_.lastError())));
      return nullptr;
    }
    // The rollback journal (not WAL): a transaction over attached databases then
    // commits atomically in all of them.
    c->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    c->exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    c->exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(busyMs));
    c->lastError_.clear();
    return c;
  }

  if (info.engine == DbEngine::PostgreSQL) {
    if (!info.database.isEmpty() && !DbConnectionInfo::isValidDatabaseName(info.database)) {
      setError(QStringLiteral("NOME DE BASE DE DADOS INVÁLIDO: %1").arg(info.database));
      return nullptr;
    }
    c->db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), c->name_);
    c->db_.setHostName(info.host);
    c->db_.setPort(info.port);
    c->db_.setDatabaseName(info.cluster);
    c->db_.setUserName(info.user);
    c->db_.setPassword(info.password);
    QString opts = QStringLiteral("connect_timeout=%1").arg(qMax(1, t.connectSeconds));
    if (!info.options.isEmpty())
      opts += ';' + info.options;
    c->db_.setConnectOptions(opts);
    if (!c->db_.open()) {
      setError(QStringLiteral("NÃO FOI POSSÍVEL LIGAR AO SERVIDOR %1:%2: %3")
                   .arg(info.host)
                   .arg(info.port)
                   .arg(describe(c->db_.lastError())));
      return nullptr;
    }
    c->exec(QStringLiteral("SET client_min_messages TO WARNING"));
    c->exec(QStringLiteral("SET statement_timeout = %1").arg(qMax(0, t.commandSeconds) * 1000));
    c->exec(QStringLiteral("SET DateStyle TO ISO, YMD"));
    if (!info.database.isEmpty()) {
      if (!c->databaseExists(info.database)) {
        if (!create) {
          setError(QStringLiteral("A BASE DE DADOS %1 NÃO EXISTE NO SERVIDOR %2.").arg(info.database, info.host));
          return nullptr;
        }
        if (!c->exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(info.database))) {
          setError(QStringLiteral("NÃO FOI POSSÍVEL CRIAR A BASE DE DADOS %1: %2").arg(info.database, c->lastError()));
          return nullptr;
        }
      }
      if (!c->exec(QStringLiteral("SET search_path TO %1").arg(info.database))) {
        setError(c->lastError());
        return nullptr;
      }
    }
    c->lastError_.clear();
    return c;
  }
  setError(QStringLiteral("FORNECEDOR DE BASE DE DADOS DESCONHECIDO."));
  return nullptr;
}

DbConnection::~DbConnection() {
  if (db_.isValid()) {
    if (depth_ > 0)
      db_.rollback();
    db_.close();
  }
  db_ = QSqlDatabase();
  if (!name_.isEmpty())
    QSqlDatabase::removeDatabase(name_);
}

bool DbConnection::fail(const QString &where, const QSqlError &e) {
  lastError_ = describe(e);
  if (lastError_.isEmpty())
    lastError_ = where;
  return false;
}

QString DbConnection::inlineParameters(const QString &sql, const QVariantList &params, bool *ok) const {
  // PostgreSQL: the driver would PREPARE, EXECUTE with the values written as
  // literals by its own formatValue, and DEALLOCATE: three round trips. The
  // same literals written here cost one. Placeholders inside quotes and
  // comments are left alone.
  QString out;
  out.reserve(sql.size() + params.size() * 8);
  int next = 0;
  *ok = true;
  const int n = sql.size();
  for (int i = 0; i < n; ++i) {
    const QChar ch = sql.at(i);
    if (ch == '\'' || ch == '"') {
      const int end = sql.indexOf(ch, i + 1);
      const int stop = end < 0 ? n - 1 : end;
      out += QStringView(sql).mid(i, stop - i + 1);
      i = stop;
      continue;
    }
    if (ch == '-' && i + 1 < n && sql.at(i + 1) == '-') {
      const int end = sql.indexOf('\n', i);
      const int stop = end < 0 ? n - 1 : end;
      out += QStringView(sql).mid(i, stop - i + 1);
      i = stop;
      continue;
    }
    if (ch == '/' && i + 1 < n && sql.at(i + 1) == '*') {
      const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
      const int stop = end < 0 ? n - 1 : end + 1;
      out += QStringView(sql).mid(i, stop - i + 1);
      i = stop;
      continue;
    }
    if (ch == '?') {
      if (next >= params.size()) {
        *ok = false;
        return QString();
      }
      const QVariant &v = params.at(next++);
      QSqlField f(QString(), v.metaType());
      f.setValue(v);
      out += db_.driver()->formatValue(f);
      continue;
    }
    out += ch;
  }
  if (next != params.size())
    *ok = false;
  return out;
}

bool DbConnection::prepareAndBind(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  q = QSqlQuery(db_);
  q.setForwardOnly(true);
  if (params.isEmpty())
    return true;
  if (!q.prepare(sql))
    return fail(sql, q.lastError());
  for (int i = 0; i < params.size(); ++i)
    q.bindValue(i, params.at(i));
  return true;
}

bool DbConnection::exec(const QString &sql, const QVariantList &params) {
  QSqlQuery q;
  return query(q, sql, params);
}

bool DbConnection::query(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  lastError_.clear();
  if (!params.isEmpty() && dialect_.isPostgres()) {
    bool counted = false;
    const QString text = inlineParameters(sql, params, &counted);
    if (!counted) {
      lastError_ = QStringLiteral("NÚMERO DE PARÂMETROS ERRADO NA INSTRUÇÃO: %1").arg(sql);
      return false;
    }
    q = QSqlQuery(db_);
    q.setForwardOnly(true);
    if (!q.exec(text))
      return fail(sql, q.lastError());
    return true;
  }
  if (!prepareAndBind(q, sql, params))
    return false;
  const bool ok = params.isEmpty() ? q.exec(sql) : q.exec();
  if (!ok)
    return fail(sql, q.lastError());
  return true;
}

QSqlQuery DbConnection::query(const QString &sql, const QVariantList &params) {
  QSqlQuery q;
  query(q, sql, params);
  return q;
}

QVariant DbConnection::scalar(const QString &sql, const QVariantList &params) {
  QSqlQuery q;
  if (!query(q, sql, params) || !q.next())
    return QVariant();
  return q.value(0);
}

QVariant DbConnection::insertReturningId(const QString &insertSql, const QVariantList &params, const QString &idColumn) {
  QSqlQuery q;
  if (!query(q, insertSql + QStringLiteral(" RETURNING ") + idColumn, params) || !q.next())
    return QVariant();
  return q.value(0);
}

bool DbConnection::begin() {
  lastError_.clear();
  if (depth_ == 0) {
    if (!db_.transaction())
      return fail(QStringLiteral("BEGIN"), db_.lastError());
  } else if (!exec(QStringLiteral("SAVEPOINT qv_sp%1").arg(depth_))) {
    return false;
  }
  ++depth_;
  return true;
}

bool DbConnection::commit() {
  if (depth_ <= 0)
    return false;
  --depth_;
  if (depth_ == 0) {
    if (!db_.commit()) {
      fail(QStringLiteral("COMMIT"), db_.lastError());
      db_.rollback();
      return false;
    }
    return true;
  }
  return exec(QStringLiteral("RELEASE SAVEPOINT qv_sp%1").arg(depth_));
}

bool DbConnection::rollback() {
  if (depth_ <= 0)
    return false;
  --depth_;
  if (depth_ == 0)
    return db_.rollback();
  const QString err = lastError_;
  const bool ok = exec(QStringLiteral("ROLLBACK TO SAVEPOINT qv_sp%1").arg(depth_)) &&
                  exec(QStringLiteral("RELEASE SAVEPOINT qv_sp%1").arg(depth_));
  if (!err.isEmpty())
    lastError_ = err;
  return ok;
}

bool DbConnection::tableExists(const QString &table) {
  QVariant v;
  if (dialect_.isSQLite()) {
    QString schema = QStringLiteral("main");
    QString name = table;
    if (table.contains('.')) {
      schema = table.section('.', 0, 0);
      name = table.section('.', 1);
    }
    if (!DbConnectionInfo::isValidDatabaseName(schema))
      return false;
    v = scalar(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type IN ('table','view') AND LOWER(name)=LOWER(?)")
                   .arg(schema),
               {name});
  } else {
    QString schema = info_.database;
    QString name = table;
    if (table.contains('.')) {
      schema = table.section('.', 0, 0);
      name = table.section('.', 1);
    }
    v = scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND table_name = LOWER(?)"),
               {schema, name});
  }
  return v.toInt() > 0;
}

QStringList DbConnection::columns(const QString &table) {
  QStringList out;
  QString schema = dialect_.isSQLite() ? QStringLiteral("main") : info_.database;
  QString name = table;
  if (table.contains('.')) {
    schema = table.section('.', 0, 0);
    name = table.section('.', 1);
  }
  if (!DbConnectionInfo::isValidDatabaseName(schema) && !(dialect_.isPostgres() && schema.isEmpty()))
    return out;
  QSqlQuery q;
  if (dialect_.isSQLite()) {
    if (!DbConnectionInfo::isValidDatabaseName(name) || !query(q, QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, name)))
      return out;
    while (q.next())
      out << q.value(1).toString();
  } else {
    if (!query(q, QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND table_name = LOWER(?) ORDER BY ordinal_position"),
               {schema, name}))
      return out;
    while (q.next())
      out << q.value(0).toString();
  }
  return out;
}

bool DbConnection::columnExists(const QString &table, const QString &column) {
  const QStringList cols = columns(table);
  for (const QString &c : cols)
    if (c.compare(column, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool DbConnection::databaseExists(const QString &databaseName) {
  if (!DbConnectionInfo::isValidDatabaseName(databaseName))
    return false;
  if (dialect_.isSQLite())
    return QFileInfo::exists(info_.sqliteFileFor(databaseName));
  return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = LOWER(?)"), {databaseName})
             .toInt() > 0;
}

bool DbConnection::attach(const QString &databaseName) {
  if (!DbConnectionInfo::isValidDatabaseName(databaseName)) {
    lastError_ = QStringLiteral("NOME DE BASE DE DADOS INVÁLIDO: %1").arg(databaseName);
    return false;
  }
  if (dialect_.isPostgres())
    return databaseExists(databaseName) || (lastError_ = QStringLiteral("A BASE DE DADOS %1 NÃO EXISTE.").arg(databaseName), false);
  if (databaseName.compare(info_.database, Qt::CaseInsensitive) == 0)
    return true; // itself: reachable as main and by its own name below
  for (const QString &a : attached_)
    if (a.compare(databaseName, Qt::CaseInsensitive) == 0)
      return true;
  const QString file = info_.sqliteFileFor(databaseName);
  if (!QFileInfo::exists(file)) {
    lastError_ = QStringLiteral("A BASE DE DADOS %1 NÃO EXISTE (%2).").arg(databaseName, file);
    return false;
  }
  if (!exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(databaseName), {file}))
    return false;
  attached_ << databaseName;
  return true;
}
