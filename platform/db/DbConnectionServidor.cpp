// The connection's road to the PostgreSQL server through the client library:
// statements prepared on the server and kept, values sent apart from the text,
// several reads in one round trip, and the guarded road of users' SQL.
#include "DbConnection.h"

#include "DbConnectionInterno.h"
#include "DbPgResult.h"
#include "DbStatementCache.h"
#include "SqlInstrucoes.h"
#include "SqlPlaceholders.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <libpq-fe.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using DbConnectionInterno::ligacaoPg;
using DbConnectionInterno::textoTempo;

namespace {

enum : Oid {
  PgUnknown = 0,
  PgBool = 16,
  PgInt8 = 20,
  PgInt4 = 23,
  PgText = 25,
  PgTimestamptz = 1184,
  PgNumeric = 1700
};

using PgResultado = std::unique_ptr<PGresult, decltype(&PQclear)>;

PgResultado resultado(PGresult *r) {
  return PgResultado(r, &PQclear);
}

bool resultadoBom(const PGresult *r) {
  const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

QString estadoSql(const PGresult *r) {
  const char *e = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  return QString::fromLatin1(e ? e : "");
}

// The values of a statement as the server receives them, each apart from the
// statement's text: the text of the value (null for NULL) and its type, which
// the server otherwise takes from where the value stands. Numbers and logical
// values declare their type, so that 12.5 is not read as an integer where
// the statement compares it with one; texts, days and times are left to the
// statement, as quoted text would be.
struct ValoresPg {
  std::vector<QByteArray> textos;
  std::vector<const char *> valores;
  std::vector<Oid> tipos;

  int size() const { return int(valores.size()); }
  // The types, for the key a kept statement is found by.
  QString assinatura() const {
    QString a;
    for (const Oid t : tipos)
      a += QString::number(t) + QLatin1Char(',');
    return a;
  }
};

Oid tipoInteiro(qlonglong v) {
  return v >= INT_MIN && v <= INT_MAX ? PgInt4 : PgInt8;
}

bool valoresPg(const QVariantList &params, ValoresPg &out, QString &erro) {
  out.textos.assign(params.size(), QByteArray());
  out.valores.assign(params.size(), nullptr);
  out.tipos.assign(params.size(), PgUnknown);
  for (int i = 0; i < params.size(); ++i) {
    const QVariant &v = params.at(i);
    QByteArray &t = out.textos[i];
    Oid &tipo = out.tipos[i];
    bool nulo = !v.isValid() || v.isNull();
    if (!nulo) {
      switch (v.typeId()) {
      case QMetaType::Bool:
        t = v.toBool() ? "true" : "false";
        tipo = PgBool;
        break;
      case QMetaType::Int:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Long:
      case QMetaType::LongLong:
        t = QByteArray::number(v.toLongLong());
        tipo = tipoInteiro(v.toLongLong());
        break;
      case QMetaType::UInt:
      case QMetaType::ULong:
      case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        t = QByteArray::number(u);
        tipo = u <= qulonglong(LLONG_MAX) ? tipoInteiro(qlonglong(u)) : PgNumeric;
        break;
      }
      case QMetaType::Double:
      case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d) || std::isinf(d)) {
          t = std::isnan(d) ? "NaN" : d > 0 ? "Infinity" : "-Infinity";
        } else {
          t = v.toString().toLatin1(); // the shortest text that reads back the same number
          tipo = PgNumeric;
        }
        break;
      }
      case QMetaType::QDate: {
        const QDate d = v.toDate();
        nulo = !d.isValid();
        t = d.toString(Qt::ISODate).toLatin1();
        break;
      }
      case QMetaType::QTime: {
        const QTime h = v.toTime();
        nulo = !h.isValid();
        t = h.toString(Qt::ISODateWithMs).toLatin1();
        break;
      }
      case QMetaType::QDateTime: {
        // A moment, in UTC; the session's zone turns it into a time of day.
        const QDateTime m = v.toDateTime();
        nulo = !m.isValid();
        t = m.toUTC().toString(Qt::ISODateWithMs).toLatin1();
        tipo = PgTimestamptz;
        break;
      }
      case QMetaType::QByteArray:
        t = "\\x" + v.toByteArray().toHex();
        break;
      default: {
        const QString texto = v.toString();
        const qsizetype nul = texto.indexOf(QChar(0));
        if (nul >= 0) {
          // The server keeps no such character, and the library would cut the
          // text there: the value would arrive shortened without a word.
          erro = QStringLiteral("O VALOR %1 DA INSTRUÇÃO TEM UM CARÁCTER NULO (POSIÇÃO %2), QUE A BASE DE DADOS NÃO "
                                "GUARDA.")
                     .arg(i + 1)
                     .arg(nul + 1);
          return false;
        }
        t = texto.toUtf8();
      }
      }
    }
    if (!nulo && t.isNull())
      t = QByteArray(""); // an empty text, not a null
    out.valores[i] = nulo ? nullptr : t.constData();
  }
  return true;
}

