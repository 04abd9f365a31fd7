#pragma once
// Turns the filter texts of a layout into one SQL condition for the query that
// fills the grid. The expression a condition tests comes only from the column
// definitions the window gives (never from the layout text, which a saved view
// brings from the database), and every value is a bound "?" parameter.
#include "GridColumn.h"
#include "GridLayout.h"
#include "platform/db/DbDialect.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

class GridFilterSql {
public:
  struct Result {
    bool ok = true;
    QString where;       // " ( ... ) " or empty; join after " WHERE " or " AND "
    QVariantList params; // one for each "?" of where, in order
    QString error;       // why the build failed (then where is empty)
    QStringList notices; // columns left out, one message each
  };

  static const QString MalformedMessage; // "Falha na Construção do Filtro da Coluna."
  static const QString FailureMessage;   // "FALHA AO CONSTRUIR FILTRO NA VISTA"

  // definitions: the grid's columns as the window defined them (by key).
  static Result build(const GridLayout &layout, const QVector<GridColumn> &definitions, const DbDialect &dialect);
  static Result build(const QString &layoutText, const QVector<GridColumn> &definitions, const DbDialect &dialect);

  // The SQL expression of a defined column: an expression "(...)" as given, an
  // alias followed by "." and the data field, or the data field. False when the
  // column cannot be filtered (SQL source "-", or a name that is not an identifier).
  static bool columnExpression(const GridColumn &definition, const DbDialect &dialect, QString &expression);
};
