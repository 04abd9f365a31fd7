#pragma once
// One open connection to one database of either engine. Each window and each
// worker opens its own and closes it when it closes (the destructor does).
// Not copyable; movable through unique_ptr.
//
// A connection of the program's main thread closed clean (no transaction, no
// statement still stepping, no attached database, no temporary table, no
// session setting changed since it opened) leaves its handle idle for a while,
// prepared statements and all, and the next open of the same connection string
// and time-outs on that thread takes it instead of logging in again: each open
// window still has a connection of its own. See fechaLivres().
#include "DbConnectionInfo.h"
#include "DbDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "DbStatementCache.h"

struct pg_result;
struct sqlite3_stmt;

struct DbTimeouts {
  int connectSeconds = 45; // TempoLigacao
  int commandSeconds = 45; // TempoComando (0: no limit)
};

class DbConnection {
public:
  ~DbConnection();
  DbConnection(const DbConnection &) = delete;
  DbConnection &operator=(const DbConnection &) = delete;

  // Opens the database named by the string. When `create` is true a missing
  // database (SQLite file or PostgreSQL schema) is made first. Returns nullptr
  // with a Portuguese message in *error when it cannot open.
  static std::unique_ptr<DbConnection> open(const QString &connectionString, const DbTimeouts &t = {},
                                            QString *error = nullptr, bool create = false);
  static std::unique_ptr<DbConnection> open(const DbConnectionInfo &info, const DbTimeouts &t = {},
                                            QString *error = nullptr, bool create = false);

  // Closes every idle handle. Called wherever no other connection to a
  // database may stay open: before its file is removed or replaced, before a
  // schema is dropped, when the session changes company, year or user, and at
  // the program's end. The idle handles belong to the main thread: on another
  // thread it closes nothing (none of that thread's connections is ever idle).
  static void fechaLivres();
  // How many idle handles are kept now, and how many handles were opened anew
  // (a login on the server, a file opened) since the program started.
  static int livres();
  static quint64 aberturas();
  // Idle handles kept per connection string and time-outs, in all, and for how long.
  static constexpr int LivresPorLigacao = 3;
  static constexpr int LivresNoTotal = 8;
  static constexpr int SegundosLivre = 60;

  DbEngine engine() const { return info_.engine; }
  const DbDialect &dialect() const { return dialect_; }
  const DbConnectionInfo &info() const { return info_; }
  QString databaseName() const { return info_.database; }
  QSqlDatabase &handle() { return db_; }

  // Runs a statement with positional "?" parameters. False with lastError() on failure.
  bool exec(const QString &sql, const QVariantList &params = {});
  // Runs a query; check q.isActive() or the returned flag. Rows are read forward;
  // other statements may run on the connection while they are read.
  bool query(QSqlQuery &q, const QString &sql, const QVariantList &params = {});
  QSqlQuery query(const QString &sql, const QVariantList &params = {});
  // Several reads without values, in one round trip on PostgreSQL (one after
  // another elsewhere): each statement's rows, each row's values as query()
  // gives them. False with lastError() when one of them fails (no rows then).
  bool consultas(const QStringList &sqls, QList<QList<QVariantList>> &linhas);
  // First column of the first row, or an invalid QVariant when no row / failure.
  QVariant scalar(const QString &sql, const QVariantList &params = {});
  // Runs an INSERT and returns the value the engine gave `idColumn` (RETURNING).
  QVariant insertReturningId(const QString &insertSql, const QVariantList &params, const QString &idColumn);

  // Statements that run again are kept ready on their connection (SQLite
  // prepares them once; PostgreSQL keeps them prepared on the server from their
  // first use), the least recently used dropped beyond this many.
  static constexpr int StatementCacheSize = 100;
  int cachedStatements() const;

  QString lastError() const { return lastError_; }
  void setLastError(const QString &e) { lastError_ = e; }
  // The text of the last statement given to exec(), run or not (reads through
  // query() and scalar() leave it): what a failure that comes from no statement
  // of its own, a commit, names.
  QString lastExecuted() const { return lastExecuted_; }
  // The engine's own code for the failure lastError() describes (SQLite's
  // result code, PostgreSQL's SQL state); empty when the failure is not the
  // engine's.
  QString lastErrorCode() const { return lastError_ == erroDoCodigo_ ? codigoErro_ : QString(); }

  // Transactions nest: an inner begin() is a savepoint. On SQLite the outer
  // one takes the write lock at once (BEGIN IMMEDIATE), waiting for it as long
  // as the busy time-out allows; past that it starts as a reader. A reader's
  // transaction (`leitura`: a listing's run, always rolled back) takes no lock
  // until it writes, so it never waits on a save under way in another window
  // or workstation.
  bool begin(bool leitura = false);
  bool commit();
  bool rollback();
  int transactionDepth() const { return depth_; }

  // Catalogue facts of the connected database.
  bool tableExists(const QString &table);
  bool columnExists(const QString &table, const QString &column);
  QStringList columns(const QString &table);
  // PostgreSQL's statement for the columns of one table in their order (two parameters: the schema,
  // empty for the current one, and the table): the rows information_schema.columns gives, the same
  // tables and the same rights (the owner's role or a right on the column), read from pg_catalog,
  // which costs a tenth of the view's time.
  static QString postgresColumnsSql();
  // The same for whether a table exists (the schema and the table: one row, the count of the rows
  // information_schema.tables gives) and whether a schema does (its name: the count of
  // information_schema.schemata's rows): the views' rules, without the view's other columns to plan.
  static QString postgresTableSql();
  static QString postgresSchemaSql();

  // Makes another database of the same installation reachable as <name>.<table>
  // (ATTACH on SQLite; schemas are already reachable on PostgreSQL).
  bool attach(const QString &databaseName);
  bool databaseExists(const QString &databaseName);