// Errors of a statement the server could not type because a value's type was
// left to it (a value alone in a select list, "? IS NULL"): sent again with
// such values as text, as quoted text would have been read.
bool faltaTipo(const PGresult *r) {
  const QString e = estadoSql(r);
  return e == QLatin1String("42P18") || e == QLatin1String("42725") || e == QLatin1String("42883") ||
         e == QLatin1String("42804");
}

} // namespace

// Most statements are answered within a tenth of a millisecond, about what it
// takes the system to wake a thread asleep on the socket and run it again:
// the answer is looked for without sleeping for a short while first, then
// waited for as the library waits.
void DbConnectionInterno::esperaResposta(PGconn *pg) {
  constexpr qint64 SemDormirNs = 300000;
  QElapsedTimer t;
  t.start();
  while (PQisBusy(pg) && PQconsumeInput(pg) == 1 && t.nsecsElapsed() < SemDormirNs) {
  }
}

// A statement's text sent and its result read, as PQexec does it (the last
// result; a copy or a lost connection ends the reading), the answer waited
// for as above. Null when it could not be sent.
PGresult *DbConnectionInterno::executa(PGconn *pg, const char *sql) {
  if (PQsendQuery(pg, sql) != 1)
    return nullptr;
  return ultimoResultado(pg);
}

PGresult *DbConnectionInterno::ultimoResultado(PGconn *pg) {
  esperaResposta(pg);
  PGresult *ultimo = nullptr;
  while (PGresult *r = PQgetResult(pg)) {
    PQclear(ultimo);
    ultimo = r;
    const ExecStatusType st = PQresultStatus(r);
    if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH || PQstatus(pg) == CONNECTION_BAD)
      break;
  }
  return ultimo;
}

namespace {

// Sends the commands in one round trip (the library's pipeline) and returns
// each one's result, in order; empty when the connection failed.
std::vector<PgResultado> emSequencia(PGconn *pg, const std::vector<std::function<int(PGconn *)>> &envios) {
  std::vector<PgResultado> out;
  while (PGresult *r = PQgetResult(pg)) // a result the driver left unread
    PQclear(r);
  if (PQenterPipelineMode(pg) != 1)
    return out;
  bool enviado = true;
  for (const auto &envia : envios)
    enviado = enviado && envia(pg) == 1;
  if (enviado && PQpipelineSync(pg) == 1) {
    DbConnectionInterno::esperaResposta(pg);
    for (size_t i = 0; i < envios.size(); ++i) {
      PGresult *r = PQgetResult(pg);
      if (!r)
        break;
      out.push_back(resultado(r));
      while (PGresult *resto = PQgetResult(pg)) // the end of this command's results
        PQclear(resto);
    }
    while (PGresult *r = PQgetResult(pg)) { // up to the synchronisation point
      const bool sincronizado = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
      PQclear(r);
      if (sincronizado)
        break;
    }
  }
  if (PQexitPipelineMode(pg) != 1) {
    while (PGresult *r = PQgetResult(pg))
      PQclear(r);
    PQexitPipelineMode(pg);
  }
  if (out.size() != envios.size())
    out.clear();
  return out;
}

std::function<int(PGconn *)> comando(const QByteArray &sql) {
  return [sql](PGconn *pg) { return PQsendQueryParams(pg, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); };
}

} // namespace

bool DbConnection::failPg(QSqlQuery &q, const QString &sql, pg_result *r) {
  // What the driver would report: the server's message and its code.
  PGconn *pg = ligacaoPg(db_);
  QString texto = QString::fromUtf8(r ? PQresultErrorMessage(r) : "").trimmed();
  if (texto.isEmpty() && pg)
    texto = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
  const QString estado = estadoSql(r);
  if (!estado.isEmpty())
    texto += QStringLiteral("(%1)").arg(estado);
  auto *res = new DbPgResult(db_.driver(), r, sql, db_.numericalPrecisionPolicy());
  q = QSqlQuery(res);
  lastError_ = texto.isEmpty() ? sql : texto;
  codigoErro_ = estado;
  erroDoCodigo_ = lastError_;
  return false;
}

