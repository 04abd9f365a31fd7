#pragma once
// What the read-only grid windows of the reclassified lines share: the side
// bar of the grid's items, the moves along the rows with the closing, and the
// number formats of their columns.
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

class ButtonBar;
class LayoutGrid;
class QWidget;

namespace frmGrelhaReclass {

// The side bar with one group and its items (key, caption), each handed to accao by its key.
ButtonBar *BarraLateral(QWidget *janela, const QString &grupo, const QString &legenda,
                        const QVector<QPair<QString, QString>> &itens, std::function<void(const QString &)> accao);
// MOVETOP, MOVEPREV, MOVENEXT, MOVEBOTTOM along the grid's rows and SAIR closing
// the window (its sub-window when it has one): true when chave was one of them.
bool Movimento(QWidget &janela, LayoutGrid &g, const QString &chave);
// The payroll configuration's percentage format (percentagem) or the year's
// money format, followed by "; ; " so that zero and negative values show blank.
QString FormatoNumero(bool percentagem);
// A window of the main window's area that, like the record windows, hides
// the main toolbar while it is open and names itself in the status panels.
void Acompanha(QWidget *janela, const QString &modulo, const QString &operacao, bool paineis = true);

} // namespace frmGrelhaReclass
