#pragma once
// The rule window (frm06Regras): the rows of table Regra on the record-window
// frame. A rule's code is its location and order, written "2/5" (location 2,
// order 5; a free rule "501/1"); the card holds its title, operation, T-SQL,
// expected result, steps, failure handling and message. Whoever opens the
// window writes, deletes, tests and exchanges rules; only a stored rule's code
// is changed by a supervisor alone. The T-SQL test runs in a transaction that
// is always rolled back.
#include "forms/RecordWindowConfig.h"

#include <QString>

class DbConnection;

namespace frm06Regras {

inline constexpr const char *Classe = "frm06Regras";
inline constexpr const char *Titulo = "Regras";
inline constexpr int VistaLista = 720;

RecordWindowConfig Configuracao();
void Regista();
// Gives the listings' viewer the rule engine for the free rules a listing names.
void InstalaNasListagens();

// A code "local/ordem" split; false when it is not one.
bool PartesCodigo(const QString &codigo, int &local, int &ordem);
// The checks of a rule's number, for the entry chosen in the location list
// (its last, "Livre", a free number 500 to 32000; a fixed location's number
// its position) and an order above 0. Empty when it passes, else the reason.
QString ValidaNumeracao(int entrada, int numero, int ordem);
// The same for a stored code: its location names the entry.
QString ValidaNumeracao(int local, int ordem);
// Runs the T-SQL on the connection for record id 0 and an empty code and
// user, in a transaction always rolled back. False with the database's message.
bool TestaTSQL(DbConnection &cn, const QString &sql, QString &erro);

// The window's side-bar commands (the T-SQL test, export and import), for the
// window on the screen.
void VerificaTSQL(RecordWindow &w);
void ExportarRegras(RecordWindow &w);
void ImportarRegras(RecordWindow &w);
// The listings of the rules: 99010 of the rule on the card (or the list's
// row), its id as parameter 1, and 99020 of every rule; refused while the
// card holds unsaved changes ("Registo está em edição.").
void PreVisualizaRegra(RecordWindow &w);
void ListaDeRegras(RecordWindow &w);

} // namespace frm06Regras
