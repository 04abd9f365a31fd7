#pragma once
// The plain limit the database figures are measured against: rows read and
// written through the database library itself, with no layer of the
// program's own between them and the engine. The library is reached through
// the native handle behind the connection: on SQLite one prepared statement,
// stepped row by row, each value bound with the type it was read with
// (libsqlite3); on PostgreSQL the rows in text form, read from one result and
// written by COPY (libpq). Writes go into a copy of the table, with its indexes
// or without them, in one transaction.
//
// Used by the benchmarks that set a program's write or read beside the
// library's own (bench_absences, bench_reclass, bench_employees); a
// benchmark that reads and writes its rows in one timed step calls le() and
// escreve() between comando("BEGIN") and comando("COMMIT").
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <QVector>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <utility>

namespace EscritaBiblioteca {

// The library handle behind a connection: one of the two is set (neither
// when the connection is of neither library).
struct Ligacao {
  sqlite3 *sqlite = nullptr;
  PGconn *pg = nullptr;
  explicit operator bool() const { return sqlite || pg; }
  const char *biblioteca() const { return sqlite ? "libsqlite3" : "libpq"; }
};

inline Ligacao ligacao(DbConnection &c) {
  Ligacao l;
  const QVariant h = c.handle().driver() ? c.handle().driver()->handle() : QVariant();
  if (!h.isValid())
    return l;
  if (qstrcmp(h.typeName(), "sqlite3*") == 0)
    l.sqlite = *static_cast<sqlite3 *const *>(h.constData());
  else if (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)
    l.pg = *static_cast<PGconn *const *>(h.constData());
  return l;
}

inline QString erroDe(const Ligacao &l) {
  if (l.sqlite)
    return QString::fromUtf8(sqlite3_errmsg(l.sqlite));
  if (l.pg)
    return QString::fromUtf8(PQerrorMessage(l.pg)).trimmed();
  return QStringLiteral("ligação sem biblioteca");
}

// A statement without rows (BEGIN, COMMIT, ROLLBACK ...) through the library.
inline bool comando(const Ligacao &l, const char *sql, QString *erro = nullptr) {
  bool ok = false;
  if (l.sqlite) {
    ok = sqlite3_exec(l.sqlite, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  } else if (l.pg) {
    PGresult *r = PQexec(l.pg, sql);
    ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
  }
  if (!ok && erro)
    *erro = erroDe(l);
  return ok;
}

// A copy of a declared table of the year database, named table + suffix,
// with the same indexes (renamed with the suffix) or, without comIndices, none.
inline TableDef copia(const QString &tabela, const QString &sufixo, bool comIndices, QString &erro) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
  if (!t) {
    erro = tabela + QStringLiteral(" não declarada");
    return {};
  }
  TableDef c = *t;
  c.name = tabela + sufixo;
  if (!comIndices)
    c.indexes.clear();
  for (IndexDef &i : c.indexes)
    i.name += sufixo;
  return c;
}

// The table made on the connection (through the program's own statements: it is not measured).
inline bool cria(DbConnection &c, const TableDef &t, QString &erro) {
  if (t.name.isEmpty())
    return false;
  for (const QString &sql : SchemaCatalogue::createStatements(t, c.dialect()))
    if (!c.exec(sql)) {
      erro = c.lastError();
      return false;
    }
  return true;
}

// Every column of the table but the identity, which the engine gives.
inline QStringList colunasSemIdentidade(const TableDef &t) {
  QStringList colunas;
  for (const ColumnDef &c : t.columns)
    if (c.type != ColumnType::Identity)
      colunas << c.name;
  return colunas;
}

// One value as the library handed it: its kind and, for text and bytes, the
// bytes (text in UTF-8; on PostgreSQL every value is text). A cell of
// percorre() points into the library's row and holds until the next row; a
// Valor of Linhas owns its bytes.
enum class Tipo : unsigned char { Nulo, Inteiro, Real, Texto, Bytes };
struct Celula {
  Tipo tipo = Tipo::Nulo;
  qint64 inteiro = 0;
  double real = 0;
  const char *dados = nullptr;
  int tamanho = 0;
};
struct Valor {
  Tipo tipo = Tipo::Nulo;
  qint64 inteiro = 0;
  double real = 0;
  QByteArray dados;
};
using Linha = QVector<Valor>;

// Rows of a table: the columns they go into and their values, in that order.
struct Linhas {
  QStringList colunas;
  QList<Linha> valores;
};

// The rows of a stepped SQLite statement handed to linha(const Celula *, int
// colunas); false when a step fails. The statement is left as stepped.
template <class F> bool passos(sqlite3_stmt *st, QVector<Celula> &cel, F &&linha) {
  const int n = sqlite3_column_count(st);
  cel.resize(n);
  int passo;
  while ((passo = sqlite3_step(st)) == SQLITE_ROW) {
    for (int i = 0; i < n; ++i) {
      Celula &c = cel[i];
      c = Celula{};
      switch (sqlite3_column_type(st, i)) {
      case SQLITE_INTEGER:
        c.tipo = Tipo::Inteiro;
        c.inteiro = sqlite3_column_int64(st, i);
        break;
      case SQLITE_FLOAT:
        c.tipo = Tipo::Real;
        c.real = sqlite3_column_double(st, i);
        break;
      case SQLITE_TEXT:
        c.tipo = Tipo::Texto;
        c.dados = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        c.tamanho = sqlite3_column_bytes(st, i);
        break;
      case SQLITE_BLOB:
        c.tipo = Tipo::Bytes;
        c.dados = static_cast<const char *>(sqlite3_column_blob(st, i));
        c.tamanho = sqlite3_column_bytes(st, i);
        break;
      default:
        break;
      }
    }
    linha(cel.constData(), n);
  }
  return passo == SQLITE_DONE;
}

// The rows of a PostgreSQL result handed to linha(); false (the result
// cleared either way) when the statement failed.
template <class F> bool linhasDe(PGresult *r, QVector<Celula> &cel, F &&linha) {
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    PQclear(r);
    return false;
  }
  const int linhas = PQntuples(r), n = PQnfields(r);
  cel.resize(n);
  for (int k = 0; k < linhas; ++k) {
    for (int i = 0; i < n; ++i) {
      Celula &c = cel[i];
      c = Celula{};
      if (PQgetisnull(r, k, i))
        continue;
      c.tipo = Tipo::Texto;
      c.dados = PQgetvalue(r, k, i);
      c.tamanho = PQgetlength(r, k, i);
    }
    linha(cel.constData(), n);
  }
  PQclear(r);
  return true;
}