bool DbConnection::finishPg(QSqlQuery &q, const QString &sql, pg_result *r) {
  if (!resultadoBom(r))
    return failPg(q, sql, r);
  q = QSqlQuery(new DbPgResult(db_.driver(), r, sql, db_.numericalPrecisionPolicy()));
  return true;
}

bool DbConnection::runWithValues(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  // A statement that is not kept (one that changes tables or settings, or
  // another kind): the values go apart from its text all the same, unnamed.
  PGconn *pg = ligacaoPg(db_);
  if (!pg) {
    lastError_ = QStringLiteral("A LIGAÇÃO AO SERVIDOR NÃO ESTÁ DISPONÍVEL.");
    return false;
  }
  int found = 0;
  const QByteArray text = SqlPlaceholders::replace(
                              sql, [](int i) { return QStringLiteral("$%1").arg(i + 1); }, &found)
                              .toUtf8();
  if (found != params.size()) {
    lastError_ = QStringLiteral("NÚMERO DE PARÂMETROS ERRADO NA INSTRUÇÃO: %1").arg(sql);
    return false;
  }
  ValoresPg v;
  if (!valoresPg(params, v, lastError_))
    return false;
  while (PGresult *r = PQgetResult(pg))
    PQclear(r);
  PGresult *r = PQexecParams(pg, text.constData(), v.size(), v.tipos.data(), v.valores.data(), nullptr, nullptr, 0);
  if (!resultadoBom(r) && faltaTipo(r) && depth_ == 0) {
    for (Oid &t : v.tipos)
      if (t == PgUnknown)
        t = PgText;
    PQclear(r);
    r = PQexecParams(pg, text.constData(), v.size(), v.tipos.data(), v.valores.data(), nullptr, nullptr, 0);
  }
  return finishPg(q, sql, r);
}

namespace {

// The road's time-out kept by the client as well: a statement of the road's
// that set the server's time-out aside (SET statement_timeout, set_config) is
// still cancelled by the server a moment past the limit, with the same
// SQLSTATE as the server's own time-out.
class VigiaTempo {
public:
  VigiaTempo(PGconn *pg, qint64 ms) {
    if (ms <= 0 || !(cancela_ = PQgetCancel(pg)))
      return;
    fio_ = std::thread([this, ms] {
      std::unique_lock<std::mutex> l(m_);
      if (!cv_.wait_for(l, std::chrono::milliseconds(ms), [this] { return fim_; })) {
        char porque[256];
        PQcancel(cancela_, porque, int(sizeof porque));
      }
    });
  }
  ~VigiaTempo() {
    if (fio_.joinable()) {
      {
        const std::lock_guard<std::mutex> l(m_);
        fim_ = true;
      }
      cv_.notify_all();
      fio_.join();
    }
    if (cancela_)
      PQfreeCancel(cancela_);
  }
  VigiaTempo(const VigiaTempo &) = delete;
  VigiaTempo &operator=(const VigiaTempo &) = delete;

private:
  PGcancel *cancela_ = nullptr;
  std::mutex m_;
  std::condition_variable cv_;
  bool fim_ = false;
  std::thread fio_;
};

// How long past the server's own time-out the client cancels.
constexpr qint64 MargemVigiaMs = 500;

} // namespace

