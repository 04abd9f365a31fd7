#pragma once
// The grid tools and the grid printing of the record windows: the column
// set-up, search, sort, filter, group and view dialogs of this module on the
// window's list, and the list's preview and printing. The record windows call
// them (through RecordWindowTools, which starts with these).
#include <QString>
#include <QVariantList>

class DbConnection;
class LayoutGrid;
class QComboBox;
class QWidget;

namespace FerramentasRegisto {

// Modal dialogs on a grid; filtrar and agrupar answer whether the user confirmed.
void colunas(LayoutGrid &grelha, QWidget *pai);
// The same without the grid's query on show (a listing that hides it).
void colunasSemSql(LayoutGrid &grelha, QWidget *pai);
void procurar(LayoutGrid &grelha, QWidget *pai);
void ordenar(LayoutGrid &grelha, QWidget *pai);
bool filtrar(LayoutGrid &grelha, QWidget *pai);
bool agrupar(LayoutGrid &grelha, QWidget *pai);
// The view manager on the views of a window number, kept in the database the
// window reads them from.
void vistas(LayoutGrid &grelha, int formVistas, QComboBox &vistas, DbConnection &ligacao, QWidget *pai);
// The same on the views of that number kept under another usage (the grid
// listings keep theirs under usage 1).
void vistasDoUso(LayoutGrid &grelha, int formVistas, int uso, QComboBox &vistas, DbConnection &ligacao, QWidget *pai);
// The list's preview and printing: sql is the list's query without ORDER BY,
// with a "?" for each of the values; ligacao is the connection string of the
// database the list reads.
void preVisualiza(const LayoutGrid &grelha, const QString &sql, const QVariantList &valores, const QString &ligacao,
                  QWidget *pai);
bool imprime(const LayoutGrid &grelha, const QString &sql, const QVariantList &valores, const QString &ligacao,
             QString *erro);

} // namespace FerramentasRegisto
