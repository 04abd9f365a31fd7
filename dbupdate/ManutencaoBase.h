#pragma once
// The maintenance of a company-year database: removing its temporary tables
// (names beginning with "ACU", "Z_" or "MAPAIVA") and optimising the others
// (their indexes rebuilt, then the database's free space given back), each
// engine in its own form: REINDEX and VACUUM on SQLite, REINDEX TABLE and
// VACUUM ANALYZE on PostgreSQL, a VACUUM never inside a transaction.
#include <QString>
#include <QStringList>

#include <functional>

class DbConnection;

namespace ManutencaoBase {

enum class Operacao { Remover, Optimizar };

// The tables the operation offers, in name order ("DT" tables in neither list).
bool tabelas(DbConnection &c, Operacao op, QStringList &nomes, QString &erro);
// Whether the name is one of a temporary table.
bool temporaria(const QString &nome);

// Told the name of each table as its turn comes.
using AoComecar = std::function<void(const QString &)>;
// Drops the tables, in order, stopping at the first failure (its message names the table).
bool remove(DbConnection &c, const QStringList &nomes, QString &erro, const AoComecar &aCada = {});
// Rebuilds the tables' indexes (a table no longer there is passed over) and
// then compacts the database; every failure names the last table taken.
bool optimiza(DbConnection &c, const QStringList &nomes, QString &erro, const AoComecar &aCada = {});

} // namespace ManutencaoBase
