#include "InsercaoLotes.h"

#include "InsercaoLotesBinaria.h"

#include "DbConnection.h"
#include "DbConnectionInterno.h"
#include "DbDialect.h"
#include "LigacaoSqlite.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>

namespace {

// COPY data kept before it is sent: a few megabytes a statement.
constexpr qsizetype kDadosPorCopia = 4 * 1024 * 1024;
// Continuous COPY: data sent in pieces of this size while the rows come.
constexpr qsizetype kDadosPorEnvio = 256 * 1024;

// The client library's connection under a PostgreSQL connection; null when
// the driver does not hand one over.
PGconn *ligacaoPg(DbConnection &cn) {
  return cn.dialect().isPostgres() ? DbConnectionInterno::ligacaoPg(cn.handle()) : nullptr;
}

// QVariant::isNull() without the call it costs for each value of a batch: a
// value that holds no pointer is null exactly when the variant marks itself
// so, which is all isNull() asks of it.
bool nulo(const QVariant &v) {
  const QMetaType tipo = v.data_ptr().type();
  if (!tipo.isValid() || (tipo.flags() & QMetaType::IsPointer))
    return v.isNull();
  return v.data_ptr().is_null;
}

// A text appended in UTF-8; plain ASCII (amounts, codes, days) copied as it is.
void textoUtf8(QByteArray &out, QStringView t) {
  const qsizetype inicio = out.size();
  out.resize(inicio + t.size());
  char *d = out.data() + inicio;
  for (const QChar c : t) {
    const char16_t u = c.unicode();
    if (u >= 0x80) {
      out.truncate(inicio);
      out += t.toUtf8();
      return;
    }
    *d++ = char(u);
  }
}

// A text in COPY's text form: backslash, tab, newline and carriage return
// escaped; plain ASCII (amounts, codes, dates) copied as it is. A row is
// written into a plain buffer, whose appends cost a few instructions, and
// joins the statement's data whole.
void textoCopia(std::string &out, const QString &t) {
  auto escapa = [&out](char ch) {
    switch (ch) {
    case '\\':
      out += "\\\\";
      return true;
    case '\t':
      out += "\\t";
      return true;
    case '\n':
      out += "\\n";
      return true;
    case '\r':
      out += "\\r";
      return true;
    default:
      return false;
    }
  };
  const size_t inicio = out.size();
  out.resize(inicio + size_t(t.size()));
  char *d = out.data() + inicio;
  for (const QChar c : t) {
    const char16_t u = c.unicode();
    if (u >= 0x80 || u == '\\' || u == '\t' || u == '\n' || u == '\r') {
      // Written again, escaped and in UTF-8.
      out.resize(inicio);
      for (const char ch : t.toUtf8())
        if (!escapa(ch))
          out += ch;
      return;
    }
    *d++ = char(u);
  }
}

// A finite double in its shortest form that reads back as the same double,
// as the driver's text of it would read back; a zero of either sign as 0, as
// the driver writes it.
void numeroCopia(std::string &out, double d) {
  if (d == 0) {
    out += '0';
    return;
  }
  char buf[32];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, d);
  out.append(buf, size_t(r.ptr - buf));
}

// A whole number in decimal digits.
void inteiroCopia(std::string &out, qulonglong n, bool negativo) {
  char buf[24];
  int i = int(sizeof buf);
  do {
    buf[--i] = char('0' + n % 10);
    n /= 10;
  } while (n);
  if (negativo)
    buf[--i] = '-';
  out.append(buf + i, sizeof buf - size_t(i));
}

bool ehQuantia(const QVariant &v) {
  return v.metaType() == QMetaType::fromType<Money>();
}

// Money's type number, which the values of a batch are compared with before
// the switch of the other kinds (amounts are most of a batch's values).
int tipoQuantia() {
  static const int id = QMetaType::fromType<Money>().id();
  return id;
}

// The amount of a value of Money's type, its text as toVariant() would give it.
size_t textoQuantia(const QVariant &v, char (&buf)[32]) {
  return size_t(static_cast<const Money *>(v.constData())->toChars(buf));
}

} // namespace