// Runs the query through the library and hands every row to linha(const
// Celula *, int colunas); false with erro when it cannot run.
template <class F> bool percorre(const Ligacao &l, const QByteArray &sql, F &&linha, QString &erro) {
  QVector<Celula> cel;
  if (l.sqlite) {
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(l.sqlite, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
      erro = erroDe(l);
      return false;
    }
    const bool ok = passos(st, cel, linha);
    if (!ok)
      erro = erroDe(l);
    sqlite3_finalize(st);
    return ok;
  }
  if (!l.pg) {
    erro = erroDe(l);
    return false;
  }
  if (!linhasDe(PQexec(l.pg, sql.constData()), cel, linha)) {
    erro = erroDe(l);
    return false;
  }
  return true;
}

// One query prepared once by the library and run again as often as asked, as
// a program that reads the same rows again keeps it: parsed (and on
// PostgreSQL planned) once, not at each read.
class Preparada {
public:
  Preparada(const Ligacao &l, QByteArray sql) : l_(l), sql_(std::move(sql)) {
    static int vistas = 0; // each its own name on the server
    nome_ = "qv_bench_preparada_" + QByteArray::number(++vistas);
  }
  ~Preparada() {
    if (st_)
      sqlite3_finalize(st_);
    if (l_.pg && preparada_)
      comando(l_, ("DEALLOCATE " + nome_).constData());
  }
  Preparada(const Preparada &) = delete;
  Preparada &operator=(const Preparada &) = delete;
  const QByteArray &sql() const { return sql_; }

  // Its rows handed to linha(); false with erro when it cannot run.
  template <class F> bool percorre(F &&linha, QString &erro) {
    if (l_.sqlite) {
      if (!st_ && sqlite3_prepare_v2(l_.sqlite, sql_.constData(), int(sql_.size()), &st_, nullptr) != SQLITE_OK) {
        erro = erroDe(l_);
        return false;
      }
      const bool ok = passos(st_, cel_, linha);
      if (!ok)
        erro = erroDe(l_);
      sqlite3_reset(st_);
      return ok;
    }
    if (!l_.pg) {
      erro = erroDe(l_);
      return false;
    }
    if (!preparada_) {
      PGresult *r = PQprepare(l_.pg, nome_.constData(), sql_.constData(), 0, nullptr);
      preparada_ = PQresultStatus(r) == PGRES_COMMAND_OK;
      PQclear(r);
      if (!preparada_) {
        erro = erroDe(l_);
        return false;
      }
    }
    if (!linhasDe(PQexecPrepared(l_.pg, nome_.constData(), 0, nullptr, nullptr, nullptr, 0), cel_, linha)) {
      erro = erroDe(l_);
      return false;
    }
    return true;
  }

private:
  Ligacao l_;
  QByteArray sql_, nome_;
  sqlite3_stmt *st_ = nullptr;
  bool preparada_ = false;
  QVector<Celula> cel_;
};

// The rows of a table (every column but the identity) read through the library.
inline bool le(const Ligacao &l, const TableDef &t, Linhas &linhas, QString &erro) {
  linhas.colunas = colunasSemIdentidade(t);
  const QByteArray sql =
      QStringLiteral("SELECT %1 FROM %2").arg(linhas.colunas.join(QStringLiteral(", ")), t.name).toUtf8();
  return percorre(
      l, sql,
      [&linhas](const Celula *cel, int n) {
        Linha v(n);
        for (int i = 0; i < n; ++i) {
          v[i].tipo = cel[i].tipo;
          v[i].inteiro = cel[i].inteiro;
          v[i].real = cel[i].real;
          if (cel[i].tipo == Tipo::Texto || cel[i].tipo == Tipo::Bytes)
            v[i].dados = QByteArray(cel[i].dados, cel[i].tamanho);
        }
        linhas.valores << v;
      },
      erro);
}

