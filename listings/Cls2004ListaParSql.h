#pragma once
// The parameter list a window hands to a listing it runs: numbered values of
// the window's context (a record's code, a period's dates...), numbered words
// and the condition that replaces the filter marker "[$$]" of the listing's
// SQL. Positions count from 1; a position never written holds the empty value.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

// A fault in a listing's SQL or in the values it is given, with the
// Portuguese message shown to the user.
class ErroListagem : public std::runtime_error {
public:
  explicit ErroListagem(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
  const QString &mensagem() const { return m_mensagem; }

private:
  QString m_mensagem;
};

// A work-table token of a listing's SQL that names no table ("[[F]0]]", one
// never closed): the SQL builder's driver tells it and lets the user stop or go on.
class ErroTabelaTrabalho : public ErroListagem {
public:
  using ErroListagem::ErroListagem;
};

class Cls2004ListaParSql {
public:
  // The highest position ever written (not the number of filled ones).
  int NumeroParametros() const { return int(m_parametros.size()); }
  int NumeroPalavras() const { return int(m_palavras.size()); }
  QString SQLFiltro() const { return m_filtro; }
  void setSQLFiltro(const QString &f) { m_filtro = f; }

  // A position below 1 or beyond 32767 is refused (ErroListagem).
  void InserirParametro(int pos, const QVariant &valor);
  void InserirPalavra(int pos, const QString &valor);
  // The stored value with its own kind, or the default as text beyond the count.
  QVariant LerParametro(int pos, const QString &defeito) const;
  QString LerPalavra(int pos, const QString &defeito) const;

  // "P:n" / "X:n" (any case) resolved to parameter n as text; a one-digit
  // reference may carry a default after "|" ("P:3|ZZZZ"). Any other text
  // comes back unchanged.
  QString ParametroInterno(const QString &valor) const;
  // Whether the text is such a reference: its value then comes from the caller.
  static bool EReferencia(const QString &valor);

  // A value as the SQL builder writes it: text unchanged, numbers in the
  // workstation's format, dates in its short format, empty as empty text.
  static QString ComoTexto(const QVariant &v);

private:
  static void verificaPosicao(int pos);
  QVariantList m_parametros;
  QStringList m_palavras;
  // A condition always false: "[$$]" lists nothing until a caller sets one.
  QString m_filtro = QStringLiteral(" 1 = 0 ");
};