InsercaoLotes::InsercaoLotes(DbConnection &cn, const QString &tabela, const QStringList &colunas, Envio envio)
    : cn_(cn), tabela_(tabela), colunas_(int(colunas.size())), continuo_(envio == Envio::Continuo) {
  if (!confereColunas(colunas)) {
    recusada_ = true;
    return;
  }
  const DbDialect &dd = cn_.dialect();
  QStringList nomes;
  for (const QString &c : colunas)
    nomes << dd.quoteIdentifier(c);
  porInstrucao_ = dd.rowsPerInsert(colunas_);
  sq_ = ligacaoSqlite(cn_);
  if (PGconn *pg = ligacaoPg(cn_)) {
    pg_ = pg;
    if (continuo_) // a piece and the row that passes its size
      dados_.reserve(size_t(kDadosPorEnvio) + 16 * 1024);
    copia_ = QStringLiteral("COPY ") + dd.quoteIdentifier(tabela) + QStringLiteral(" (") +
             nomes.join(QStringLiteral(", ")) + QStringLiteral(") FROM STDIN");
    binario_ = std::all_of(tiposPg_.cbegin(), tiposPg_.cend(), binario::aceita);
  }
  cabeca_ = QStringLiteral("INSERT INTO ") + dd.quoteIdentifier(tabela) + QStringLiteral(" (") +
            nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
  linha_ = '(' + QStringList(colunas_, QStringLiteral("?")).join(QStringLiteral(", ")) + ')';
  cheia_ = instrucao(porInstrucao_);
  if (sq_)
    valores_.reserve(qsizetype(porInstrucao_) * colunas_);
  else
    pendentes_.reserve(qsizetype(porInstrucao_) * colunas_);
}

// The table's columns as the connected database has them, read from the
// engine's own catalogue (information_schema would cost PostgreSQL several
// milliseconds a table, for each batch of a run); the table is found as the
// INSERT finds it. Names compare as the engines compare unquoted names.
bool InsercaoLotes::confereColunas(const QStringList &colunas) {
  auto recusa = [this](const QString &porque) {
    erro_ = QStringLiteral("Falha ao gravar em %1: %2").arg(tabela_, porque);
    return false;
  };
  if (colunas.isEmpty())
    return recusa(QStringLiteral("nenhuma coluna indicada."));
  for (qsizetype i = 0; i < colunas.size(); ++i)
    for (qsizetype j = 0; j < i; ++j)
      if (colunas.at(i).compare(colunas.at(j), Qt::CaseInsensitive) == 0)
        return recusa(QStringLiteral("a coluna %1 está indicada duas vezes.").arg(colunas.at(i)));
  QSqlQuery q;
  bool lida = false;
  if (cn_.dialect().isPostgres()) {
    lida = cn_.query(q,
                     QStringLiteral("SELECT attname, CAST(atttypid AS BIGINT) FROM pg_catalog.pg_attribute WHERE "
                                    "attrelid = to_regclass(CAST(? AS TEXT)) AND attnum > 0 AND NOT attisdropped"),
                     {cn_.dialect().quoteIdentifier(tabela_)});
  } else {
    const qsizetype ponto = tabela_.indexOf(QLatin1Char('.'));
    lida = ponto < 0 ? cn_.query(q, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela_})
                     : cn_.query(q, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                 {tabela_.mid(ponto + 1), tabela_.left(ponto)});
  }
  if (!lida)
    return recusa(cn_.lastError());
  QStringList existentes;
  QList<quint32> tipos; // PostgreSQL's, of each
  const bool pg = cn_.dialect().isPostgres();
  while (q.next()) {
    existentes << q.value(0).toString();
    tipos << (pg ? quint32(q.value(1).toLongLong()) : 0u);
  }
  q.finish();
  if (existentes.isEmpty())
    return recusa(QStringLiteral("a tabela não existe."));
  tiposPg_.clear();
  for (const QString &c : colunas) {
    // PostgreSQL takes the statement's names in lower case: that column's
    // type is the one its values are written for, whatever other column
    // differs from it only in case.
    qsizetype existe = pg ? existentes.indexOf(c.toLower()) : -1;
    for (qsizetype i = 0; i < existentes.size() && existe < 0; ++i)
      if (existentes.at(i).compare(c, Qt::CaseInsensitive) == 0)
        existe = i;
    if (existe < 0)
      return recusa(QStringLiteral("a coluna %1 não existe na tabela.").arg(c));
    tiposPg_.push_back(tipos.at(existe));
  }
  return true;
}

