#include "LeituraDireta.h"

#include "DbBufferedResult.h"
#include "DbConnection.h"
#include "DbPgResult.h"
#include "LigacaoSqlite.h"
#include "PgTipos.h"

#include <QHashFunctions>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <limits>
#include <sqlite3.h>
#include <utility>

namespace {

// The kinds of value bound here as the driver binds them.
bool ligavel(const QVariant &v) {
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::Bool:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::Double:
  case QMetaType::QString:
    return true;
  default:
    return false;
  }
}

// Eight bytes at a time: a list's texts are mostly plain ASCII.
bool soAscii(const char *s, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    quint64 w;
    std::memcpy(&w, s + i, sizeof w);
    if (w & 0x8080808080808080ULL)
      return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80)
      return false;
  return true;
}

} // namespace

LeituraDireta::LeituraDireta(DbConnection &cn, const QString &sql, const QVariantList &params, Preparacao preparacao) {
  sqlite3 *db = ligacaoSqlite(cn);
  const bool todos = std::all_of(params.cbegin(), params.cend(), ligavel);
  if (!db || !todos) {
    if (!cn.query(q_, sql, params))
      erro_ = cn.lastError().isEmpty() ? QStringLiteral("falha na leitura") : cn.lastError();
    else
      tomaPg();
    return;
  }
  precisao_ = int(cn.handle().numericalPrecisionPolicy());
  const QByteArray texto = sql.toUtf8();
  // A connection closed before the rows were read ends them.
  const auto fechaComALigacao = [this, &cn] {
    cn_ = &cn;
    cn.aoFechar(this, [this] {
      sqlite3_finalize(static_cast<sqlite3_stmt *>(st_));
      st_ = nullptr;
      cn_ = nullptr;
      naLinha_ = false;
      if (erro_.isEmpty())
        erro_ = QStringLiteral("A ligação à base de dados foi fechada.");
    });
  };
  // Under the guard every statement is prepared as it comes, and none is kept.
  const bool mantida = preparacao == Preparacao::Mantida && !cn.guardada();
  if (mantida) {
    if (sqlite3_stmt *st = cn.retomaMantida(texto)) {
      if (sqlite3_bind_parameter_count(st) == params.size()) {
        st_ = st;
        params_ = params;
        if (liga(params_)) {
          const int r = sqlite3_step(st);
          if (r == SQLITE_ROW || r == SQLITE_DONE) {
            passo_ = r;
            colunas_ = sqlite3_column_count(st);
            mantida_ = texto;
            fechaComALigacao();
            return;
          }
        }
        st_ = nullptr;
        params_.clear();
      }
      sqlite3_finalize(st); // prepared afresh below, with its own message if it fails
    }
  }
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK || !st) {
    erro_ = QString::fromUtf8(sqlite3_errmsg(db));
    if (st)
      sqlite3_finalize(st);
    return;
  }
  st_ = st;
  fechaComALigacao();
  if (sqlite3_bind_parameter_count(st) != params.size()) {
    erro_ = QStringLiteral("A instrução tem %1 parâmetros e foram dados %2.")
                .arg(sqlite3_bind_parameter_count(st))
                .arg(params.size());
    return;
  }
  params_ = params;
  if (!liga(params_))
    erro_ = QString::fromUtf8(sqlite3_errmsg(db));
  colunas_ = sqlite3_column_count(st);
  if (mantida)
    mantida_ = texto;
}

void LeituraDireta::tomaPg() {
  if (const auto *r = dynamic_cast<const DbPgResult *>(q_.result()))
    pg_ = r->resultado();
  if (!pg_)
    return;
  precisao_ = int(q_.numericalPrecisionPolicy());
  tiposPg_.resize(size_t(PQnfields(pg_)));
  qtPg_.resize(tiposPg_.size());
  for (int i = 0; i < int(tiposPg_.size()); ++i) {
    tiposPg_[size_t(i)] = PQftype(pg_, i);
    qtPg_[size_t(i)] = DbPgResult::typeOf(tiposPg_[size_t(i)]);
  }
}

