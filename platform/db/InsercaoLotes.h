#pragma once
// Writes many rows of one table quickly: several rows go in one INSERT, on
// PostgreSQL up to a few thousand values (one round trip per statement), on
// SQLite a few hundred (one prepared statement run again and again, the
// driver's cost of each run shared by its rows). Rows are kept until a whole
// statement's worth is ready; termina() writes the rest.
// Works inside the caller's transaction and never opens one of its own.
#include <QString>
#include <QStringList>
#include <QVariantList>

class DbConnection;

class InsercaoLotes {
public:
  InsercaoLotes(DbConnection &cn, const QString &tabela, const QStringList &colunas);

  // One row, its values in the order of the columns (Money through
  // toVariant()). False with erro() when a statement written on the way fails;
  // a row of the wrong width is refused before anything is written.
  bool adiciona(const QVariantList &linha);
  // Writes every row still kept. False with erro() when it fails.
  bool termina();

  qint64 linhas() const { return escritas_; } // rows written so far
  QString erro() const { return erro_; }

private:
  bool escreve(int linhas);
  QString instrucao(int linhas) const;

  DbConnection &cn_;
  QString tabela_;
  int colunas_;
  int porInstrucao_;
  QString cabeca_, linha_, cheia_;
  QVariantList pendentes_;
  qint64 escritas_ = 0;
  QString erro_;
};
