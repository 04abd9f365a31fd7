// The guard over users' SQL on a connection: what a statement may do (no
// transaction control, no writes outside the road, no code loaded from
// outside), its time limit, and what the user is told of a refusal.
#include "DbConnection.h"

#include "DbConnectionInterno.h"

#include <sqlite3.h>

using DbConnectionInterno::pragmaDeLeitura;

namespace DbConnectionInterno {

bool pragmaDeLeitura(const char *nome, bool comArgumento) {
  static const char *const comNome[] = {"table_info",      "table_xinfo",      "index_list", "index_info",
                                        "index_xinfo",     "foreign_key_list", "table_list", "foreign_key_check",
                                        "integrity_check", "quick_check"};
  static const char *const semNome[] = {"database_list",  "collation_list",  "function_list", "module_list",
                                        "pragma_list",    "compile_options", "user_version",  "schema_version",
                                        "application_id", "encoding",        "page_size",     "page_count",
                                        "freelist_count", "foreign_keys",    "data_version"};
  if (!nome)
    return false;
  for (const char *k : comNome)
    if (qstricmp(nome, k) == 0)
      return true;
  if (!comArgumento)
    for (const char *k : semNome)
      if (qstricmp(nome, k) == 0)
        return true;
  return false;
}

} // namespace DbConnectionInterno

namespace {

// SQLite calls this while it prepares a statement, so a refusal comes before the statement runs. p
// is the Guarda that ligaGuarda registered; an empty recusa lets the action through, and
// SQLITE_DENY makes the preparing fail.
int autorizaGuardada(void *p, int accao, const char *a, const char *b, const char *, const char *) {
  auto *g = static_cast<DbConnection::Guarda *>(p);
  if (!g->vigia())
    return SQLITE_OK;
  QString recusa;
  switch (accao) {
  case SQLITE_TRANSACTION:
    recusa = QString::fromUtf8(a ? a : "BEGIN").toUpper();
    break;
  case SQLITE_SAVEPOINT: {
    // SQLite gives the operation in a, and opening a savepoint comes as "BEGIN"; it is renamed so
    // that the user is told SAVEPOINT.
    const QByteArray op = QByteArray(a ? a : "").toUpper();
    recusa = op == "BEGIN"     ? QStringLiteral("SAVEPOINT")
             : op == "RELEASE" ? QStringLiteral("RELEASE")
                               : QStringLiteral("ROLLBACK");
    break;
  }
  case SQLITE_ATTACH:
    recusa = QStringLiteral("ATTACH");
    break;
  case SQLITE_DETACH:
    recusa = QStringLiteral("DETACH");
    break;
  case SQLITE_PRAGMA:
    if (!pragmaDeLeitura(a, b != nullptr))
      recusa = QStringLiteral("PRAGMA ") + QString::fromUtf8(a ? a : "");
    break;
  case SQLITE_FUNCTION:
    if (b && qstricmp(b, "load_extension") == 0)
      recusa = QStringLiteral("load_extension");
    break;
  default:
    break;
  }
  if (recusa.isEmpty())
    return SQLITE_OK;
  // One statement can ask for several actions; the first one refused is kept as the reason.
  if (g->recusado.isEmpty())
    g->recusado = recusa;
  return SQLITE_DENY;
}

// SQLite calls this at intervals while a statement runs, and a result other than 0 interrupts it.
// A limit of 0 or a clock not started means no limit. With limiteMs at 2000 the statement goes on
// at 2000 ms and is stopped at 2001.
int progressoGuardado(void *p) {
  auto *g = static_cast<DbConnection::Guarda *>(p);
  if (!g->vigia() || g->limiteMs <= 0 || !g->relogio.isValid() || g->relogio.elapsed() <= g->limiteMs)
    return 0;
  g->excedeu = true;
  return 1;
}

// What the guard tells of a statement it refused.
QString textoRecusa(const QString &c) {
  if (c.startsWith(QLatin1String("SET")) || c.startsWith(QLatin1String("RESET")))
    return QStringLiteral("O comando \"%1\" mudaria o utilizador ou a configuração com que a SQL corre e não é "
                          "permitido.")
        .arg(c);
  if (c == QLatin1String("CALL") || c == QLatin1String("DO"))
    return QStringLiteral("O comando \"%1\" corre um procedimento que poderia terminar a transacção e não é "
                          "permitido.")
        .arg(c);
  if (c == QLatin1String("ATTACH") || c == QLatin1String("DETACH"))
    return QStringLiteral("O comando \"%1\" liga ou desliga outra base de dados e não é permitido.").arg(c);
  if (c.startsWith(QLatin1String("PRAGMA")))
    return QStringLiteral("O comando \"%1\" muda a configuração da base de dados e não é permitido.").arg(c);
  if (c == QLatin1String("load_extension"))
    return QStringLiteral("A função \"load_extension\" carrega código de fora do programa e não é permitida.");
  // Whatever is left, such as COMMIT or RELEASE, is told as transaction control, so a new kind of
  // refusal needs a branch above.
  return QStringLiteral("O comando \"%1\" terminaria a transacção e não é permitido.").arg(c);
}

} // namespace

