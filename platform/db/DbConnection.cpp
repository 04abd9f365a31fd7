#include "DbConnection.h"

#include "DbBufferedResult.h"
#include "DbConnectionInterno.h"
#include "DbPgResult.h"
#include "SqlInstrucoes.h"
#include "SqlPlaceholders.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <libpq-fe.h>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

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

namespace DbConnectionInterno {

PGconn *ligacaoPg(QSqlDatabase &db) {
  if (!db.isValid() || !db.driver())
    return nullptr;
  const QVariant h = db.driver()->handle();
  if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
    return nullptr;
  return *static_cast<PGconn *const *>(h.constData());
}

sqlite3 *ligacaoSqliteDe(QSqlDatabase &db) {
  if (!db.isValid() || !db.driver())
    return nullptr;
  const QVariant h = db.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
    return nullptr;
  return *static_cast<sqlite3 *const *>(h.constData());
}

QString textoTempo(qint64 limiteMs) {
  return QStringLiteral("A SQL excedeu o tempo limite de %1 segundos e foi interrompida.").arg(limiteMs / 1000);
}

} // namespace DbConnectionInterno

using DbConnectionInterno::ligacaoPg;
using DbConnectionInterno::ligacaoSqliteDe;
using DbConnectionInterno::pragmaDeLeitura;
using DbConnectionInterno::textoTempo;

namespace {

// The file a SQLite handle was opened on, by its device and inode: a file
// removed or replaced since is another file, and a handle idle on the old one
// would read data no longer there.
bool identidadeFicheiro(const QString &ficheiro, quint64 &dispositivo, quint64 &inode) {
  struct stat st {};
  if (::stat(QFile::encodeName(ficheiro).constData(), &st) != 0)
    return false;
  dispositivo = quint64(st.st_dev);
  inode = quint64(st.st_ino);
  return true;
}

// What an idle handle is found by: everything its open was given.
QString chaveLivre(const DbConnectionInfo &i, const DbTimeouts &t) {
  const QChar s(0x1f);
  return QString::number(int(i.engine)) + s + i.host + s + QString::number(i.port) + s + i.cluster + s + i.folder + s +
         i.file + s + i.database + s + i.user + s + i.password + s + i.options + s + i.listingUser + s +
         i.listingPassword + s + QString::number(t.connectSeconds) + s + QString::number(t.commandSeconds);
}

// Handles are kept only on the thread the application runs its windows on:
// a database handle serves the thread that opened it.
bool noFioPrincipal() {
  const QCoreApplication *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

std::atomic<quint64> g_aberturas{0};

// Skips blanks, opening brackets and comments before a statement's words.
qsizetype saltaInicio(const QString &sql, qsizetype i) {
  const qsizetype n = sql.size();
  while (i < n) {
    const QChar c = sql.at(i);
    if (c.isSpace() || c == '(') {
      ++i;
    } else if (c == '-' && i + 1 < n && sql.at(i + 1) == '-') {
      while (i < n && sql.at(i) != '\n')
        ++i;
    } else if (c == '/' && i + 1 < n && sql.at(i + 1) == '*') {
      const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
      i = fim < 0 ? n : fim + 2;
    } else {
      break;
    }
  }
  return i;
}

QStringView palavraEm(const QString &sql, qsizetype &i) {
  i = saltaInicio(sql, i);
  qsizetype j = i;
  while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == '_'))
    ++j;
  const QStringView w = QStringView(sql).mid(i, j - i);
  i = j;
  return w;
}

} // namespace

// The idle handles of the main thread, the most recently left last.
struct PiscinaLivres {
  struct Livre {
    QString chave;
    QString nome;
    QSqlDatabase db;
    std::unique_ptr<DbStatementCache> statements;
    quint64 statementNumber = 0;
    QList<QByteArray> pgDiscarded;
    int precisao = 0;
    quint64 dispositivo = 0, inode = 0;
    QElapsedTimer desde;
  };
  std::vector<Livre> livres;
  bool vigiada = false; // a timer will close the ones idle too long
  bool noFim = false;   // closed with the application

  static PiscinaLivres &atual() {
    // Never destroyed: the last handles close with the application (a
    // routine of its end), before the database layer goes.
    static PiscinaLivres *p = new PiscinaLivres;
    return *p;
  }

  static void fecha(Livre &l) {
    l.statements.reset();
    l.db.close();
    l.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(l.nome);
  }