  // What holds a statement of its own on the library's handle (LeituraDireta)
  // is told to let go of it before the connection closes: the library does
  // not close a handle with a statement still open on it.
  void aoFechar(const void *dono, std::function<void()> larga);
  void esqueceFecho(const void *dono);

  // The guard of the road users' SQL takes (listings, the console's query
  // box), switched on inside the road's transaction. While it is on, the
  // engine refuses before it runs a statement that would end or split that
  // transaction, change whom it runs as, attach or detach a database, write
  // an engine setting or load an extension, with a Portuguese text in
  // lastError() naming what it refused. On PostgreSQL each statement goes to
  // the server alone through the extended protocol (a text of several runs
  // them one after another; one the server will not prepare as one statement
  // is refused, never sent whole). A statement running longer than
  // `segundos` (0: no limit) is stopped with a message.
  void ligaGuarda(int segundos);
  void desligaGuarda();
  bool guardada() const;

  // SQLite: statements a direct read keeps prepared, reset and without
  // values, for the next read of the same text (the most recently kept last,
  // at most MantidasNoMaximo); finalised before the connection closes or
  // leaves its handle idle. retomaMantida takes one out (nullptr when none is
  // kept); mantem keeps one (finalised when one of its text is kept already).
  sqlite3_stmt *retomaMantida(const QByteArray &texto);
  void mantem(const QByteArray &texto, sqlite3_stmt *st);
  static constexpr size_t MantidasNoMaximo = 4;
  // Whether the guard refused the last statement, or stopped it for its time.
  bool recusouGuarda() const;
  // The first refusal since the guard was switched on, as told; empty when none.
  QString primeiraRecusa() const;
  // What the guard tells of a statement it refuses ("COMMIT", "ATTACH"...).
  static QString mensagemRecusa(const QString &comando);
  bool excedeuTempo() const;
  // One of the road's own statements (its savepoints), past the guard.
  bool execProprio(const QString &sql, const QVariantList &params = {});
  struct Guarda;

private:
  DbConnection() = default;
  bool abreSqlite(const DbTimeouts &t, bool create, bool piscina, QString &erro);
  bool abrePostgres(const DbTimeouts &t, bool create, bool piscina, QString &erro);
  void pronta(bool piscina);
  void newQuery(QSqlQuery &q);
  bool runOnce(QSqlQuery &q, const QString &sql, const QVariantList &params);
  bool run(QSqlQuery *q, const QString &sql, const QVariantList &params);
  bool runSemGuarda(QSqlQuery *q, const QString &sql, const QVariantList &params);
  bool runPrepared(QSqlQuery *wanted, const QString &sql, const QVariantList &params);
  bool runOnServer(QSqlQuery &q, const QString &sql, const QVariantList &params);
  // runOnServer's two roads: a statement the server holds prepared, and a
  // first use, prepared and run in one round trip.
  struct EnvioPg;
  bool runPreparadaPg(QSqlQuery &q, const QString &sql, const QString &key, DbStatementCache::Entry &e, EnvioPg &envio);
  bool preparaERunPg(QSqlQuery &q, const QString &sql, const QString &key, EnvioPg &envio);
  bool runWithValues(QSqlQuery &q, const QString &sql, const QVariantList &params);
  bool finishPg(QSqlQuery &q, const QString &sql, pg_result *r);
  bool failPg(QSqlQuery &q, const QString &sql, pg_result *r);
  void release(std::vector<DbStatementCache::Entry> &&dropped);
  void dropStatements();
  bool fail(const QString &where, const QSqlError &e);
  bool runGuardadoPg(QSqlQuery &q, const QString &sql, const QVariantList &params);
  bool recusa(const QString &comando);
  void notaSessao(const QString &sql);
  bool limpa();
  bool devolve();

  DbConnectionInfo info_;
  DbDialect dialect_;
  QSqlDatabase db_;
  QString name_;
  QString lastError_;
  QString lastExecuted_;
  // The engine's code and the lastError_ it was reported with.
  QString codigoErro_, erroDoCodigo_;
  int depth_ = 0;
  QStringList attached_;
  std::unique_ptr<DbStatementCache> statements_;
  quint64 statementNumber_ = 0;
  QList<QByteArray> pgDiscarded_; // PostgreSQL: statements dropped, let go of with the next one sent
  std::vector<std::pair<const void *, std::function<void()>>> aoFechar_;
  std::unique_ptr<Guarda> guarda_;
  std::vector<std::pair<QByteArray, sqlite3_stmt *>> mantidas_; // SQLite: kept by direct reads
  // The idle handles' key, and whether this handle may become one (a session
  // setting changed since the open makes it not).
  QString chaveLivre_;
  bool reutilizavel_ = false;
  int precisao_ = 0; // the handle's numerical precision as opened
  const void *fio_ = nullptr;
  quint64 dispositivo_ = 0, inode_ = 0; // SQLite: the file opened
  friend class DbProprio;
  friend struct PiscinaLivres;
};

// Runs a block in a transaction (or a savepoint inside an open one) and rolls it
// back when it goes out of scope without commit().
class DbTransaction {
public:
  explicit DbTransaction(DbConnection &c) : c_(c) { ok_ = c_.begin(); }
  ~DbTransaction() {
    if (ok_ && !done_)
      c_.rollback();
  }
  bool isOpen() const { return ok_ && !done_; }
  bool commit() {
    if (!ok_ || done_)
      return false;
    done_ = true;
    return c_.commit();
  }
  void rollback() {
    if (ok_ && !done_) {
      done_ = true;
      c_.rollback();
    }
  }

private:
  DbConnection &c_;
  bool ok_ = false;
  bool done_ = false;
};