InsercaoLotes::~InsercaoLotes() {
  fechaSqlite();
  if (!copiaAberta_)
    return;
  // Left open by a caller that stopped half-way: the statement abandoned, so
  // the connection can roll back.
  PGconn *pg = static_cast<PGconn *>(pg_);
  PQputCopyEnd(pg, "interrompido");
  while (PGresult *r = PQgetResult(pg))
    PQclear(r);
}

QString InsercaoLotes::instrucao(int linhas) const {
  QString s = cabeca_;
  s.reserve(cabeca_.size() + linhas * (linha_.size() + 2));
  for (int r = 0; r < linhas; ++r) {
    if (r)
      s += QStringLiteral(", ");
    s += linha_;
  }
  return s;
}

void InsercaoLotes::fechaSqlite() {
  if (sqCheia_)
    sqlite3_finalize(static_cast<sqlite3_stmt *>(sqCheia_));
  sqCheia_ = nullptr;
}

bool InsercaoLotes::escreve(int linhas) {
  if (linhas == 0)
    return true;
  if (!cn_.exec(linhas == porInstrucao_ ? cheia_ : instrucao(linhas), pendentes_)) {
    erro_ = QStringLiteral("Falha ao gravar em %1: %2").arg(tabela_, cn_.lastError());
    pendentes_.clear();
    return false;
  }
  escritas_ += linhas;
  pendentes_.clear();
  return true;
}

bool InsercaoLotes::adiciona(const QVariantList &linha) {
  if (recusada_)
    return false;
  if (linha.size() != colunas_) {
    erro_ = QStringLiteral("Falha ao gravar em %1: linha com %2 valores para %3 colunas.")
                .arg(tabela_)
                .arg(linha.size())
                .arg(colunas_);
    return false;
  }
  if (pg_ && binario_ && !copiaLinhaBinaria(linha)) {
    // From here on as text, after the rows kept so far.
    if (!escreveCopia())
      return false;
    binario_ = false;
  }
  if (pg_) {
    if (binario_ || copiaLinha(linha)) { // (binario_: the row went in binary form above)
      if (continuo_)
        return qsizetype(dados_.size()) < kDadosPorEnvio || enviaCopia();
      return qsizetype(dados_.size()) < kDadosPorCopia || escreveCopia();
    }
    // From here on as INSERTs, after the rows kept so far.
    if (!escreveCopia())
      return false;
    pg_ = nullptr;
  }
  if (sq_) {
    guardaSqlite(linha);
    return valores_.size() < qsizetype(porInstrucao_) * colunas_ || escreveSqlite(porInstrucao_);
  }
  for (const QVariant &v : linha)
    pendentes_ << (ehQuantia(v) ? v.value<Money>().toVariant() : v);
  if (pendentes_.size() >= qsizetype(porInstrucao_) * colunas_)
    return escreve(porInstrucao_);
  return true;
}

bool InsercaoLotes::termina() {
  if (recusada_)
    return false;
  if (pg_)
    return escreveCopia();
  const bool ok = sq_ ? (valores_.isEmpty() || escreveSqlite(int(valores_.size() / qMax(1, colunas_))))
                      : escreve(int(pendentes_.size() / qMax(1, colunas_)));
  fechaSqlite();
  return ok;
}