std::unique_ptr<LeituraDireta> LeituraDireta::continua(DbConnection &cn, QSqlQuery &q) {
  std::unique_ptr<LeituraDireta> l(new LeituraDireta);
  if (dynamic_cast<const DbPgResult *>(q.result()) && q.at() == QSql::BeforeFirstRow) {
    l->q_ = std::move(q);
    q = QSqlQuery();
    l->tomaPg();
    return l;
  }
  const auto *b = dynamic_cast<const DbBufferedResult *>(q.result());
  void *st = b ? b->restoDireto() : nullptr;
  if (!st)
    return nullptr;
  l->q_ = std::move(q);
  q = QSqlQuery();
  l->st_ = st;
  l->emprestado_ = true;
  l->precisao_ = int(cn.handle().numericalPrecisionPolicy());
  l->colunas_ = sqlite3_column_count(static_cast<sqlite3_stmt *>(st));
  return l;
}

LeituraDireta::~LeituraDireta() {
  if (cn_)
    cn_->esqueceFecho(this);
  if (st_ && !emprestado_) {
    auto *st = static_cast<sqlite3_stmt *>(st_);
    if (cn_ && !mantida_.isEmpty() && erro_.isEmpty() && !cn_->guardada())
      cn_->mantem(mantida_, st);
    else
      sqlite3_finalize(st);
  }
}

bool LeituraDireta::liga(const QVariantList &params) {
  auto *st = static_cast<sqlite3_stmt *>(st_);
  for (int i = 0; i < params.size(); ++i) {
    const QVariant &v = params.at(i);
    const int p = i + 1;
    int r = SQLITE_OK;
    if (v.isNull() || (v.typeId() == QMetaType::QString && static_cast<const QString *>(v.constData())->isNull())) {
      r = sqlite3_bind_null(st, p);
    } else {
      switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::Bool:
        r = sqlite3_bind_int(st, p, v.toInt());
        break;
      case QMetaType::UInt:
      case QMetaType::LongLong:
        r = sqlite3_bind_int64(st, p, v.toLongLong());
        break;
      case QMetaType::Double:
        r = sqlite3_bind_double(st, p, v.toDouble());
        break;
      default: { // a text, which params_ keeps alive
        const QString *s = static_cast<const QString *>(v.constData());
        r = sqlite3_bind_text16(st, p, s->utf16(), int(s->size() * sizeof(QChar)), SQLITE_STATIC);
        break;
      }
      }
    }
    if (r != SQLITE_OK)
      return false;
  }
  return true;
}

bool LeituraDireta::next() {
  if (!st_) {
    if (!erro_.isEmpty() || !q_.next())
      return false;
    linhaPg_ = q_.at();
    return true;
  }
  naLinha_ = false;
  if (!erro_.isEmpty())
    return false;
  auto *st = static_cast<sqlite3_stmt *>(st_);
  const int r = passo_ != 0 ? std::exchange(passo_, 0) : sqlite3_step(st);
  if (r == SQLITE_DONE) {
    sqlite3_reset(st);
    return false;
  }
  if (r != SQLITE_ROW) {
    erro_ = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st)));
    return false;
  }
  naLinha_ = true;
  return true;
}

QVariant LeituraDireta::value(int i) const {
  if (!st_) {
    int linha = 0;
    if (celulaPg(i, linha)) // as the connection's result makes it, without the way through QSqlQuery
      return DbPgResult::cellValue(pg_, linha, i, tiposPg_[size_t(i)], qtPg_[size_t(i)],
                                   QSql::NumericalPrecisionPolicy(precisao_));
    return q_.value(i);
  }
  if (!naLinha_ || i < 0 || i >= colunas_)
    return QVariant();
  auto *st = static_cast<sqlite3_stmt *>(st_);
  switch (sqlite3_column_type(st, i)) {
  case SQLITE_INTEGER:
    return QVariant(qlonglong(sqlite3_column_int64(st, i)));
  case SQLITE_FLOAT:
    switch (QSql::NumericalPrecisionPolicy(precisao_)) {
    case QSql::LowPrecisionInt32:
      return QVariant(sqlite3_column_int(st, i));
    case QSql::LowPrecisionInt64:
      return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    default:
      return QVariant(sqlite3_column_double(st, i));
    }
  case SQLITE_NULL:
    return QVariant(QMetaType::fromType<QString>());
  case SQLITE_BLOB:
    return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
  default: {
    // Plain ASCII as it is; any other text through the library's own
    // UTF-16, as the driver takes it.
    const char *s = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    const int n = sqlite3_column_bytes(st, i);
    if (s && soAscii(s, n))
      return QVariant(QString::fromLatin1(s, n));
    return QVariant(QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(st, i)),
                            sqlite3_column_bytes16(st, i) / qsizetype(sizeof(QChar))));
  }
  }
}