void DbConnection::ligaGuarda(int segundos) {
  if (!guarda_)
    guarda_ = std::make_unique<Guarda>();
  // Widened before multiplying: 3000000 s make 3000000000 ms, more than an int holds. Negative
  // seconds become 0, which means no limit here and in PostgreSQL's statement_timeout.
  guarda_->limiteMs = qint64(qMax(0, segundos)) * 1000;
  guarda_->ligada = true;
  guarda_->recusado.clear();
  guarda_->primeira.clear();
  guarda_->excedeu = false;
  if (sqlite3 *h = DbConnectionInterno::ligacaoSqliteDe(db_)) {
    // SQLite keeps the bare pointer, so the Guarda must outlive these registrations.
    sqlite3_set_authorizer(h, &autorizaGuardada, guarda_.get());
    sqlite3_progress_handler(h, 1000, &progressoGuardado, guarda_.get());
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // Statements kept from before were prepared without the guard.
    dropStatements();
  } else if (dialect_.isPostgres() && depth_ > 0) {
    // The guard is already on, so the SET is counted as the road's own and vigia() is false while
    // it runs. SET LOCAL holds only until the transaction ends, hence the test of depth_.
    DbProprio proprio(*this);
    exec(QStringLiteral("SET LOCAL statement_timeout = %1").arg(guarda_->limiteMs));
  }
}

void DbConnection::desligaGuarda() {
  if (!guarda_)
    return;
  // The object and its recusado, primeira and excedeu stay, so the outcome can still be asked for
  // once the guard is off; ligaGuarda clears them.
  guarda_->ligada = false;
  if (sqlite3 *h = DbConnectionInterno::ligacaoSqliteDe(db_)) {
    sqlite3_set_authorizer(h, nullptr, nullptr);
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
  }
}

bool DbConnection::guardada() const {
  return guarda_ && guarda_->ligada;
}

bool DbConnection::recusouGuarda() const {
  return guarda_ && !guarda_->recusado.isEmpty();
}

QString DbConnection::primeiraRecusa() const {
  return guarda_ ? guarda_->primeira : QString();
}

bool DbConnection::excedeuTempo() const {
  return guarda_ && guarda_->excedeu;
}

bool DbConnection::execProprio(const QString &sql, const QVariantList &params) {
  DbProprio proprio(*this);
  return exec(sql, params);
}

QString DbConnection::mensagemRecusa(const QString &comando) {
  return textoRecusa(comando);
}

// Needs guarda_ to exist already. recusado takes the latest refusal, while primeira keeps the
// first text. The result is always false, so that a caller can return it as its own failure.
bool DbConnection::recusa(const QString &comando) {
  guarda_->recusado = comando;
  lastError_ = textoRecusa(comando);
  if (guarda_->primeira.isEmpty())
    guarda_->primeira = lastError_;
  return false;
}