  void fechaVelhas() {
    for (auto it = livres.begin(); it != livres.end();) {
      if (it->desde.elapsed() >= qint64(DbConnection::SegundosLivre) * 1000) {
        fecha(*it);
        it = livres.erase(it);
      } else {
        ++it;
      }
    }
  }

  void fechaTodas() {
    std::vector<Livre> todas = std::exchange(livres, {});
    for (Livre &l : todas)
      fecha(l);
  }

  // A handle left idle may have lost its server (restarted, the session
  // ended by an administrator) or its file (removed, replaced): such a one is
  // closed, not handed out. On PostgreSQL the close asked the server whether
  // the session ever made a temporary table, without waiting for the answer
  // (DbConnection::limpa); it is read here, before the round trip that finds
  // the session alive, and a session that made one is looked at for one still
  // there: a session holding a temporary table is closed as well.
  static bool viva(Livre &l, const DbConnectionInfo &info) {
    if (!l.db.isOpen())
      return false;
    if (info.engine == DbEngine::SQLite) {
      quint64 d = 0, i = 0;
      return identidadeFicheiro(info.sqliteFileFor(), d, i) && d == l.dispositivo && i == l.inode;
    }
    PGconn *pg = ligacaoPg(l.db);
    if (!pg || PQstatus(pg) != CONNECTION_OK || PQconsumeInput(pg) != 1 || PQstatus(pg) != CONNECTION_OK)
      return false;
    PGresult *r = PQgetResult(pg);
    const bool respondeu = r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    const bool fezTemporaria = respondeu && qstrcmp(PQgetvalue(r, 0, 0), "0") != 0;
    PQclear(r);
    while ((r = PQgetResult(pg)))
      PQclear(r);
    if (!respondeu)
      return false;
    bool bom = false;
    if (fezTemporaria) {
      r = PQexec(pg, "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class WHERE relnamespace = "
                     "pg_catalog.pg_my_temp_schema())");
      bom = r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && qstrcmp(PQgetvalue(r, 0, 0), "f") == 0;
    } else {
      r = DbConnectionInterno::executa(pg, "");
      bom = r && PQresultStatus(r) == PGRES_EMPTY_QUERY;
    }
    PQclear(r);
    return bom && PQstatus(pg) == CONNECTION_OK && PQtransactionStatus(pg) == PQTRANS_IDLE;
  }

  std::optional<Livre> toma(const QString &chave, const DbConnectionInfo &info) {
    fechaVelhas();
    for (size_t i = livres.size(); i-- > 0;) {
      if (livres[i].chave != chave)
        continue;
      Livre l = std::move(livres[i]);
      livres.erase(livres.begin() + qsizetype(i));
      if (viva(l, info))
        return l;
      fecha(l);
    }
    return std::nullopt;
  }

  void guarda(Livre &&l) {
    fechaVelhas();
    int mesma = 0;
    for (const Livre &o : livres)
      mesma += o.chave == l.chave ? 1 : 0;
    for (auto it = livres.begin(); mesma >= DbConnection::LivresPorLigacao && it != livres.end();) {
      if (it->chave == l.chave) {
        fecha(*it);
        it = livres.erase(it);
        --mesma;
      } else {
        ++it;
      }
    }
    while (!livres.empty() && int(livres.size()) >= DbConnection::LivresNoTotal) {
      fecha(livres.front());
      livres.erase(livres.begin());
    }
    l.desde.start();
    livres.push_back(std::move(l));
    vigia();
  }

  // Closes the handles idle too long even when no connection opens or closes.
  void vigia() {
    if (!noFim) {
      noFim = true;
      qAddPostRoutine([] { atual().fechaTodas(); });
    }
    if (vigiada || livres.empty() || !QCoreApplication::instance())
      return;
    vigiada = true;
    const qint64 falta = qint64(DbConnection::SegundosLivre) * 1000 - livres.front().desde.elapsed();
    QTimer::singleShot(std::chrono::milliseconds(qMax<qint64>(0, falta) + 100), QCoreApplication::instance(), [] {
      PiscinaLivres &p = atual();
      p.vigiada = false;
      p.fechaVelhas();
      p.vigia();
    });
  }
};

void DbConnection::fechaLivres() {
  if (noFioPrincipal())
    PiscinaLivres::atual().fechaTodas();
}