// Each value kept as the driver binds it: null as null, whole numbers of int
// and bool as int, the longer ones as 64-bit, doubles as double, bytes as a
// blob, a moment and a time in the driver's text forms, anything else as its
// text.
void InsercaoLotes::guardaSqlite(const QVariantList &linha) {
  const qsizetype inicio = valores_.size();
  valores_.resize(inicio + linha.size());
  ValorSqlite *out = valores_.data() + inicio;
  const int quantia = tipoQuantia();
  for (const QVariant &v : linha) {
    ValorSqlite &x = *out++;
    x = ValorSqlite{ValorSqlite::Texto, 0, 0, 0};
    // The driver writes as null a null value, and a null text, bytes, day,
    // time or moment or an invalid one.
    if (v.data_ptr().is_null) {
      x.tipo = ValorSqlite::Nulo;
      continue;
    }
    const int tipo = v.data_ptr().type().id();
    if (tipo == quantia) { // its text, as the driver binds the text of toVariant()
      char buf[32];
      textos_.append(buf, qsizetype(textoQuantia(v, buf)));
      x.fim = textos_.size();
      continue;
    }
    switch (tipo) {
    case QMetaType::QByteArray: {
      const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
      if (b.isNull()) {
        x.tipo = ValorSqlite::Nulo;
        continue;
      }
      x.tipo = ValorSqlite::Bytes;
      x.n = bytes_.size();
      bytes_.append(b);
      break;
    }
    case QMetaType::Int:
      x.tipo = ValorSqlite::Inteiro;
      x.n = *static_cast<const int *>(v.constData());
      break;
    case QMetaType::Bool:
      x.tipo = ValorSqlite::Inteiro;
      x.n = v.toInt();
      break;
    case QMetaType::Double:
      x.tipo = ValorSqlite::Real;
      x.d = *static_cast<const double *>(v.constData());
      break;
    case QMetaType::UInt:
    case QMetaType::LongLong:
      x.tipo = ValorSqlite::Inteiro64;
      x.n = v.toLongLong();
      break;
    case QMetaType::QString: {
      const QString &t = *static_cast<const QString *>(v.constData());
      if (t.isNull()) {
        x.tipo = ValorSqlite::Nulo;
        continue;
      }
      textoUtf8(textos_, t);
      break;
    }
    case QMetaType::QDateTime: {
      const QDateTime &m = *static_cast<const QDateTime *>(v.constData());
      if (!m.isValid()) {
        x.tipo = ValorSqlite::Nulo;
        continue;
      }
      textoUtf8(textos_, m.toString(Qt::ISODateWithMs));
      break;
    }
    case QMetaType::QTime: {
      const QTime &t = *static_cast<const QTime *>(v.constData());
      if (!t.isValid()) {
        x.tipo = ValorSqlite::Nulo;
        continue;
      }
      textoUtf8(textos_, t.toString(u"hh:mm:ss.zzz"));
      break;
    }
    case QMetaType::QDate:
      if (!static_cast<const QDate *>(v.constData())->isValid()) {
        x.tipo = ValorSqlite::Nulo;
        continue;
      }
      textoUtf8(textos_, v.toString());
      break;
    default:
      // A kind that holds a pointer is null when the pointer is.
      if (nulo(v)) {
        x.tipo = ValorSqlite::Nulo;
        continue;
      }
      textoUtf8(textos_, v.toString());
      break;
    }
    x.fim = textos_.size();
  }
}