bool DbConnection::runGuardadoPg(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  // Every statement of the text is read before any runs: one that controls
  // the transaction or the role stops the whole text.
  const QStringList partes = SqlInstrucoes::divide(sql);
  for (const QString &p : partes)
    if (const QString c = SqlInstrucoes::controlaTransaccao(p); !c.isEmpty())
      return recusa(c);
  PGconn *pg = ligacaoPg(db_);
  if (!pg) {
    lastError_ = QStringLiteral("A LIGAÇÃO AO SERVIDOR NÃO ESTÁ DISPONÍVEL.");
    return false;
  }
  const QStringList instrucoes = partes.isEmpty() ? QStringList{sql} : partes;
  qsizetype usados = 0;
  for (qsizetype i = 0; i < instrucoes.size(); ++i) {
    const QString &instrucao = instrucoes.at(i);
    int n = 0;
    const QByteArray texto = SqlPlaceholders::replace(
                                 instrucao, [](int k) { return QStringLiteral("$%1").arg(k + 1); }, &n)
                                 .toUtf8();
    if (usados + n > params.size() || (i + 1 == instrucoes.size() && usados + n != params.size())) {
      lastError_ = QStringLiteral("NÚMERO DE PARÂMETROS ERRADO NA INSTRUÇÃO: %1").arg(sql);
      return false;
    }
    ValoresPg v;
    if (!valoresPg(params.mid(usados, n), v, lastError_))
      return false;
    usados += n;
    // One statement, through the extended protocol: the server refuses a
    // text that still holds several. A value whose type only the text around
    // it would give is sent again as text, inside a savepoint of the road's.
    const bool semTipo = std::count(v.tipos.begin(), v.tipos.end(), Oid(PgUnknown)) > 0;
    const bool ponto = semTipo && depth_ > 0;
    if (ponto)
      execProprio(QStringLiteral("SAVEPOINT qv_guarda"));
    while (PGresult *r = PQgetResult(pg))
      PQclear(r);
    std::optional<VigiaTempo> vigia;
    vigia.emplace(pg, guarda_->limiteMs > 0 ? guarda_->limiteMs + MargemVigiaMs : 0);
    PgResultado r =
        resultado(PQexecParams(pg, texto.constData(), v.size(), v.tipos.data(), v.valores.data(), nullptr, nullptr, 0));
    if (!resultadoBom(r.get()) && semTipo && faltaTipo(r.get())) {
      if (ponto)
        execProprio(QStringLiteral("ROLLBACK TO SAVEPOINT qv_guarda"));
      for (Oid &t : v.tipos)
        if (t == PgUnknown)
          t = PgText;
      r = resultado(
          PQexecParams(pg, texto.constData(), v.size(), v.tipos.data(), v.valores.data(), nullptr, nullptr, 0));
    }
    vigia.reset();
    const bool bom = resultadoBom(r.get());
    const QString estado = estadoSql(r.get());
    if (ponto) {
      if (!bom)
        execProprio(QStringLiteral("ROLLBACK TO SAVEPOINT qv_guarda"));
      execProprio(QStringLiteral("RELEASE SAVEPOINT qv_guarda"));
    }
    QSqlQuery descartada;
    if (!finishPg(i + 1 == instrucoes.size() ? q : descartada, instrucao, r.release())) {
      if (estado == QLatin1String("57014") && guarda_->limiteMs > 0) {
        guarda_->excedeu = true;
        lastError_ = textoTempo(guarda_->limiteMs);
      } else if (estado == QLatin1String("42601") && lastError_.contains(QLatin1String("multiple commands"))) {
        guarda_->recusado = QStringLiteral("várias instruções");
        lastError_ = QStringLiteral("O texto tem várias instruções que não se separam umas das outras e não foi "
                                    "enviado ao servidor: %1")
                         .arg(instrucao.left(120));
        if (guarda_->primeira.isEmpty())
          guarda_->primeira = lastError_;
      }
      return false;
    }
  }
  return true;
}

// What one statement sends the server: its values, and the statements dropped
// from the cache that are let go of in the same round trip.
struct DbConnection::EnvioPg {
  PGconn *pg = nullptr;
  ValoresPg v;
  std::vector<std::function<int(PGconn *)>> envios;
  QList<QByteArray> descartados;      // as they stood when the statement came
  QList<QByteArray> descartadosAgora; // those sent to be let go of this time

  // The ones the server let go of are forgotten.
  void descartou(const std::vector<PgResultado> &rs, QList<QByteArray> &pendentes) {
    for (int i = 0; i < descartadosAgora.size() && i < int(rs.size()); ++i)
      if (resultadoBom(rs[size_t(i)].get()))
        pendentes.removeOne(descartadosAgora.at(i));
    descartadosAgora.clear();
  }
};

