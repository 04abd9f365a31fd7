#pragma once
// The rules of the older IRS tables register (TabelaIRS): a table an employee
// uses is not deleted, and deleting one takes its Proc2018 mapping rows and
// its own bracket lines with it, unless another table reads those lines
// through the mapping (then they stay, for that table).
#include <QString>
#include <QVariant>

class DbConnection;

namespace RegrasTabelaIRS {

// The table of key `id` (when valid), else the tables of that code.
bool PodeEliminar(DbConnection &c, const QVariant &id, const QString &codigo, QString &motivo);
// A delete step of the working year (the mapping's offset depends on it).
bool EliminaLinhas(DbConnection &c, const QVariant &id, const QString &codigo, int ano, QString &erro);
QString TextoEmUso();

} // namespace RegrasTabelaIRS