bool InsercaoLotes::escreveSqlite(int linhas) {
  sqlite3 *db = static_cast<sqlite3 *>(sq_);
  sqlite3_stmt *st = nullptr;
  bool temporaria = false;
  auto limpa = [&] {
    if (st) {
      sqlite3_reset(st);
      if (temporaria)
        sqlite3_finalize(st);
    }
    valores_.clear();
    textos_.truncate(0);
    bytes_.clear();
  };
  auto falhou = [&](const char *m) {
    erro_ = QStringLiteral("Falha ao gravar em %1: %2").arg(tabela_, QString::fromUtf8(m));
    cn_.setLastError(erro_);
    limpa();
    return false;
  };
  if (linhas == porInstrucao_ && sqCheia_) {
    st = static_cast<sqlite3_stmt *>(sqCheia_);
  } else {
    const QByteArray sql = (linhas == porInstrucao_ ? cheia_ : instrucao(linhas)).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
      st = nullptr;
      return falhou(sqlite3_errmsg(db));
    }
    if (linhas == porInstrucao_)
      sqCheia_ = st;
    else
      temporaria = true;
  }
  // Every parameter is bound again each run, so none keeps a value of the last.
  const char *base = textos_.constData();
  qsizetype inicio = 0;
  const qsizetype n = qsizetype(linhas) * colunas_;
  for (qsizetype i = 0; i < n; ++i) {
    const ValorSqlite &x = valores_.at(i);
    const int p = int(i) + 1;
    int r = SQLITE_OK;
    switch (x.tipo) {
    case ValorSqlite::Nulo:
      r = sqlite3_bind_null(st, p);
      break;
    case ValorSqlite::Inteiro:
      r = sqlite3_bind_int(st, p, int(x.n));
      break;
    case ValorSqlite::Inteiro64:
      r = sqlite3_bind_int64(st, p, x.n);
      break;
    case ValorSqlite::Real:
      r = sqlite3_bind_double(st, p, x.d);
      break;
    case ValorSqlite::Bytes: {
      const QByteArray &b = bytes_.at(x.n);
      r = sqlite3_bind_blob(st, p, b.constData(), int(b.size()), SQLITE_STATIC);
      break;
    }
    case ValorSqlite::Texto:
      r = sqlite3_bind_text(st, p, base + inicio, int(x.fim - inicio), SQLITE_STATIC);
      inicio = x.fim;
      break;
    }
    if (r != SQLITE_OK)
      return falhou(sqlite3_errmsg(db));
  }
  if (sqlite3_step(st) != SQLITE_DONE)
    return falhou(sqlite3_errmsg(db));
  escritas_ += linhas;
  limpa();
  return true;
}

// The values as the INSERT would write them: a null as null (an invalid day
// too), a null text as an empty one, numbers as the driver writes them,
// booleans as t / f, bytes in hex. The row is written straight after the data
// kept, and taken back when one of its values is of a kind only INSERT writes.
bool InsercaoLotes::copiaLinha(const QVariantList &linha) {
  std::string &l = dados_;
  const size_t inicio = l.size();
  const int quantia = tipoQuantia();
  const QVariant *valores = linha.constData();
  for (int k = 0; k < colunas_; ++k) {
    if (k)
      l += '\t';
    const QVariant &v = valores[k];
    if (v.data_ptr().is_null) {
      l += "\\N";
      continue;
    }
    const int tipo = v.data_ptr().type().id();
    if (tipo == quantia) {
      char buf[32];
      l.append(buf, textoQuantia(v, buf));
      continue;
    }
    switch (tipo) {
    case QMetaType::QString:
      textoCopia(l, *static_cast<const QString *>(v.constData()));
      break;
    case QMetaType::Int: {
      const int n = *static_cast<const int *>(v.constData());
      inteiroCopia(l, n < 0 ? 0 - qulonglong(qlonglong(n)) : qulonglong(n), n < 0);
      break;
    }
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long: {
      const qlonglong n = tipo == QMetaType::LongLong ? *static_cast<const qlonglong *>(v.constData()) : v.toLongLong();
      inteiroCopia(l, n < 0 ? 0 - qulonglong(n) : qulonglong(n), n < 0);
      break;
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
      inteiroCopia(l, v.toULongLong(), false);
      break;
    case QMetaType::Bool:
      l += v.toBool() ? 't' : 'f';
      break;
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = tipo == QMetaType::Double ? *static_cast<const double *>(v.constData()) : v.toDouble();
      if (std::isnan(d))
        l += "NaN";
      else if (std::isinf(d))
        l += d > 0 ? "Infinity" : "-Infinity";
      else if (tipo == QMetaType::Double)
        numeroCopia(l, d);
      else
        l += v.toString().toLatin1().toStdString();
      break;
    }
    case QMetaType::QByteArray:
      l += "\\\\x";
      l += v.toByteArray().toHex().toStdString();
      break;
    case QMetaType::QDate: {
      const QDate d = v.toDate();
      l += d.isValid() ? d.toString(Qt::ISODate).toLatin1().toStdString() : std::string("\\N");
      break;
    }
    default:
      // A kind that holds a pointer is null when the pointer is.
      if (nulo(v)) {
        l += "\\N";
        break;
      }
      l.resize(inicio);
      return false;
    }
  }
  l += '\n';
  ++linhasDados_;
  return true;
}