bool DbConnection::runOnServer(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  // PostgreSQL: each data statement is prepared on the server the first time
  // (named, so that the next uses neither parse nor plan it again) and runs
  // with its values sent apart from its text, never written into it. The
  // first use prepares and runs in one round trip, the next ones run.
  EnvioPg envio;
  envio.pg = ligacaoPg(db_);
  if (!envio.pg) {
    lastError_ = QStringLiteral("A LIGAÇÃO AO SERVIDOR NÃO ESTÁ DISPONÍVEL.");
    return false;
  }
  if (SqlPlaceholders::count(sql) != params.size()) {
    lastError_ = QStringLiteral("NÚMERO DE PARÂMETROS ERRADO NA INSTRUÇÃO: %1").arg(sql);
    return false;
  }
  if (!valoresPg(params, envio.v, lastError_))
    return false;
  const QString key = sql + QChar(0x1f) + envio.v.assinatura();

  // The statements dropped from the cache are let go in the same round trip.
  envio.descartados = pgDiscarded_;
  envio.descartadosAgora = envio.descartados;
  for (const QByteArray &nome : std::as_const(envio.descartados))
    envio.envios.push_back(comando("DEALLOCATE " + nome));

  DbStatementCache::Entry *e = statements_->find(key);
  if (e && e->whole)
    return runOnce(q, sql, params);
  if (e && e->name.isEmpty()) { // never prepared: as new
    statements_->take(key);
    e = nullptr;
  }
  if (e)
    return runPreparadaPg(q, sql, key, *e, envio);
  return preparaERunPg(q, sql, key, envio);
}

bool DbConnection::runPreparadaPg(QSqlQuery &q, const QString &sql, const QString &key, DbStatementCache::Entry &e,
                                  EnvioPg &envio) {
  const QByteArray nome = e.name.toLatin1();
  const ValoresPg &v = envio.v;
  const auto executa = [nome, &v](PGconn *c) {
    return PQsendQueryPrepared(c, nome.constData(), v.size(), v.valores.data(), nullptr, nullptr, 0);
  };
  PGresult *r = nullptr;
  if (envio.envios.empty()) {
    while (PGresult *resto = PQgetResult(envio.pg))
      PQclear(resto);
    if (PQsendQueryPrepared(envio.pg, nome.constData(), v.size(), v.valores.data(), nullptr, nullptr, 0) == 1)
      r = DbConnectionInterno::ultimoResultado(envio.pg);
  } else {
    envio.envios.push_back(executa);
    std::vector<PgResultado> rs = emSequencia(envio.pg, envio.envios);
    envio.descartou(rs, pgDiscarded_);
    r = rs.empty() ? nullptr : rs.back().release();
  }
  const QString estado = estadoSql(r);
  // A table changed by another connection can change what the statement
  // returns; the server then refuses the plan it kept: prepared afresh next
  // time. One the server no longer knows is prepared afresh as well.
  if (estado == QLatin1String("0A000") || estado == QLatin1String("26000")) {
    std::vector<DbStatementCache::Entry> stale;
    stale.push_back(statements_->take(key));
    if (estado == QLatin1String("26000"))
      stale.back().name.clear();
    release(std::move(stale));
  }
  return finishPg(q, sql, r);
}

