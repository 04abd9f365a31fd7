#pragma once
// The steps that the two ways of opening a year share: copying the tables of
// an earlier year into a year database and rolling the copy on to the new
// year. Every routine works inside the caller's open transaction on the
// destination, so the caller keeps the whole opening all or nothing.
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;
class QObject;

namespace RotinasAnoNovo {

// The tables the opening of a year over an existing database copies.
QStringList TabelasAbertura();
// The tables the new-year assistant copies: those that depend on the origin
// (Proc2018, ListaEmail; Proc2023 with IRSMaster and IRSDetail) only when the
// origin has them.
QStringList TabelasAssistente(DbConnection &origem);

// Empties `tabela` in the destination and fills it with the origin's rows
// through the columns both have, identity values included. A table that one
// of the two databases does not have is left alone (true). False with
// "FALHA AO IMPORTAR TABELA:" and the reason in `erro`; the destination is
// then as before the call. A copy the copier refused tells `avisoCopiador`
// its reason first. `barra` (a progress bar, or none) is set to the table's
// row count and moves on by one for each row copied.
using Aviso = std::function<void(const QString &)>;
bool ImportarTabela(const QString &tabela, DbConnection &destino, DbConnection &origem, QString &erro,
                    const Aviso &avisoCopiador = {}, QObject *barra = nullptr);
// Copies the tables in order and stops at the first that fails. `porTabela`
// is told each table before it is copied.
bool CopiarTabelas(const QStringList &tabelas, DbConnection &destino, DbConnection &origem, QString &erro,
                   const Aviso &porTabela = {}, const Aviso &avisoCopiador = {}, QObject *barra = nullptr);

// Moves every processing period into the year `ano` and opens it: the end
// date takes the year, the start date the year plus the old start year minus
// the old end year; what follows the year stays (29 February in a common year
// becomes the 28th). A date that does not begin with a year fails it, naming
// the period; an empty date stays empty, and with no end date both stay.
bool RolaPeriodos(DbConnection &c, int ano, QString &erro);
// The pay history of a year database, emptied; a declared table it does not
// have fails it. `porTabela` is told after each of its eleven tables.
bool LimpaMovimentos(DbConnection &c, QString &erro, const std::function<void()> &porTabela = {});
// A "yyyy-MM-dd" text with its year set to `ano` (29 February in a common
// year becomes the 28th).
QString DataNoAno(const QString &data, int ano);

} // namespace RotinasAnoNovo
