#pragma once
// The parameters of a chart's SQL: the markers "[!T!field:op:label{default}]"
// found by the listing parser, one parameter per (type, label) pair, and the
// SQL to run with each marker become "field op ?" and each "{label}" outside
// quotes a "?", the values going to the query as bound values, never into its
// text.
#include "listings/Cls2004ListaParSql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <utility>

class ParametrosGrafico {
public:
  struct Marcador {
    QChar tipo;
    QString campo, operador, etiqueta, defeito;
    int ini = 0, fim = 0; // 1-based positions of "[!" and of the closing "]"
    int parametro = 0;    // index into parametros()
  };
  struct Parametro {
    QChar tipo; // upper case
    QString etiqueta, defeito;
    bool bloqueado = false; // a date whose default is PMC
    // The value the entry starts with: a date, a text, a number (as text) or a list's items.
    QDate data;
    QString texto;
    QList<std::pair<QString, qint32>> lista;
  };

  // Finds the markers of `sql` (its configuration tokens already replaced)
  // and the parameters' defaults, resolved through the caller's list; `hoje`
  // is the working date (also the PMC date).
  void Constroi(const QString &sql, const Cls2004ListaParSql *lista, const QDate &hoje);
  const QList<Marcador> &marcadores() const { return m_marcadores; }
  const QList<Parametro> &parametros() const { return m_parametros; }
  bool TemParametros() const { return !m_parametros.isEmpty(); }

  // The SQL with its placeholders and the values in their order, from the
  // entries' values (one per parameter: QDate, QString, a number as text, or
  // a list's qint32). False with a Portuguese message naming the parameter
  // when a value is not of its kind.
  bool ConstroiSQL(const QVariantList &entradas, QString &sql, QVariantList &valores, QString &erro) const;

  // The entries' starting values, as ConstroiSQL takes them (a list's first item).
  QVariantList Defeitos() const;

  // The items of a list default "text;value;text;value..."; "ERRO"/0 on a failure.
  static QList<std::pair<QString, qint32>> CarregarLista(const QString &texto);

private:
  QString m_sql;
  QList<Marcador> m_marcadores;
  QList<Parametro> m_parametros;
};