int DbConnection::livres() {
  return noFioPrincipal() ? int(PiscinaLivres::atual().livres.size()) : 0;
}

quint64 DbConnection::aberturas() {
  return g_aberturas.load();
}

// A statement that changes the session for what follows it on the handle
// (a setting, a session lock, a listened channel, a prepared statement of
// its own): the handle then closes with its connection instead of serving
// the next one. What lasts only to the end of a transaction is no change.
void DbConnection::notaSessao(const QString &sql) {
  qsizetype i = 0;
  const QStringView w = palavraEm(sql, i);
  auto e = [](QStringView p, const char *k) { return p.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
  if (e(w, "SET")) {
    const QStringView a = palavraEm(sql, i);
    if (!e(a, "LOCAL") && !e(a, "TRANSACTION") && !e(a, "CONSTRAINTS"))
      reutilizavel_ = false;
  } else if (e(w, "RESET") || e(w, "DISCARD") || e(w, "LISTEN") || e(w, "PREPARE") || e(w, "DEALLOCATE") ||
             e(w, "LOAD")) {
    reutilizavel_ = false;
  } else if (e(w, "PRAGMA")) {
    QStringView nome = palavraEm(sql, i);
    if (i < sql.size() && sql.at(i) == '.') // schema.pragma
      nome = palavraEm(sql, ++i);
    qsizetype j = i;
    while (j < sql.size() && sql.at(j).isSpace())
      ++j;
    const bool comArgumento = j < sql.size() && (sql.at(j) == '=' || sql.at(j) == '(');
    if (!pragmaDeLeitura(nome.toLatin1().constData(), comArgumento))
      reutilizavel_ = false;
  }
  // A session lock (pg_advisory_lock, pg_try_advisory_lock...; not the
  // transaction's pg_advisory_xact_lock) or a setting by function.
  if (reutilizavel_ && (sql.contains(QLatin1String("set_config"), Qt::CaseInsensitive) ||
                        sql.contains(QLatin1String("advisory_lock"), Qt::CaseInsensitive)))
    reutilizavel_ = false;
}

// Whether the handle can serve another connection as it stands: no
// transaction, no statement stepping, nothing attached, no temporary table.
// On PostgreSQL the question whether the session ever made a temporary table
// is sent here and its answer read when the handle is taken again
// (PiscinaLivres::viva): the close does not wait for the server.
bool DbConnection::limpa() {
  if (depth_ != 0 || guarda_ || !attached_.isEmpty() || !db_.isOpen())
    return false;
  if (sqlite3 *h = ligacaoSqliteDe(db_)) {
    if (sqlite3_get_autocommit(h) == 0)
      return false;
    for (sqlite3_stmt *st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
      if (sqlite3_stmt_busy(st))
        return false;
    sqlite3_stmt *st = nullptr;
    const char *sql = "SELECT (SELECT COUNT(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')) + "
                      "(SELECT COUNT(*) FROM temp.sqlite_master)";
    const bool lido = sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
    const bool vazia = lido && sqlite3_column_int64(st, 0) == 0;
    sqlite3_finalize(st);
    return vazia;
  }
  if (!dialect_.isPostgres())
    return false;
  PGconn *pg = ligacaoPg(db_);
  if (!pg || PQstatus(pg) != CONNECTION_OK || PQtransactionStatus(pg) != PQTRANS_IDLE)
    return false;
  while (PGresult *r = PQgetResult(pg)) // a result the driver left unread
    PQclear(r);
  return PQsendQuery(pg, "SELECT pg_catalog.pg_my_temp_schema()") == 1;
}

// Leaves the handle idle for the next open of the same connection, when it is
// clean; false when it must close.
bool DbConnection::devolve() {
  if (!reutilizavel_ || chaveLivre_.isEmpty() || fio_ != QThread::currentThread() || !noFioPrincipal() || !limpa())
    return false;
  db_.setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy(precisao_));
  PiscinaLivres::Livre l;
  l.chave = chaveLivre_;
  l.nome = std::exchange(name_, QString());
  l.db = std::exchange(db_, QSqlDatabase());
  l.statements = std::move(statements_);
  l.statementNumber = statementNumber_;
  l.pgDiscarded = std::move(pgDiscarded_);
  l.precisao = precisao_;
  l.dispositivo = dispositivo_;
  l.inode = inode_;
  PiscinaLivres::atual().guarda(std::move(l));
  return true;
}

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
  c->fio_ = QThread::currentThread();
  const bool piscina = noFioPrincipal() && (info.engine == DbEngine::SQLite || info.engine == DbEngine::PostgreSQL);
  if (piscina)
    c->chaveLivre_ = chaveLivre(info, t);
  // An idle handle of the same connection: logged in, checked and set up
  // when it was first opened, its statements still prepared. An open that
  // may make the database checks it again (it may have been dropped since).
  if (piscina && !create) {
    if (std::optional<PiscinaLivres::Livre> l = PiscinaLivres::atual().toma(c->chaveLivre_, info)) {
      c->name_ = l->nome;
      c->db_ = l->db;
      c->statements_ = std::move(l->statements);
      c->statementNumber_ = l->statementNumber;
      c->pgDiscarded_ = std::move(l->pgDiscarded);
      c->precisao_ = l->precisao;
      c->dispositivo_ = l->dispositivo;
      c->inode_ = l->inode;
      c->reutilizavel_ = true;
      return c;
    }
  }
  c->name_ = nextConnectionName();
  c->statements_ = std::make_unique<DbStatementCache>(StatementCacheSize);
  bool aberta = false;
  QString erro;
  if (info.engine == DbEngine::SQLite)
    aberta = c->abreSqlite(t, create, piscina, erro);
  else if (info.engine == DbEngine::PostgreSQL)
    aberta = c->abrePostgres(t, create, piscina, erro);
  else
    erro = QStringLiteral("FORNECEDOR DE BASE DE DADOS DESCONHECIDO.");
  if (!aberta) {
    setError(erro);
    return nullptr;
  }
  return c;
}

