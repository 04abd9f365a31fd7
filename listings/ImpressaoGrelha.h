#pragma once
// The keys PREVIEW and IMPRIMIR of every grid window: the grid's layout and
// the SQL of its data go to a new grid printing report, which is previewed
// in a new report preview window or printed on its printer without a dialog.
#include "ar2004Mapas.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class LayoutGrid;
class QWidget;
class frm2004ArPreview;

namespace ImpressaoGrelha {

// The SQL is the grid's query, complete and without ORDER BY; parametros are
// the values of its "?" (the grid's filters), in order. The window is shown,
// not modal, and deletes itself when closed.
// ligacao names the database the SQL reads (empty: the session's year database).
frm2004ArPreview *PreVisualiza(const LayoutGrid &grelha, const QString &sql, QWidget *pai = nullptr,
                               const QVariantList &parametros = {}, const QString &ligacao = QString());
// False with the reason in `erro` when nothing was printed.
bool Imprime(const LayoutGrid &grelha, const QString &sql, QString *erro = nullptr, const QVariantList &parametros = {},
             const QString &ligacao = QString());

// The rows the grid holds, previewed or printed without reading the database
// again: a listing's grid viewer, whose rows came from the listings' road.
// ficheiro is the name the preview's exports propose (without extension).
frm2004ArPreview *PreVisualizaLinhas(const LayoutGrid &grelha, QWidget *pai = nullptr,
                                     const QString &ficheiro = QString());
// rodapePagina, when given, is the right part of every page's footer (a
// window's grid printing itself writes its page there).
bool ImprimeLinhasSemDialogo(const LayoutGrid &grelha, QString *erro = nullptr,
                             const QString &rodapePagina = QString());
// Those rows' printout handed to a report page that a window holds, which
// then runs it and shows its pages.
void MostraLinhas(const LayoutGrid &grelha, frm2004ArPreview &pagina);

// The grid's query read again by `leitor` (its ORDER BY of the groups and
// sort keys added), previewed, shown on a report page or printed without a
// dialog: a listing's grid viewer, whose query runs on the listings' road.
// parametros are the values of the query's "?".
frm2004ArPreview *PreVisualizaLida(const LayoutGrid &grelha, const QString &sql, const QVariantList &parametros,
                                   const ar2004Mapas::Leitor &leitor, QWidget *pai = nullptr,
                                   const QString &ficheiro = QString());
void MostraLida(const LayoutGrid &grelha, const QString &sql, const QVariantList &parametros,
                const ar2004Mapas::Leitor &leitor, frm2004ArPreview &pagina);
bool ImprimeLidaSemDialogo(const LayoutGrid &grelha, const QString &sql, const QVariantList &parametros,
                           const ar2004Mapas::Leitor &leitor, QString *erro = nullptr);

// The rows a grid holds (an unbound grid its window fills), in the order it
// shows them: per row, each column's value under its key and its data field.
QList<QVariantMap> LinhasDaGrelha(const LayoutGrid &grelha);
// Those rows printed through the print dialog, as the grid prints itself:
// "Pag. " page "/" pages at the right of every page's footer; false when the
// dialog was cancelled (erro empty) or the print failed (the reason in erro).
bool ImprimeLinhas(const LayoutGrid &grelha, QWidget *pai, QString *erro = nullptr);

} // namespace ImpressaoGrelha
