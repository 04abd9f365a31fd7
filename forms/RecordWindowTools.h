#pragma once
// The grid tools and the grid printing that the record windows' keys open
// (COLUNAS, PROCURAR, ORDENAR, FILTRAR, GRUPO, LAYOUT, PREVIEW, IMPRIMIR): the
// listings module's (FerramentasRegisto), which the current set starts with.
// Tests put their own in place; a key whose tool is empty says so plainly.
#include <QString>
#include <QVariantList>
#include <functional>

class DbConnection;
class LayoutGrid;
class QComboBox;
class QWidget;

struct RecordWindowTools {
  // Modal dialogs on a grid; the bool ones answer whether the user confirmed.
  std::function<void(LayoutGrid &, QWidget *pai)> colunas;
  // The same dialog without the grid's SQL command (GrelhaDetalhe::colunasSemSql).
  std::function<void(LayoutGrid &, QWidget *pai)> colunasSemSql;
  std::function<void(LayoutGrid &, QWidget *pai)> procurar;
  std::function<void(LayoutGrid &, QWidget *pai)> ordenar;
  std::function<bool(LayoutGrid &, QWidget *pai)> filtrar;
  std::function<bool(LayoutGrid &, QWidget *pai)> agrupar;
  // The view manager on the views of a window number in the connection's Layout table.
  std::function<void(LayoutGrid &, int formVistas, QComboBox &vistas, DbConnection &ligacao, QWidget *pai)> vistas;
  // Grid printing: sql is the list's query, complete and without ORDER BY,
  // with a "?" for each of the filter's values; ligacao is the connection
  // string of the database the list reads (the register's own).
  std::function<void(const LayoutGrid &, const QString &sql, const QVariantList &valores, const QString &ligacao,
                     QWidget *pai)>
      preVisualiza;
  std::function<bool(const LayoutGrid &, const QString &sql, const QVariantList &valores, const QString &ligacao,
                     QString *erro)>
      imprime;

  static RecordWindowTools &atual();
  // The listings module's tools.
  static RecordWindowTools padrao();
};