void LeituraDireta::values(QVariant *c, int n) const {
  if (!st_ && pg_ && linhaPg_ >= 0 && n <= int(tiposPg_.size())) {
    // Each column's types were taken with the result: the cells are made
    // straight from the library's row.
    valoresGuardados(linhaPg_, c, n);
    return;
  }
  for (int i = 0; i < n; ++i)
    c[i] = value(i);
}

namespace {

// A cell of the statement's row as celula() gives it; `reais` when the
// connection's precision gives a real as a double.
inline bool celulaDe(sqlite3_stmt *st, int i, bool reais, LeituraDireta::Celula &c) {
  using Celula = LeituraDireta::Celula;
  switch (sqlite3_column_type(st, i)) {
  case SQLITE_INTEGER:
    c.tipo = Celula::Inteiro;
    c.inteiro = sqlite3_column_int64(st, i);
    return true;
  case SQLITE_FLOAT:
    if (!reais)
      return false;
    c.tipo = Celula::Real;
    c.real = sqlite3_column_double(st, i);
    return true;
  case SQLITE_NULL:
    c.tipo = Celula::Nulo;
    return true;
  case SQLITE_TEXT: {
    const char *s = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    const int n = sqlite3_column_bytes(st, i);
    // value() makes other text through the library's UTF-16, which reads
    // bytes that are not UTF-8 its own way.
    if (!s || (!soAscii(s, n) && !QByteArrayView(s, n).isValidUtf8()))
      return false;
    c.tipo = Celula::Texto;
    c.dados = s;
    c.tamanho = n;
    return true;
  }
  default:
    return false;
  }
}

bool reaisComoDouble(int precisao) {
  const auto p = QSql::NumericalPrecisionPolicy(precisao);
  return p != QSql::LowPrecisionInt32 && p != QSql::LowPrecisionInt64;
}

} // namespace

bool LeituraDireta::celula(int i, Celula &c) const {
  if (!st_ || !naLinha_ || i < 0 || i >= colunas_)
    return false;
  return celulaDe(static_cast<sqlite3_stmt *>(st_), i, reaisComoDouble(precisao_), c);
}

bool LeituraDireta::celulas(Celula *c, int n) const {
  if (!st_ || !naLinha_ || n != colunas_)
    return false;
  auto *st = static_cast<sqlite3_stmt *>(st_);
  const bool reais = reaisComoDouble(precisao_);
  for (int i = 0; i < colunas_; ++i)
    if (!celulaDe(st, i, reais, c[i]))
      return false;
  return true;
}

QVariant LeituraDireta::Celula::valor(Tipo tipo, qint64 inteiro, double real, const char *dados, int tamanho) {
  switch (tipo) {
  case Inteiro:
    return QVariant(qlonglong(inteiro));
  case Real:
    return QVariant(real);
  case Texto: // an empty text is not a null
    return QVariant(tamanho > 0 ? QString::fromUtf8(dados, tamanho) : QStringLiteral(""));
  case Nulo:
    break;
  }
  return QVariant(QMetaType::fromType<QString>());
}

int LeituraDireta::linhasGuardadas() const {
  return pg_ ? PQntuples(pg_) : -1;
}

QVariant LeituraDireta::valorGuardado(int linha, int i) const {
  if (!pg_ || i < 0 || i >= int(tiposPg_.size()))
    return QVariant();
  return DbPgResult::value(pg_, linha, i, QSql::NumericalPrecisionPolicy(precisao_));
}

void LeituraDireta::valoresGuardados(int linha, QVariant *c, int n) const {
  const bool dentro = pg_ && linha >= 0 && linha < PQntuples(pg_);
  const auto precisao = QSql::NumericalPrecisionPolicy(precisao_);
  for (int i = 0; i < n; ++i)
    c[i] = dentro && i < int(tiposPg_.size())
               ? DbPgResult::cellValue(pg_, linha, i, tiposPg_[size_t(i)], qtPg_[size_t(i)], precisao)
               : QVariant();
}