namespace {

// A value's text as the COPY text carries it, for the binary form to be made
// from (a text with its characters as they are); false for a kind written as
// text or by INSERT only.
bool textoBinario(std::string &t, const QVariant &v, int tipo) {
  char buf[32];
  switch (tipo) {
  case QMetaType::QString: {
    const QString &s = *static_cast<const QString *>(v.constData());
    for (const QChar c : s)
      if (c.unicode() >= 0x80) {
        const QByteArray u = s.toUtf8();
        t.assign(u.constData(), size_t(u.size()));
        return true;
      }
    t.resize(size_t(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i)
      t[size_t(i)] = char(s.at(i).unicode());
    return true;
  }
  case QMetaType::Int: {
    const int n = *static_cast<const int *>(v.constData());
    inteiroCopia(t, n < 0 ? 0 - qulonglong(qlonglong(n)) : qulonglong(n), n < 0);
    return true;
  }
  case QMetaType::LongLong:
  case QMetaType::Short:
  case QMetaType::Long: {
    const qlonglong n = v.toLongLong();
    inteiroCopia(t, n < 0 ? 0 - qulonglong(n) : qulonglong(n), n < 0);
    return true;
  }
  case QMetaType::UInt:
  case QMetaType::ULongLong:
  case QMetaType::UShort:
  case QMetaType::ULong:
    inteiroCopia(t, v.toULongLong(), false);
    return true;
  case QMetaType::Bool:
    t += v.toBool() ? 't' : 'f';
    return true;
  case QMetaType::Double: {
    const double d = *static_cast<const double *>(v.constData());
    if (!std::isfinite(d))
      return false;
    numeroCopia(t, d);
    return true;
  }
  case QMetaType::QDate: {
    const QByteArray iso = v.toDate().toString(Qt::ISODate).toLatin1();
    t.assign(iso.constData(), size_t(iso.size()));
    return true;
  }
  default:
    if (tipo != tipoQuantia())
      return false;
    t.append(buf, textoQuantia(v, buf));
    return true;
  }
}

} // namespace

// Each value as its text would arrive: a null (an invalid day too) as null,
// a day in a column of days as its number, every other value its text's
// binary form in the column's type. The row is written straight after the
// data kept, and taken back when a value's binary form is not its text's.
bool InsercaoLotes::copiaLinhaBinaria(const QVariantList &linha) {
  std::string &l = dados_;
  const size_t inicio = l.size();
  const QVariant *valores = linha.constData();
  std::string &texto = textoValor_;
  const int quantia = tipoQuantia();
  binario::poe16(l, colunas_);
  for (int k = 0; k < colunas_; ++k) {
    const QVariant &v = valores[k];
    const int tipo = v.data_ptr().type().id();
    const quint32 coluna = tiposPg_[size_t(k)];
    if (v.data_ptr().is_null || (tipo == QMetaType::QDate && !v.toDate().isValid())) {
      binario::poe32(l, -1);
      continue;
    }
    const size_t campo = l.size();
    binario::poe32(l, 0); // the length, once the value is written
    bool escrito = false;
    if (tipo == QMetaType::QDate && coluna == binario::Date) {
      // Years of four digits, which the ISO text gives as the server reads it.
      const QDate dia = v.toDate();
      escrito = dia.year() >= 1 && dia.year() <= 9999;
      if (escrito)
        binario::poe32(l, qint32(dia.toJulianDay() - binario::kDiaEpoca));
    } else if (tipo == quantia && coluna == binario::Numeric) {
      // Its digits with four decimals, as its text has them.
      const qint64 raw = static_cast<const Money *>(v.constData())->raw();
      escrito = binario::numericoDe(l, raw < 0, raw < 0 ? 0 - quint64(raw) : quint64(raw), Money::Scale);
    } else if (tipo == QMetaType::Int || tipo == QMetaType::LongLong) {
      const qint64 n = tipo == QMetaType::Int ? *static_cast<const int *>(v.constData())
                                              : *static_cast<const qint64 *>(v.constData());
      escrito = binario::inteiroDe(l, n, coluna);
      if (!escrito && coluna != binario::Int2 && coluna != binario::Int4) { // its text, in another column
        texto.clear();
        escrito = textoBinario(texto, v, tipo) && binario::deTextoPara(l, texto, coluna);
      }
    } else if (coluna != binario::Date) {
      texto.clear();
      escrito = textoBinario(texto, v, tipo) && binario::deTextoPara(l, texto, coluna);
    }
    if (!escrito) {
      l.resize(inicio);
      return false;
    }
    const quint32 n = quint32(l.size() - campo - 4);
    for (int b = 0; b < 4; ++b)
      l[campo + size_t(b)] = char((n >> (8 * (3 - b))) & 0xff);
  }
  ++linhasDados_;
  return true;
}

bool InsercaoLotes::falhaCopia(const QString &m) {
  erro_ = QStringLiteral("Falha ao gravar em %1: %2").arg(tabela_, m.trimmed());
  cn_.setLastError(erro_);
  dados_.clear();
  linhasDados_ = 0;
  linhasEnviadas_ = 0;
  return false;
}

namespace {
QString mensagemPg(PGconn *pg, PGresult *r) {
  QString m = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg));
  return m.isEmpty() ? QString::fromUtf8(PQerrorMessage(pg)) : m;
}
} // namespace