// Set at the end of a successful open: the settings made here are the handle's own.
void DbConnection::pronta(bool piscina) {
  precisao_ = int(db_.numericalPrecisionPolicy());
  reutilizavel_ = piscina;
  lastError_.clear();
}

// Opens the SQLite file of the connection (made, with its folder, when `create`).
bool DbConnection::abreSqlite(const DbTimeouts &t, bool create, bool piscina, QString &erro) {
  const QString file = info_.database.isEmpty() && info_.file.isEmpty() ? QString() : info_.sqliteFileFor();
  if (file.isEmpty()) {
    erro = QStringLiteral("A LIGAÇÃO SQLITE NÃO INDICA A BASE DE DADOS.");
    return false;
  }
  if (!QFileInfo::exists(file)) {
    if (!create) {
      erro = QStringLiteral("A BASE DE DADOS %1 NÃO EXISTE (%2).").arg(info_.database, file);
      return false;
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
      erro = QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA %1.").arg(QFileInfo(file).absolutePath());
      return false;
    }
  }
  db_ = QSqlDatabase::addDatabase(dialect_.driverName(), name_);
  db_.setDatabaseName(file);
  // Several windows share one file: wait for a lock instead of failing at once.
  const int busyMs = qMax(1, t.connectSeconds) * 1000;
  db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
  if (!db_.open()) {
    erro = QStringLiteral("NÃO FOI POSSÍVEL ABRIR A BASE DE DADOS %1: %2").arg(file, describe(db_.lastError()));
    return false;
  }
  ++g_aberturas;
  // The rollback journal (not WAL): a transaction over attached databases then
  // commits atomically in all of them.
  exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
  exec(QStringLiteral("PRAGMA foreign_keys=ON"));
  exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(busyMs));
  pronta(piscina);
  if (!identidadeFicheiro(file, dispositivo_, inode_))
    reutilizavel_ = false;
  return true;
}

