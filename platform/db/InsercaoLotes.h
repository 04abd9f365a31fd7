#pragma once
// Writes many rows of one table quickly. PostgreSQL: the rows go as COPY data
// through the connection's own client library, a few megabytes a statement
// (rows holding a value COPY is not given here, a date and time for one, go
// as INSERTs of a few thousand values from there on). SQLite: several rows go
// in one INSERT of a few hundred values, one prepared statement run again and
// again, the driver's cost of each run shared by its rows; the statement is
// run through the library's own connection under the driver, each value bound
// as the driver binds it (texts as UTF-8, which the library stores alike).
// Rows are kept
// until a whole statement's worth is ready; termina() writes the rest, and no
// statement stays open between calls. Continuo on PostgreSQL: one COPY is
// opened with the first rows and the rows go to the server as they come, so
// that the server writes while the caller computes the next ones; until
// termina() the caller uses the connection for nothing else (another
// InsercaoLotes included). A COPY left open is abandoned when the object goes.
// When every column is of a type whose binary form is written here (whole
// numbers, NUMERIC, DOUBLE PRECISION, texts, booleans, days), the COPY data
// go in PostgreSQL's binary form, which the server takes in without parsing
// each value's text: each value is the one its text would have given (a
// NUMERIC with the scale its text shows, rounded by the column as the text
// would be). A value whose binary form is not that (a text in a number's
// column, a number out of a column's range) sends that row and the rest as
// text, where the server judges it as before.
// Works inside the caller's transaction and never opens one of its own.
//
// The columns are checked when the object is made: each must be a column of
// the table, and none may be named twice. A list that fails is refused with
// the column named (erro(), and every adiciona() and termina() false), before
// a row is kept: a wrong name is found by the first run of a test, not by a
// user whose rows went into the wrong columns.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <span>
#include <string>
#include <vector>

class DbConnection;

class InsercaoLotes {
public:
  enum class Envio { PorInstrucao, Continuo };
  InsercaoLotes(DbConnection &cn, const QString &tabela, const QStringList &colunas, Envio envio = Envio::PorInstrucao);
  ~InsercaoLotes();
  InsercaoLotes(const InsercaoLotes &) = delete;
  InsercaoLotes &operator=(const InsercaoLotes &) = delete;

  // One row, its values in the order of the columns (Money through
  // toVariant(), or the Money itself, written as the same text without making
  // it). False with erro() when a statement written on the way fails;
  // a row of the wrong width is refused before anything is written.
  bool adiciona(const QVariantList &linha);
  // Writes every row still kept. False with erro() when it fails.
  bool termina();

  qint64 linhas() const { return escritas_; } // rows written so far
  QString erro() const { return erro_; }
  // False when the columns were refused.
  bool ok() const { return !recusada_; }

private:
  bool confereColunas(const QStringList &colunas);
  bool escreve(int linhas);
  QString instrucao(int linhas) const;
  // COPY: one row appended to the data in COPY's text form; false when a
  // value is of a kind written only by INSERT.
  bool copiaLinha(const QVariantList &linha);
  // The same in COPY's binary form; false, the data as they were, when a
  // value's binary form is not the one its text gives.
  bool copiaLinhaBinaria(const QVariantList &linha);
  bool escreveCopia();
  // SQLite: a row kept as the values to bind; the kept rows written through
  // the library's own connection.
  void guardaSqlite(const QVariantList &linha);
  bool escreveSqlite(int linhas);
  void fechaSqlite();
  // A value as it is bound: its kind, the number, or the place of its text
  // (or of its bytes) among the kept ones.
  struct ValorSqlite {
    enum Tipo : quint8 { Nulo, Inteiro, Inteiro64, Real, Texto, Bytes } tipo;
    qint64 n;
    double d;
    qsizetype fim;
  };
  // The COPY statement opened, the data kept sent, the statement ended.
  bool abreCopia();
  bool enviaCopia();
  bool fechaCopia();
  bool falhaCopia(const QString &m);

  DbConnection &cn_;
  QString tabela_;
  int colunas_;
  int porInstrucao_;
  QString cabeca_, linha_, cheia_;
  QVariantList pendentes_;
  void *pg_ = nullptr;      // the client library's connection while COPY is used
  void *sq_ = nullptr;      // the library's connection under a SQLite connection
  void *sqCheia_ = nullptr; // its statement of a whole batch, prepared once
  QByteArray textos_;       // the texts of a batch in UTF-8
  QList<QByteArray> bytes_; // its bytes
  QList<ValorSqlite> valores_;
  QString copia_; // the COPY statement
  // The type of each column (PostgreSQL's type ids, read with the columns).
  std::vector<quint32> tiposPg_;
  bool binario_ = false;   // the COPY data in binary form
  std::string textoValor_; // a value's text, its binary form made from it
  // The COPY data kept, its rows written straight into it: a plain buffer,
  // whose appends cost a few instructions, and whose memory stays between
  // the pieces sent.
  std::string dados_;
  int linhasDados_ = 0;
  bool continuo_ = false;
  bool recusada_ = false;
  bool copiaAberta_ = false;
  int linhasEnviadas_ = 0; // rows sent in the open COPY
  qint64 escritas_ = 0;
  QString erro_;
};

// One column of a kind of row written in batches: its name and the value a
// row gives it (tipo: its SQL type, for the few statements that must name it,
// a row of VALUES). A row kind declares its columns once, as a table of these,
// and InsercaoLinhas takes both the column list and each row's values from
// it, so that a column and its value cannot drift apart.
template <class Linha> struct ColunaLote {
  const char *nome;
  QVariant (*valor)(const Linha &);
  const char *tipo = nullptr;
};

template <class Linha> QStringList nomesColunas(std::span<const ColunaLote<Linha>> colunas) {
  QStringList nomes;
  nomes.reserve(qsizetype(colunas.size()));
  for (const ColunaLote<Linha> &c : colunas)
    nomes << QLatin1String(c.nome);
  return nomes;
}

template <class Linha> QVariantList valoresLinha(std::span<const ColunaLote<Linha>> colunas, const Linha &l) {
  QVariantList v;
  v.reserve(qsizetype(colunas.size()));
  for (const ColunaLote<Linha> &c : colunas)
    v.append(c.valor(l));
  return v;
}

// InsercaoLotes over a column table: rows are given as they are kept in
// memory and their values are taken column by column.
template <class Linha> class InsercaoLinhas {
public:
  using Envio = InsercaoLotes::Envio;
  InsercaoLinhas(DbConnection &cn, const QString &tabela, std::span<const ColunaLote<Linha>> colunas,
                 Envio envio = Envio::PorInstrucao)
      : colunas_(colunas.begin(), colunas.end()), ins_(cn, tabela, nomesColunas(colunas), envio) {
    valores_.resize(qsizetype(colunas_.size()));
  }

  // The row's values take the places of the last row's, the list kept.
  bool adiciona(const Linha &l) {
    QVariant *v = valores_.data();
    for (const ColunaLote<Linha> &c : colunas_)
      *v++ = c.valor(l);
    return ins_.adiciona(valores_);
  }
  bool termina() { return ins_.termina(); }
  qint64 linhas() const { return ins_.linhas(); }
  QString erro() const { return ins_.erro(); }
  bool ok() const { return ins_.ok(); }

private:
  std::vector<ColunaLote<Linha>> colunas_;
  InsercaoLotes ins_;
  QVariantList valores_;
};