bool LeituraDireta::mesmaCelula(int linha, int i, const LeituraDireta &outra, int linhaOutra) const {
  const pg_result *a = pg_, *b = outra.pg_;
  if (!a || !b || i < 0 || i >= PQnfields(a) || i >= PQnfields(b) || linha < 0 || linha >= PQntuples(a) ||
      linhaOutra < 0 || linhaOutra >= PQntuples(b) || PQftype(a, i) != PQftype(b, i) || precisao_ != outra.precisao_)
    return false;
  const bool nulo = PQgetisnull(a, linha, i);
  if (nulo || PQgetisnull(b, linhaOutra, i))
    return nulo == bool(PQgetisnull(b, linhaOutra, i));
  const int n = PQgetlength(a, linha, i);
  return n == PQgetlength(b, linhaOutra, i) &&
         std::memcmp(PQgetvalue(a, linha, i), PQgetvalue(b, linhaOutra, i), size_t(n)) == 0;
}

quint64 LeituraDireta::impressaoPg() const {
  int linha = 0;
  if (st_ || !celulaPg(0, linha))
    return 0;
  constexpr quint64 primo = 1099511628211ULL;
  quint64 h = 1469598103934665603ULL;
  for (int i = 0; i < int(tiposPg_.size()); ++i) {
    if (PQgetisnull(pg_, linha, i)) {
      h = (h ^ 0x9e3779b97f4a7c15ULL) * primo;
      continue;
    }
    const int n = PQgetlength(pg_, linha, i);
    h = (h ^ quint64(qHashBits(PQgetvalue(pg_, linha, i), size_t(n)))) * primo;
    h = (h ^ quint64(n)) * primo;
  }
  return h | 1;
}

bool LeituraDireta::celulaPg(int i, int &linha) const {
  linha = linhaPg_;
  return pg_ && i >= 0 && i < int(tiposPg_.size()) && linha >= 0;
}

bool LeituraDireta::inteiro(int i, qint64 &n) const {
  if (!st_) {
    int linha = 0;
    if (!celulaPg(i, linha))
      return false;
    const Oid t = tiposPg_[size_t(i)];
    if (t != pgtipo::Int2 && t != pgtipo::Int4)
      return false;
    // A null's text is empty, and no number's is.
    const char *v = PQgetvalue(pg_, linha, i);
    if (*v == '\0')
      return false;
    n = DbPgResult::inteiroTexto(v);
    return true;
  }
  if (!naLinha_ || i < 0 || i >= colunas_)
    return false;
  auto *st = static_cast<sqlite3_stmt *>(st_);
  if (sqlite3_column_type(st, i) != SQLITE_INTEGER)
    return false;
  n = sqlite3_column_int64(st, i);
  return true;
}

namespace {

// The server's text of a numeric ("-1234.5600") of at most eleven whole
// digits and four decimals, in ten-thousandths: the double value() reads of
// it is the nearest to it, and Money takes that double back to the same
// ten-thousandths. False for anything else (an exponent, NaN, more digits).
bool quantiaTexto(const char *v, qint64 &raw) {
  int i = 0;
  const bool negativo = v[0] == '-';
  if (negativo)
    ++i;
  qint64 inteiros = 0, fraccao = 0;
  int digitos = 0, decimais = 0;
  for (; v[i] >= '0' && v[i] <= '9'; ++i, ++digitos)
    inteiros = inteiros * 10 + (v[i] - '0');
  if (digitos == 0 || digitos > 11)
    return false;
  if (v[i] != '\0') {
    if (v[i] != '.')
      return false;
    for (++i; v[i] >= '0' && v[i] <= '9'; ++i, ++decimais)
      fraccao = fraccao * 10 + (v[i] - '0');
    if (v[i] != '\0' || decimais == 0 || decimais > 4)
      return false;
  }
  for (int d = decimais; d < 4; ++d)
    fraccao *= 10;
  raw = inteiros * Money::Unit + fraccao;
  if (negativo)
    raw = -raw;
  return true;
}

} // namespace

// PostgreSQL's numeric, read as a double when the precision asked is the plain one.