// Logs in to the PostgreSQL server and sets the session up in the database's schema (made when `create`).
bool DbConnection::abrePostgres(const DbTimeouts &t, bool create, bool piscina, QString &erro) {
  if (!info_.database.isEmpty() && !DbConnectionInfo::isValidDatabaseName(info_.database)) {
    erro = QStringLiteral("NOME DE BASE DE DADOS INVÁLIDO: %1").arg(info_.database);
    return false;
  }
  db_ = QSqlDatabase::addDatabase(dialect_.driverName(), name_);
  db_.setHostName(info_.host);
  db_.setPort(info_.port);
  db_.setDatabaseName(info_.cluster);
  db_.setUserName(info_.user);
  db_.setPassword(info_.password);
  QString opts = QStringLiteral("connect_timeout=%1").arg(qMax(1, t.connectSeconds));
  if (!info_.options.isEmpty())
    opts += ';' + info_.options;
  db_.setConnectOptions(opts);
  if (!db_.open()) {
    erro = QStringLiteral("NÃO FOI POSSÍVEL LIGAR AO SERVIDOR %1:%2: %3")
               .arg(info_.host)
               .arg(info_.port)
               .arg(describe(db_.lastError()));
    return false;
  }
  ++g_aberturas;
  exec(QStringLiteral("SET client_min_messages TO WARNING"));
  exec(QStringLiteral("SET statement_timeout = %1").arg(qMax(0, t.commandSeconds) * 1000));
  exec(QStringLiteral("SET DateStyle TO ISO, YMD"));
  if (!info_.database.isEmpty()) {
    if (!databaseExists(info_.database)) {
      if (!create) {
        erro = QStringLiteral("A BASE DE DADOS %1 NÃO EXISTE NO SERVIDOR %2.").arg(info_.database, info_.host);
        return false;
      }
      if (!exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(info_.database))) {
        erro = QStringLiteral("NÃO FOI POSSÍVEL CRIAR A BASE DE DADOS %1: %2").arg(info_.database, lastError());
        return false;
      }
    }
    if (!exec(QStringLiteral("SET search_path TO %1").arg(info_.database))) {
      erro = lastError();
      return false;
    }
  }
  pronta(piscina);
  return true;
}

void DbConnection::aoFechar(const void *dono, std::function<void()> larga) {
  aoFechar_.emplace_back(dono, std::move(larga));
}

void DbConnection::esqueceFecho(const void *dono) {
  std::erase_if(aoFechar_, [dono](const auto &e) { return e.first == dono; });
}

sqlite3_stmt *DbConnection::retomaMantida(const QByteArray &texto) {
  for (auto i = mantidas_.begin(); i != mantidas_.end(); ++i)
    if (i->first == texto) {
      sqlite3_stmt *st = i->second;
      mantidas_.erase(i);
      return st;
    }
  return nullptr;
}

void DbConnection::mantem(const QByteArray &texto, sqlite3_stmt *st) {
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  for (const auto &m : mantidas_)
    if (m.first == texto) { // kept already by another read of the same text
      sqlite3_finalize(st);
      return;
    }
  mantidas_.emplace_back(texto, st);
  if (mantidas_.size() > MantidasNoMaximo) {
    sqlite3_finalize(mantidas_.front().second);
    mantidas_.erase(mantidas_.begin());
  }
}

DbConnection::~DbConnection() {
  for (auto &e : std::exchange(aoFechar_, {}))
    e.second();
  for (auto &m : std::exchange(mantidas_, {}))
    sqlite3_finalize(m.second);
  // A clean handle waits idle for the next open of the same connection.
  if (db_.isValid() && devolve())
    return;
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
  codigoErro_ = e.nativeErrorCode();
  erroDoCodigo_ = lastError_;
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

} // namespace

