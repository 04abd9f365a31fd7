#pragma once
// A table of a legacy Access file, read through the mdbtools programs
// (mdb-tables, mdb-export), run with an argument list, never a shell.
#include <QList>
#include <QString>
#include <QStringList>

namespace TabelaAccess {

// The records of an mdb-export text: fields separated by ",", quoted with
// '"' (a doubled quote inside), line breaks inside quotes kept.
QList<QStringList> RegistosCsv(const QString &texto);

// The name the file gives the table, found without regard to case; empty
// with erro when the file has no such table or cannot be read.
QString NomeTabela(const QString &ficheiro, const QString &tabela, QString &erro);

// The table's rows: the first record names the columns. Binary columns come
// in hexadecimal, dates as "yyyy-MM-dd". False with a Portuguese message.
bool Le(const QString &ficheiro, const QString &tabela, QList<QStringList> &registos, QString &erro);

} // namespace TabelaAccess
