#pragma once
// The rows of one SELECT read forward, for the long reads of set-based work
// (tens of thousands of rows). On SQLite the statement is stepped through the
// library on the driver's own connection and each value made as the driver
// makes it (a whole number as qlonglong, a real as double or as the
// connection's precision asks, a text as QString, bytes as QByteArray, a null
// as a null text), without the driver's row cache and the connection's rows
// read ahead, which copy every value twice more. Values are bound as the
// driver binds them; a value of a kind not listed here (a day, a moment, a
// short ...), PostgreSQL and a driver without a library handle read through
// DbConnection::query, so the rows are the same either way. There the whole
// numbers, amounts and texts that inteiro(), quantia() and bytesTexto() give
// are taken from the client library's result without a QVariant where the
// connection's result keeps one (PostgreSQL).
//
// While the rows are read, other statements may run on the connection. The
// statement is let go of when the object goes.
#include "platform/sys/Money.h"

#include <QByteArrayView>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

class DbConnection;
struct pg_result;

class LeituraDireta {
public:
  // Mantida: a read that comes again with the same text (a list's first
  // screen read again) leaves its SQLite statement prepared on the connection
  // when it goes, read to its end or not (but after a failure, or while the
  // connection's guard is on), and the next read of that text takes it; one
  // taken back steps to its first row at once, so that its columns are those
  // of the database as it then stands (one that no longer runs is prepared
  // afresh, and fails as a new one would). The statements kept go with the connection.
  enum class Preparacao { UmaVez, Mantida };
  LeituraDireta(DbConnection &cn, const QString &sql, const QVariantList &params = {},
                Preparacao preparacao = Preparacao::UmaVez);
  ~LeituraDireta();
  // The rows left of a query the connection ran (under its guard, with its
  // messages): on SQLite stepped on straight through the library from the
  // row after the last one the query gave, once it has given every row it
  // read ahead; on PostgreSQL every row of a result not read yet, taken from
  // the library's result. Null where the query cannot hand its rows over
  // (rows read ahead still to give, none left, a result partly read ...):
  // the query reads on itself. The query's result, and with it the
  // statement, moves in here (the query is left empty) and is kept while the
  // rows are read.
  static std::unique_ptr<LeituraDireta> continua(DbConnection &cn, QSqlQuery &q);
  LeituraDireta(const LeituraDireta &) = delete;
  LeituraDireta &operator=(const LeituraDireta &) = delete;

  // False when the statement failed (erro()).
  bool ok() const { return erro_.isEmpty(); }
  QString erro() const { return erro_; }
  // The next row; false after the last one or on a failure (erro()).
  bool next();
  // The value as the connection would give it, made when asked.
  QVariant value(int i) const;
  // The row's first n values, c[i] = value(i), for a caller that keeps
  // whole rows of values.
  void values(QVariant *c, int n) const;
  // A whole number stored as one (SQLite) or of a small or plain integer
  // column (PostgreSQL), without a QVariant, as value() would give it; false
  // for anything else (a null, a real, a text ...), which value() gives.
  bool inteiro(int i, qint64 &n) const;
  // The amount Money::fromVariant(value(i)) makes, without a QVariant, of
  // the kinds read so: a whole number as inteiro() takes it, a real stored as
  // one (SQLite) and, on PostgreSQL, a numeric of at most four decimals and
  // eleven whole digits that value() gives as a double. False for anything
  // else (a null, a text, a number past those ...), which value() gives.
  bool quantia(int i, Money &m) const;
  // The UTF-8 of value()'s text (a null's is empty), a text's bytes as the
  // library holds them; valid until the next call. Equal bytes are equal texts, so a
  // caller may key what it makes of a text by them.
  QByteArrayView bytesTexto(int i);
  // The day of a DATE or a TIMESTAMP without zone on PostgreSQL, "yyyy-MM-dd",
  // taken from the server's text: the day of the date or the moment value()
  // gives, without making either (but for a moment in the last half
  // millisecond of its day, which value() rounds into the next). False for
  // anything else (SQLite, a null, a moment with a zone, a year of other than
  // four digits, a server that writes days in another style ...), which
  // value() gives.
  bool diaTexto(int i, QString &dia) const;
  // A cell as the library holds it on SQLite, for a caller that keeps rows
  // compactly and makes value() of them later (Celula::valor): a null, a whole
  // number, a real value() gives as a double, or a text of valid UTF-8 (its
  // bytes valid until the next row). False for anything else (bytes, a real
  // the precision makes whole, text that is not UTF-8, PostgreSQL ...), which
  // value() gives.
  struct Celula {
    enum Tipo : quint8 { Nulo, Inteiro, Real, Texto } tipo = Nulo;
    qint64 inteiro = 0;
    double real = 0;
    const char *dados = nullptr;
    int tamanho = 0;
    // What value() gave for the cell.
    static QVariant valor(Tipo tipo, qint64 inteiro, double real, const char *dados, int tamanho);
  };
  bool celula(int i, Celula &c) const;
  // The whole row's n cells at once, c[i] as celula(i, c[i]) gives it, for a
  // caller that keeps every cell of many rows: false when a cell is not given
  // so or the row has not n cells (the caller then reads it cell by cell).
  bool celulas(Celula *c, int n) const;
  // PostgreSQL: the whole result stays with this object, and the value of
  // any of its rows is made when asked for, as value() makes it on that row:
  // how many rows it holds (-1 where rows are not held so: SQLite, a driver
  // without the library's result), a row's value, and whether a cell holds
  // the same as another result's (the same null, type and text).
  int linhasGuardadas() const;
  QVariant valorGuardado(int linha, int i) const;
  // A held row's first n values, c[i] = valorGuardado(linha, i): only the
  // library's result is read, so another thread may make them while the
  // connection runs other statements.
  void valoresGuardados(int linha, QVariant *c, int n) const;
  bool mesmaCelula(int linha, int i, const LeituraDireta &outra, int linhaOutra) const;
  // PostgreSQL: a fingerprint of the current row as the server sent it (every
  // cell's text, a null told apart from an empty text), never 0; 0 where the
  // rows are not the library's result (SQLite, another driver).
  quint64 impressaoPg() const;
  // The names of the result's columns, as the connection's record gives them.
  QStringList colunas() const;
  // True when the rows come straight from the library (SQLite).
  bool direta() const { return st_ != nullptr; }

private:
  LeituraDireta() = default;
  bool liga(const QVariantList &params);
  void tomaPg(); // the library's result under q_, on PostgreSQL
  bool celulaPg(int i, int &linha) const;

  void *st_ = nullptr;         // the library's statement (SQLite)
  QByteArray mantida_;         // its text, when it is kept prepared after the read
  int passo_ = 0;              // a first step taken already, with its result
  bool emprestado_ = false;    // st_ is the statement under q_'s result
  DbConnection *cn_ = nullptr; // its connection, while it holds st_
  int precisao_ = 0;           // the connection's numerical precision policy
  int colunas_ = 0;
  bool naLinha_ = false;          // on a row of the statement
  QByteArray bytes_;              // bytesTexto() on the general path
  QVariantList params_;           // kept while bound
  QSqlQuery q_;                   // the general path
  const pg_result *pg_ = nullptr; // its library result, on PostgreSQL
  std::vector<unsigned> tiposPg_; // the server's type of each column
  std::vector<QMetaType> qtPg_;   // and the type it is read as
  int linhaPg_ = -1;              // the row q_ stands on
  QString erro_;
};