bool InsercaoLotes::abreCopia() {
  PGconn *pg = static_cast<PGconn *>(pg_);
  const QString instrucao = binario_ ? copia_ + QStringLiteral(" (FORMAT binary)") : copia_;
  PGresult *r = PQexec(pg, instrucao.toUtf8().constData());
  if (PQresultStatus(r) != PGRES_COPY_IN) {
    const QString m = mensagemPg(pg, r);
    PQclear(r);
    while ((r = PQgetResult(pg)))
      PQclear(r);
    return falhaCopia(m);
  }
  PQclear(r);
  copiaAberta_ = true;
  if (binario_) {
    std::string cabeca;
    binario::cabecalho(cabeca);
    if (PQputCopyData(pg, cabeca.data(), int(cabeca.size())) != 1) {
      const QString m = QString::fromUtf8(PQerrorMessage(pg));
      fechaCopia();
      return falhaCopia(m);
    }
  }
  return true;
}

bool InsercaoLotes::enviaCopia() {
  if (linhasDados_ == 0)
    return true;
  if (!copiaAberta_ && !abreCopia())
    return false;
  PGconn *pg = static_cast<PGconn *>(pg_);
  if (PQputCopyData(pg, dados_.data(), int(dados_.size())) != 1) {
    const QString m = QString::fromUtf8(PQerrorMessage(pg));
    fechaCopia();
    return falhaCopia(m);
  }
  linhasEnviadas_ += linhasDados_;
  // Emptied, its memory kept for the next piece.
  dados_.clear();
  linhasDados_ = 0;
  return true;
}

bool InsercaoLotes::fechaCopia() {
  if (!copiaAberta_)
    return true;
  copiaAberta_ = false;
  PGconn *pg = static_cast<PGconn *>(pg_);
  QString erro;
  const char fim[2] = {'\377', '\377'}; // the binary data's end: a row of -1 values
  if (binario_ && PQputCopyData(pg, fim, 2) != 1)
    erro = QString::fromUtf8(PQerrorMessage(pg));
  if (PQputCopyEnd(pg, nullptr) != 1 && erro.isEmpty())
    erro = QString::fromUtf8(PQerrorMessage(pg));
  // Every result of the statement is read, so the connection is free again.
  while (PGresult *r = PQgetResult(pg)) {
    if (PQresultStatus(r) != PGRES_COMMAND_OK && erro.isEmpty())
      erro = mensagemPg(pg, r);
    PQclear(r);
  }
  if (!erro.isEmpty())
    return falhaCopia(erro);
  escritas_ += linhasEnviadas_;
  linhasEnviadas_ = 0;
  return true;
}

bool InsercaoLotes::escreveCopia() {
  if (linhasDados_ == 0 && !copiaAberta_)
    return true;
  return enviaCopia() && fechaCopia();
}
