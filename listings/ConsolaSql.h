#pragma once
// The direct SQL console's work without a screen: the word test of a query,
// the base tables of the year database, the statements run each in a
// transaction of their own, and the grid's changes written back to the one
// base table of the query by its key.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

class DbConnection;
struct DbTimeouts;

namespace ConsolaSql {

// False when the text, in upper case, holds anywhere "UPDATE ", "DELETE ",
// "TABLE ", "INTO " or "INSERT " (each with its blank): not a query.
bool ConsultaValida(const QString &sql);

// The base tables of the connection's database in name order, blanks trimmed,
// without those whose name begins with "DT" (either case); none on the file
// database. False on failure.
bool Tabelas(DbConnection &c, QStringList &tabelas, QString *erro = nullptr);

// The key columns of a base table, in key order; empty when it has none.
QStringList ChavePrimaria(DbConnection &c, const QString &tabela);

// The one table a plain "SELECT ... FROM t [WHERE ...] [ORDER BY ...]" reads;
// empty for a join, a sub-query or anything else.
QString TabelaDaConsulta(const QString &sql);

// A query's rows read whole: the names of its columns and each row's values.
struct Resultado {
  QStringList campos;
  QList<QVariantList> linhas;
};
// Runs the query on the listings' road (ExecucaoListagem): a connection of
// its own with the console's time-outs, the engine's guard (which stops the
// query past the command time-out), a transaction rolled back before the rows
// come back.
bool Consulta(DbConnection &c, const QString &sql, const DbTimeouts &tempos, Resultado &r, QString *erro = nullptr);

// Runs a statement in a transaction of its own. `confirma` is asked with the
// number of rows affected: true commits, false rolls back. *afectados gets
// the number. False (rolled back) when the statement or the commit fails.
bool Executa(DbConnection &c, const QString &sql, const std::function<bool(int afectados)> &confirma, int *afectados,
             QString *erro = nullptr);

// One cell changed in the grid: the row's key values (in key order), the
// column and its new value.
struct Alteracao {
  QVariantList chave;
  QString campo;
  QVariant valor;
};
// Writes the changes as bound UPDATEs of the table by its key, all in one
// transaction: every UPDATE must reach exactly one row, or nothing is kept.
bool GravaAlteracoes(DbConnection &c, const QString &tabela, const QStringList &chave, const QList<Alteracao> &lista,
                     QString *erro = nullptr);

} // namespace ConsolaSql