bool LeituraDireta::quantia(int i, Money &m) const {
  if (!st_) {
    int linha = 0;
    if (!celulaPg(i, linha))
      return false;
    const Oid t = tiposPg_[size_t(i)];
    qint64 raw = 0;
    if (t == pgtipo::Int2 || t == pgtipo::Int4) {
      qint64 n = 0;
      if (!inteiro(i, n))
        return false;
      const auto q = Money::fromIntChecked(n);
      if (q)
        m = *q;
      return q.has_value();
    }
    // A null's text is empty, which is no amount.
    if (t != pgtipo::Numeric || QSql::NumericalPrecisionPolicy(precisao_) != QSql::LowPrecisionDouble ||
        !quantiaTexto(PQgetvalue(pg_, linha, i), raw))
      return false;
    m = Money::fromRaw(raw);
    return true;
  }
  if (!naLinha_ || i < 0 || i >= colunas_)
    return false;
  auto *st = static_cast<sqlite3_stmt *>(st_);
  switch (sqlite3_column_type(st, i)) {
  case SQLITE_INTEGER: {
    const auto q = Money::fromIntChecked(sqlite3_column_int64(st, i));
    if (q)
      m = *q;
    return q.has_value();
  }
  case SQLITE_FLOAT: {
    // A real as value() gives it: a double unless the precision asks for a whole number.
    const auto precisao = QSql::NumericalPrecisionPolicy(precisao_);
    if (precisao == QSql::LowPrecisionInt32 || precisao == QSql::LowPrecisionInt64)
      return false;
    const auto q = Money::fromDoubleChecked(sqlite3_column_double(st, i));
    if (q)
      m = *q;
    return q.has_value();
  }
  default:
    return false;
  }
}

QByteArrayView LeituraDireta::bytesTexto(int i) {
  if (!st_) {
    int linha = 0;
    if (celulaPg(i, linha)) {
      const Oid t = tiposPg_[size_t(i)];
      if (t == pgtipo::Text || t == pgtipo::Bpchar || t == pgtipo::Varchar) {
        if (PQgetisnull(pg_, linha, i))
          return {};
        return QByteArrayView(PQgetvalue(pg_, linha, i), PQgetlength(pg_, linha, i));
      }
    }
    bytes_ = q_.value(i).toString().toUtf8();
    return bytes_;
  }
  if (!naLinha_ || i < 0 || i >= colunas_)
    return {};
  auto *st = static_cast<sqlite3_stmt *>(st_);
  if (sqlite3_column_type(st, i) != SQLITE_TEXT) { // left as it is stored, for value()
    bytes_ = value(i).toString().toUtf8();
    return bytes_;
  }
  const char *s = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
  return s ? QByteArrayView(s, sqlite3_column_bytes(st, i)) : QByteArrayView();
}

bool LeituraDireta::diaTexto(int i, QString &dia) const {
  int linha = 0;
  if (st_ || !celulaPg(i, linha) || PQgetisnull(pg_, linha, i))
    return false;
  const Oid t = tiposPg_[size_t(i)];
  if (t != pgtipo::Date && t != pgtipo::Timestamp)
    return false;
  // "2026-01-31", alone or before the time; a day before Christ ends " BC".
  const char *v = PQgetvalue(pg_, linha, i);
  const int n = PQgetlength(pg_, linha, i);
  if (n < 10 || (n > 10 && v[10] != ' ') || (n > 3 && std::memcmp(v + n - 3, " BC", 3) == 0))
    return false;
  for (int k = 0; k < 10; ++k)
    if (k == 4 || k == 7 ? v[k] != '-' : (v[k] < '0' || v[k] > '9'))
      return false;
  dia = QString::fromLatin1(v, 10);
  return true;
}

QStringList LeituraDireta::colunas() const {
  QStringList nomes;
  if (!st_) {
    const QSqlRecord r = q_.record();
    for (int i = 0; i < r.count(); ++i)
      nomes << r.fieldName(i);
    return nomes;
  }
  // The driver's names: the library's, without double quotes.
  auto *st = static_cast<sqlite3_stmt *>(st_);
  for (int i = 0; i < colunas_; ++i)
    nomes << QString::fromUtf8(sqlite3_column_name(st, i)).remove(QLatin1Char('"'));
  return nomes;
}