// SQLite: one prepared INSERT, stepped again for every row, each value bound with its type.
inline bool escreveSqlite(sqlite3 *db, const QString &tabela, const Linhas &l, QString &erro) {
  const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tabela, l.colunas.join(QStringLiteral(", ")),
                                  QStringList(l.colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")))
                             .toUtf8();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
    erro = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
  }
  bool ok = true;
  for (const Linha &v : l.valores) {
    for (int i = 0; i < v.size() && ok; ++i) {
      const Valor &x = v.at(i);
      switch (x.tipo) {
      case Tipo::Inteiro:
        ok = sqlite3_bind_int64(st, i + 1, x.inteiro) == SQLITE_OK;
        break;
      case Tipo::Real:
        ok = sqlite3_bind_double(st, i + 1, x.real) == SQLITE_OK;
        break;
      case Tipo::Texto:
        ok = sqlite3_bind_text(st, i + 1, x.dados.constData(), int(x.dados.size()), SQLITE_STATIC) == SQLITE_OK;
        break;
      case Tipo::Bytes:
        ok = sqlite3_bind_blob(st, i + 1, x.dados.constData(), int(x.dados.size()), SQLITE_STATIC) == SQLITE_OK;
        break;
      case Tipo::Nulo:
        ok = sqlite3_bind_null(st, i + 1) == SQLITE_OK;
        break;
      }
    }
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    if (!ok)
      break;
  }
  if (!ok)
    erro = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(st);
  return ok;
}

// A value in COPY's text form: backslash, tab, line feed and carriage return
// escaped, every other byte as it is.
inline void escapaCopy(QByteArray &bloco, const char *v, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    switch (v[i]) {
    case '\\':
      bloco += "\\\\";
      break;
    case '\t':
      bloco += "\\t";
      break;
    case '\n':
      bloco += "\\n";
      break;
    case '\r':
      bloco += "\\r";
      break;
    default:
      bloco += v[i];
    }
  }
}

// PostgreSQL: COPY of the rows in text form, sent in blocks of about a megabyte.
inline bool escrevePg(PGconn *pg, const QString &tabela, const Linhas &l, QString &erro) {
  const QByteArray sql =
      QStringLiteral("COPY %1 (%2) FROM STDIN").arg(tabela, l.colunas.join(QStringLiteral(", "))).toUtf8();
  PGresult *r = PQexec(pg, sql.constData());
  const bool aberta = PQresultStatus(r) == PGRES_COPY_IN;
  PQclear(r);
  if (!aberta) {
    erro = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    return false;
  }
  QByteArray bloco;
  bool ok = true;
  for (int k = 0; k < l.valores.size() && ok; ++k) {
    const Linha &v = l.valores.at(k);
    for (int i = 0; i < v.size(); ++i) {
      if (i)
        bloco += '\t';
      const Valor &x = v.at(i);
      switch (x.tipo) {
      case Tipo::Nulo:
        bloco += "\\N";
        break;
      case Tipo::Inteiro:
        bloco += QByteArray::number(x.inteiro);
        break;
      case Tipo::Real:
        bloco += QByteArray::number(x.real, 'g', 17);
        break;
      case Tipo::Texto:
      case Tipo::Bytes:
        escapaCopy(bloco, x.dados.constData(), x.dados.size());
        break;
      }
    }
    bloco += '\n';
    if (bloco.size() > (1 << 20) || k == l.valores.size() - 1) {
      ok = PQputCopyData(pg, bloco.constData(), int(bloco.size())) == 1;
      bloco.clear();
    }
  }
  ok = PQputCopyEnd(pg, ok ? nullptr : "interrompida") == 1 && ok;
  while (PGresult *fim = PQgetResult(pg)) {
    ok = ok && PQresultStatus(fim) == PGRES_COMMAND_OK;
    PQclear(fim);
  }
  if (!ok)
    erro = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
  return ok;
}

// The rows written into the table by the connection's library, in the transaction open on it.
inline bool escreve(const Ligacao &l, const QString &tabela, const Linhas &linhas, QString &erro) {
  if (l.sqlite)
    return escreveSqlite(l.sqlite, tabela, linhas, erro);
  if (l.pg)
    return escrevePg(l.pg, tabela, linhas, erro);
  erro = erroDe(l);
  return false;
}

// The same in a transaction of its own: committed whole, or rolled back.
inline bool escreveEmTransacao(const Ligacao &l, const QString &tabela, const Linhas &linhas, QString &erro) {
  if (!comando(l, "BEGIN", &erro))
    return false;
  if (!escreve(l, tabela, linhas, erro) || !comando(l, "COMMIT", &erro)) {
    comando(l, "ROLLBACK");
    return false;
  }
  return true;
}

} // namespace EscritaBiblioteca
