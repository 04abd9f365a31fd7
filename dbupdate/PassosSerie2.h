#pragma once
// The company-year update steps 19 to 61 (less 39, 40 and 48, which the
// engine's own list declares): what each adds, named by the catalogue's own
// declarations, and the data each moves. A table a step makes that an older
// database holds in an earlier form is brought to the declared form in
// place, or rebuilt with its rows when it lacks its key; nothing that holds
// rows is dropped, and a value recoded by a step is recoded once, while the
// step's marker is missing.
#include "PassoActualizacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;
struct TableDef;

namespace PassosSerie2 {

// The steps, in index order.
QList<PassoActualizacao> passos();

// The monthly remuneration declaration tables (marker DMR.IdDMR), as the
// automatic update of that name (its order 5) runs them; step 58 is the same
// with its own number and caption.
PassoActualizacao tabelasDMR(const std::function<void()> &feito = {});

// Step 21 as run for the open company: every Segurança Social centre
// without a number takes the company's Segurança Social number (a bound
// value, "´" for "'"), an empty text when the company has none. Any other
// step is returned as it is.
PassoActualizacao paraEmpresa(const PassoActualizacao &p, const QString &numeroSS);

// Step 57 as run by a clerk: the income types it adds are stamped with the
// clerk's code and the day given, as they are (the step as declared has
// neither and cannot run). With `feito`, it is told after each piece of work:
// the pay codes' columns, the types' table, the centres' columns, their
// defaults, the types added and the updates. Any other step is returned as it is.
PassoActualizacao carimbado(const PassoActualizacao &p, const QString &utilizador, const QDate &dia,
                            const std::function<void()> &feito = {});

// A table as the catalogue declares it with every declared column, so that
// an earlier form of it is completed in place.
SchemaStep &tabela(SchemaStep &ops, const SchemaCatalogue &cat, const QString &nome);
// The same without the columns a later step brings (made by that step).
SchemaStep &tabelaSem(SchemaStep &ops, const SchemaCatalogue &cat, const QString &nome, const QStringList &sem);

// A table that the database holds without its declared key (an earlier
// form): made anew as declared, inside the caller's transaction, with the
// rows of the earlier form carried over column by column. A table that has
// its key, or is missing, is left alone. With `soOsQueCabem` the rows the
// declared table cannot hold (a text longer than its column, a repeated
// unique value after its first row) are left out instead of undoing the step.
// A statement that fails is given in `falhada`, where asked for.
bool reconstroi(DbConnection &c, const TableDef &t, QString &erro, bool soOsQueCabem = false,
                QString *falhada = nullptr);
// The step rebuilds those of these tables that it finds without their key
// before its statements run.
void reconstroiAntes(PassoActualizacao &p, const QStringList &tabelas);

} // namespace PassosSerie2
