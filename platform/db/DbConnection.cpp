#include "DbConnection.h"

#include "DbBufferedResult.h"
#include "SqlPlaceholders.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

namespace {

QString nextConnectionName() {
  static QAtomicInteger<quint64> counter = 0;
  return QStringLiteral("qv_%1").arg(++counter);
}

// The values a kept statement runs with, set in one assignment: binding them
// one by one makes Qt write a placeholder name and look it up for each value.
struct ValoresLigados : QSqlResult {
  using QSqlResult::boundValues;
};

QVariantList &valoresLigados(const QSqlQuery &q) {
  constexpr auto valores = &ValoresLigados::boundValues;
  return (q.result()->*valores)();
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
  c->statements_ = std::make_unique<DbStatementCache>(StatementCacheSize);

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
    c->db_ = QSqlDatabase::addDatabase(c->dialect_.driverName(), c->name_);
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
    c->db_ = QSqlDatabase::addDatabase(c->dialect_.driverName(), c->name_);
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
    // Statements prepared on the server end with the session.
    statements_.reset();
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

namespace {

// Rows read ahead into the result a caller gets from a statement the
// connection keeps; a longer result reads the rest from the statement itself.
constexpr int ReadAhead = 256;

enum class StatementKind { Data, Schema, Other };

// Data statements are kept for the next time; a change of tables, attached
// databases or settings makes the kept ones stale.
StatementKind kindOf(const QString &sql) {
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n && (sql.at(i).isSpace() || sql.at(i) == '('))
    ++i;
  qsizetype j = i;
  while (j < n && sql.at(j).isLetter())
    ++j;
  const QStringView w = QStringView(sql).mid(i, j - i);
  auto is = [&w](const char *k) { return w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
  if (is("SELECT") || is("INSERT") || is("UPDATE") || is("DELETE") || is("WITH") || is("VALUES") || is("REPLACE"))
    return StatementKind::Data;
  if (is("CREATE") || is("ALTER") || is("DROP") || is("ATTACH") || is("DETACH") || is("SET") || is("RESET"))
    return StatementKind::Schema;
  return StatementKind::Other;
}

// The type PostgreSQL gives a literal written into a statement. A prepared
// statement declares it for the same parameter, so that the value means what
// it meant written in (a parameter left to the context could take 12.5 as an
// integer and round it); texts, dates and nulls stay for the context to decide.
QString literalType(const QString &lit) {
  if (lit == QLatin1String("TRUE") || lit == QLatin1String("FALSE"))
    return QStringLiteral("boolean");
  const qsizetype n = lit.size();
  qsizetype i = n > 0 && lit.at(0) == '-' ? 1 : 0;
  const qsizetype digitsFrom = i;
  while (i < n && lit.at(i).isDigit())
    ++i;
  if (i == digitsFrom)
    return QStringLiteral("unknown");
  if (i == n) {
    bool fits = false;
    const qlonglong v = lit.toLongLong(&fits);
    if (!fits)
      return QStringLiteral("numeric");
    return v >= INT_MIN && v <= INT_MAX ? QStringLiteral("integer") : QStringLiteral("bigint");
  }
  if (lit.at(i) == '.') {
    ++i;
    while (i < n && lit.at(i).isDigit())
      ++i;
  }
  if (i < n && (lit.at(i) == 'e' || lit.at(i) == 'E')) {
    ++i;
    if (i < n && (lit.at(i) == '+' || lit.at(i) == '-'))
      ++i;
    const qsizetype expFrom = i;
    while (i < n && lit.at(i).isDigit())
      ++i;
    if (i == expFrom)
      return QStringLiteral("unknown");
  }
  return i == n ? QStringLiteral("numeric") : QStringLiteral("unknown");
}

} // namespace

int DbConnection::cachedStatements() const {
  return statements_ ? statements_->size() : 0;
}

QString DbConnection::literal(const QVariant &v) const {
  QSqlField f(QString(), v.metaType());
  f.setValue(v);
  return db_.driver()->formatValue(f);
}

void DbConnection::newQuery(QSqlQuery &q) {
  q = QSqlQuery(db_);
  // PostgreSQL streams a forward-only result over the connection, and the next
  // statement throws its unread rows away: a loop that runs statements while
  // it reads would lose rows without an error. The client holds the whole
  // result instead. SQLite steps its statements independently.
  q.setForwardOnly(!dialect_.isPostgres());
}

bool DbConnection::runOnce(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  newQuery(q);
  if (params.isEmpty()) {
    if (!q.exec(sql))
      return fail(sql, q.lastError());
    return true;
  }
  if (dialect_.isPostgres()) {
    // A statement seen once goes with its values written in as the driver's
    // own literals (the text it would send with EXECUTE): one round trip
    // instead of PREPARE, EXECUTE and DEALLOCATE.
    int found = 0;
    const QString text = SqlPlaceholders::replace(
        sql, [&](int i) { return i < params.size() ? literal(params.at(i)) : QString(); }, &found);
    if (found != params.size()) {
      lastError_ = QStringLiteral("NÚMERO DE PARÂMETROS ERRADO NA INSTRUÇÃO: %1").arg(sql);
      return false;
    }
    if (!q.exec(text))
      return fail(sql, q.lastError());
    return true;
  }
  if (!q.prepare(sql))
    return fail(sql, q.lastError());
  for (int i = 0; i < params.size(); ++i)
    q.bindValue(i, params.at(i));
  if (!q.exec())
    return fail(sql, q.lastError());
  return true;
}

bool DbConnection::runPrepared(QSqlQuery *wanted, const QString &sql, const QVariantList &params) {
  QSqlQuery unused;
  QSqlQuery &q = wanted ? *wanted : unused;
  // SQLite: prepared once, bound again each time.
  DbStatementCache::Entry *e = statements_->find(sql);
  if (!e) {
    const int placeholders = SqlPlaceholders::count(sql);
    if (placeholders != params.size())
      return runOnce(q, sql, params); // the driver says what is wrong
    QSqlQuery st(db_);
    st.setForwardOnly(true);
    if (!st.prepare(sql)) {
      q = std::move(st);
      return fail(sql, q.lastError());
    }
    std::vector<DbStatementCache::Entry> dropped;
    e = &statements_->add(sql, &dropped);
    e->query = std::move(st);
    e->placeholders = placeholders;
    release(std::move(dropped));
  }
  if (e->placeholders != params.size())
    return runOnce(q, sql, params);
  QSqlQuery &st = e->query;
  // The precision asked of the connection now, not when the statement was kept.
  st.setNumericalPrecisionPolicy(db_.numericalPrecisionPolicy());
  valoresLigados(st) = params;
  if (!wanted) { // run for its effect only: no rows to hand over
    if (!st.exec()) {
      const QSqlError err = st.lastError();
      statements_->take(sql); // prepared afresh next time
      return fail(sql, err);
    }
    st.finish();
    return true;
  }
  auto *r = new DbBufferedResult(db_.driver());
  q = QSqlQuery(r);
  if (!st.exec()) {
    const QSqlError err = st.lastError();
    statements_->take(sql); // prepared afresh next time
    r->failed(sql, err);
    return fail(sql, err);
  }
  r->takeFrom(st, ReadAhead, e->fields);
  if (r->keptStatement())
    statements_->take(sql); // the result holds it until its rows are read
  return true;
}

int DbConnection::prepareOnServer(const QString &name, const QString &sql, const QStringList &types) {
  QString text = QStringLiteral("PREPARE ") + name;
  if (!types.isEmpty())
    text += QStringLiteral(" (") + types.join(QStringLiteral(", ")) + ')';
  text += QStringLiteral(" AS ") + SqlPlaceholders::replace(
                                       sql, [](int i) { return QStringLiteral("$%1").arg(i + 1); }, nullptr);
  QSqlQuery q(db_);
  // A statement the server will not prepare (a parameter it cannot type)
  // would abort the open transaction: the attempt gets a savepoint of its own.
  const bool guarded = depth_ > 0;
  if (guarded && !q.exec(QStringLiteral("SAVEPOINT qv_prepare")))
    return -1;
  const bool ok = q.exec(text);
  if (guarded) {
    if (!ok)
      q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT qv_prepare"));
    q.exec(QStringLiteral("RELEASE SAVEPOINT qv_prepare"));
  }
  return ok ? 1 : 0;
}

bool DbConnection::runOnServer(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  // PostgreSQL: a statement that comes again is prepared on the server, which
  // then neither parses nor plans it again; each use is one EXECUTE.
  QStringList literals, types;
  literals.reserve(params.size());
  types.reserve(params.size());
  for (const QVariant &v : params) {
    literals << literal(v);
    types << literalType(literals.constLast());
  }
  const QString key = sql + QChar(0x1f) + types.join(',');
  DbStatementCache::Entry *e = statements_->find(key);
  if (!e) {
    std::vector<DbStatementCache::Entry> dropped;
    e = &statements_->add(key, &dropped);
    e->placeholders = SqlPlaceholders::count(sql);
    release(std::move(dropped));
    return runOnce(q, sql, params);
  }
  if (e->refused || e->placeholders != params.size())
    return runOnce(q, sql, params);
  if (e->name.isEmpty()) {
    const QString name = QStringLiteral("qv_st%1").arg(++statementNumber_);
    const int prepared = prepareOnServer(name, sql, types);
    if (prepared <= 0) {
      e->refused = prepared == 0;
      return runOnce(q, sql, params);
    }
    e->name = name;
  }
  const QString text = params.isEmpty()
                           ? QStringLiteral("EXECUTE ") + e->name
                           : QStringLiteral("EXECUTE %1 (%2)").arg(e->name, literals.join(QStringLiteral(", ")));
  QSqlQuery ran;
  newQuery(ran);
  if (!ran.exec(text)) {
    const QSqlError err = ran.lastError();
    q = std::move(ran);
    // A table changed by another connection can change what the statement
    // returns; the server then refuses the plan it kept: prepared afresh next time.
    if (err.nativeErrorCode() == QLatin1String("0A000")) {
      std::vector<DbStatementCache::Entry> stale;
      stale.push_back(statements_->take(key));
      release(std::move(stale));
    }
    return fail(sql, err);
  }
  // The columns are known from the last use: the caller reads the rows
  // without the driver describing them again.
  auto *r = new DbBufferedResult(db_.driver());
  r->takeFrom(ran, ReadAhead, e->fields);
  q = QSqlQuery(r);
  return true;
}

void DbConnection::release(std::vector<DbStatementCache::Entry> &&dropped) {
  for (DbStatementCache::Entry &e : dropped) {
    if (!e.name.isEmpty()) {
      QSqlQuery q(db_);
      q.exec(QStringLiteral("DEALLOCATE ") + e.name);
    }
  }
  dropped.clear(); // SQLite statements are finalised here
}

void DbConnection::dropStatements() {
  if (statements_ && statements_->size() > 0)
    release(statements_->takeAll());
}

bool DbConnection::exec(const QString &sql, const QVariantList &params) {
  return run(nullptr, sql, params);
}

bool DbConnection::query(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  return run(&q, sql, params);
}

bool DbConnection::run(QSqlQuery *q, const QString &sql, const QVariantList &params) {
  lastError_.clear();
  const StatementKind kind = kindOf(sql);
  if (kind == StatementKind::Data && !dialect_.isPostgres())
    return runPrepared(q, sql, params);
  QSqlQuery unused;
  QSqlQuery &target = q ? *q : unused;
  if (kind == StatementKind::Data)
    return runOnServer(target, sql, params);
  if (kind == StatementKind::Schema)
    dropStatements();
  return runOnce(target, sql, params);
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

QVariant DbConnection::insertReturningId(const QString &insertSql, const QVariantList &params,
                                         const QString &idColumn) {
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
    v = scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type IN ('table','view') AND LOWER(name)=LOWER(?)")
            .arg(schema),
        {name});
  } else {
    QString schema = info_.database;
    QString name = table;
    if (table.contains('.')) {
      schema = table.section('.', 0, 0);
      name = table.section('.', 1);
    }
    v = scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                              "COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND table_name = LOWER(?)"),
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
    if (!DbConnectionInfo::isValidDatabaseName(name) ||
        !query(q, QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, name)))
      return out;
    while (q.next())
      out << q.value(1).toString();
  } else {
    if (!query(q,
               QStringLiteral(
                   "SELECT column_name FROM information_schema.columns WHERE table_schema = COALESCE(NULLIF(LOWER(?), "
                   "''), current_schema()) AND table_name = LOWER(?) ORDER BY ordinal_position"),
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
  return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = LOWER(?)"),
                {databaseName})
             .toInt() > 0;
}

bool DbConnection::attach(const QString &databaseName) {
  if (!DbConnectionInfo::isValidDatabaseName(databaseName)) {
    lastError_ = QStringLiteral("NOME DE BASE DE DADOS INVÁLIDO: %1").arg(databaseName);
    return false;
  }
  if (dialect_.isPostgres())
    return databaseExists(databaseName) ||
           (lastError_ = QStringLiteral("A BASE DE DADOS %1 NÃO EXISTE.").arg(databaseName), false);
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