int DbConnection::cachedStatements() const {
  return statements_ ? statements_->size() : 0;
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
  if (dialect_.isPostgres())
    return runWithValues(q, sql, params);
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

void DbConnection::release(std::vector<DbStatementCache::Entry> &&dropped) {
  // PostgreSQL: let go of on the server with the next statement sent.
  for (DbStatementCache::Entry &e : dropped)
    if (!e.name.isEmpty())
      pgDiscarded_ << e.name.toLatin1();
  dropped.clear(); // SQLite statements are finalised here
}

void DbConnection::dropStatements() {
  if (statements_ && statements_->size() > 0)
    release(statements_->takeAll());
}

bool DbConnection::exec(const QString &sql, const QVariantList &params) {
  lastExecuted_ = sql;
  return run(nullptr, sql, params);
}

bool DbConnection::query(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  return run(&q, sql, params);
}

bool DbConnection::run(QSqlQuery *q, const QString &sql, const QVariantList &params) {
  lastError_.clear();
  if (guarda_ && guarda_->vigia()) {
    guarda_->recusado.clear();
    guarda_->excedeu = false;
    guarda_->relogio.start();
    if (dialect_.isPostgres()) {
      QSqlQuery unused;
      return runGuardadoPg(q ? *q : unused, sql, params);
    }
    // SQLite: the authorizer and the progress handler watch the statement,
    // and its rows as they are read, the library's refusal reworded here.
    // The driver runs one statement a text and refuses a text of several:
    // the message names the one in it that the guard would refuse.
    const QStringList partes = SqlInstrucoes::divide(sql);
    if (partes.size() > 1) {
      for (const QString &p : partes)
        if (const QString c = SqlInstrucoes::controlaTransaccao(p); !c.isEmpty())
          return recusa(c);
      guarda_->recusado = QStringLiteral("várias instruções");
      lastError_ = QStringLiteral("O texto tem %1 instruções; a SQL corre uma instrução de cada vez e não foi "
                                  "executada.")
                       .arg(partes.size());
      if (guarda_->primeira.isEmpty())
        guarda_->primeira = lastError_;
      return false;
    }
    const bool ok = runSemGuarda(q, sql, params);
    if (!ok && !guarda_->recusado.isEmpty())
      return recusa(guarda_->recusado);
    else if (!ok && guarda_->excedeu)
      lastError_ = textoTempo(guarda_->limiteMs);
    return ok;
  }
  return runSemGuarda(q, sql, params);
}

bool DbConnection::runSemGuarda(QSqlQuery *q, const QString &sql, const QVariantList &params) {
  if (reutilizavel_)
    notaSessao(sql);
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

bool DbConnection::begin(bool leitura) {
  DbProprio proprio(*this);
  lastError_.clear();
  if (depth_ == 0) {
    // SQLite: the file's write lock is taken at the start, waiting for it as
    // long as the busy time-out allows. A transaction that first read and
    // then met another writer would be refused at once ("database is
    // locked"), without the wait. When the lock cannot be had within the
    // time-out, the transaction starts without it: one that only reads goes
    // on, and a write waits again and fails with its caller's own message.
    QSqlQuery imediata(db_);
    if (!dialect_.isSQLite() || leitura || !imediata.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
      if (!db_.transaction())
        return fail(QStringLiteral("BEGIN"), db_.lastError());
    }
  } else if (!exec(QStringLiteral("SAVEPOINT qv_sp%1").arg(depth_))) {
    return false;
  }
  ++depth_;
  return true;
}

bool DbConnection::commit() {
  DbProprio proprio(*this);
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
  DbProprio proprio(*this);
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
    v = scalar(postgresTableSql(), {schema, name});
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
    if (!query(q, postgresColumnsSql(), {schema, name}))
      return out;
    while (q.next())
      out << q.value(0).toString();
  }
  return out;
}

QString DbConnection::postgresTableSql() {
  return QStringLiteral(
      "SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND c.relname = LOWER(?) "
      "AND c.relkind IN ('r', 'v', 'f', 'p') AND NOT pg_catalog.pg_is_other_temp_schema(n.oid) "
      "AND (pg_catalog.pg_has_role(c.relowner, 'USAGE') OR "
      "pg_catalog.has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER') OR "
      "pg_catalog.has_any_column_privilege(c.oid, 'SELECT, INSERT, UPDATE, REFERENCES'))");
}

QString DbConnection::postgresSchemaSql() {
  return QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace n WHERE n.nspname = LOWER(?) AND "
                        "(pg_catalog.pg_has_role(n.nspowner, 'USAGE') OR "
                        "pg_catalog.has_schema_privilege(n.oid, 'CREATE, USAGE'))");
}

QString DbConnection::postgresColumnsSql() {
  return QStringLiteral(
      "SELECT a.attname FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
      "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND c.relname = LOWER(?) "
      "AND c.relkind IN ('r', 'v', 'f', 'p') AND NOT pg_catalog.pg_is_other_temp_schema(n.oid) "
      "AND a.attnum > 0 AND NOT a.attisdropped "
      "AND (pg_catalog.pg_has_role(c.relowner, 'USAGE') OR "
      "pg_catalog.has_column_privilege(c.oid, a.attnum, 'SELECT, INSERT, UPDATE, REFERENCES')) "
      "ORDER BY a.attnum");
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
  return scalar(postgresSchemaSql(), {databaseName}).toInt() > 0;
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
  if (!execProprio(QStringLiteral("ATTACH DATABASE ? AS %1").arg(databaseName), {file}))
    return false;
  attached_ << databaseName;
  return true;
}