bool DbConnection::preparaERunPg(QSqlQuery &q, const QString &sql, const QString &key, EnvioPg &envio) {
  PGconn *pg = envio.pg;
  ValoresPg &v = envio.v;
  // First use. Its place in the cache is taken first, so that a statement it
  // pushes out is let go of in the same round trip.
  {
    std::vector<DbStatementCache::Entry> dropped;
    statements_->add(key, &dropped);
    release(std::move(dropped));
    for (const QByteArray &nome : std::as_const(pgDiscarded_))
      if (!envio.descartados.contains(nome)) {
        envio.envios.push_back(comando("DEALLOCATE " + nome));
        envio.descartadosAgora << nome;
      }
  }
  // Inside a transaction the preparing has a savepoint of its own:
  // a statement the server cannot type as sent (a value whose type only the
  // text around a quoted value would have given) must not abort the
  // transaction before it is sent again with such values as text.
  const QByteArray text = SqlPlaceholders::replace(
                              sql, [](int i) { return QStringLiteral("$%1").arg(i + 1); }, nullptr)
                              .toUtf8();
  const QByteArray nome = "qv_st" + QByteArray::number(++statementNumber_);
  const auto volta = [pg] {
    PGresult *r = PQexec(pg, "ROLLBACK TO SAVEPOINT qv_prepare; RELEASE SAVEPOINT qv_prepare");
    const bool voltou = resultadoBom(r);
    PQclear(r);
    return voltou;
  };
  PgResultado primeiroErro = resultado(nullptr);
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    const bool guarda = depth_ > 0;
    std::vector<std::function<int(PGconn *)>> passos = envio.envios;
    if (guarda)
      passos.push_back(comando("SAVEPOINT qv_prepare"));
    const size_t prepara = passos.size();
    passos.push_back(
        [&](PGconn *c) { return PQsendPrepare(c, nome.constData(), text.constData(), v.size(), v.tipos.data()); });
    if (guarda)
      passos.push_back(comando("RELEASE SAVEPOINT qv_prepare"));
    passos.push_back([&](PGconn *c) {
      return PQsendQueryPrepared(c, nome.constData(), v.size(), v.valores.data(), nullptr, nullptr, 0);
    });
    std::vector<PgResultado> rs = emSequencia(pg, passos);
    if (rs.empty()) {
      statements_->take(key);
      return failPg(q, sql, nullptr);
    }
    envio.descartou(rs, pgDiscarded_);
    envio.envios.clear(); // let go of, or to be let go of next time
    if (resultadoBom(rs[prepara].get())) {
      if (DbStatementCache::Entry *novo = statements_->find(key)) {
        novo->name = QString::fromLatin1(nome);
        novo->placeholders = v.size();
      }
      return finishPg(q, sql, rs.back().release());
    }
    const bool semTipo = std::count(v.tipos.begin(), v.tipos.end(), Oid(PgUnknown)) > 0;
    const bool deNovo = tentativa == 0 && semTipo && faltaTipo(rs[prepara].get());
    const bool recusada = PQresultStatus(rs[prepara].get()) == PGRES_FATAL_ERROR;
    // The first command that failed says why.
    PgResultado erro = resultado(nullptr);
    for (PgResultado &r : rs)
      if (!erro && r && PQresultStatus(r.get()) == PGRES_FATAL_ERROR)
        erro = std::move(r);
    if (recusada && v.size() == 0) {
      // A text without values the server will not prepare (several
      // statements in one): sent whole, now and each time, as it always was.
      if (guarda && !volta()) {
        statements_->take(key);
        return failPg(q, sql, erro.release());
      }
      if (DbStatementCache::Entry *inteira = statements_->find(key))
        inteira->whole = true;
      return runOnce(q, sql, {});
    }
    if (!deNovo) {
      statements_->take(key);
      return failPg(q, sql, (primeiroErro ? primeiroErro : erro).release());
    }
    if (guarda && !volta())
      return failPg(q, sql, erro.release());
    primeiroErro = std::move(erro);
    for (Oid &t : v.tipos)
      if (t == PgUnknown)
        t = PgText;
  }
  statements_->take(key);
  return failPg(q, sql, primeiroErro.release());
}

bool DbConnection::consultas(const QStringList &sqls, QList<QList<QVariantList>> &linhas) {
  linhas.clear();
  lastError_.clear();
  // Users' SQL on the road goes one statement at a time through the guard.
  PGconn *pg = dialect_.isPostgres() && !(guarda_ && guarda_->vigia()) ? ligacaoPg(db_) : nullptr;
  if (!pg) {
    for (const QString &sql : sqls) {
      QSqlQuery q;
      if (!query(q, sql)) {
        linhas.clear();
        return false;
      }
      QList<QVariantList> &rows = linhas.emplace_back();
      const int n = q.record().count();
      while (q.next()) {
        QVariantList &v = rows.emplace_back();
        v.reserve(n);
        for (int i = 0; i < n; ++i)
          v << q.value(i);
      }
    }
    return true;
  }
  std::vector<std::function<int(PGconn *)>> envios;
  envios.reserve(size_t(sqls.size()));
  for (const QString &sql : sqls)
    envios.push_back(comando(sql.toUtf8()));
  const std::vector<PgResultado> rs = emSequencia(pg, envios);
  if (rs.size() != size_t(sqls.size())) {
    lastError_ = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    if (lastError_.isEmpty())
      lastError_ = QStringLiteral("A LIGAÇÃO AO SERVIDOR NÃO ESTÁ DISPONÍVEL.");
    return false;
  }
  const QSql::NumericalPrecisionPolicy precisao = db_.numericalPrecisionPolicy();
  for (size_t k = 0; k < rs.size(); ++k) {
    const PGresult *r = rs[k].get();
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      QString texto = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
      const QString estado = estadoSql(r);
      if (!estado.isEmpty())
        texto += QStringLiteral("(%1)").arg(estado);
      lastError_ = texto.isEmpty() ? sqls.at(qsizetype(k)) : texto;
      linhas.clear();
      return false;
    }
    QList<QVariantList> &rows = linhas.emplace_back();
    const int n = PQntuples(r), colunas = PQnfields(r);
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
      QVariantList &v = rows.emplace_back();
      v.reserve(colunas);
      for (int c = 0; c < colunas; ++c)
        v << DbPgResult::value(r, i, c, precisao);
    }
  }
  return true;
}
