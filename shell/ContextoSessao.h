#pragma once
// The contexts the engines work with, built from the log-in: the user, his
// rights, the working company, date and year. Windows (and the start-up
// wiring) call these; the engines receive the result and read no session of
// their own, so a test or a worker hands them a context it made itself.
#include "forms/RecordStore.h"
#include "payroll/PayrollContext.h"

class DbConnection;

namespace ContextoSessao {

// A record store's context: the user of the log-in (code, id, level flags),
// his rights and the session's facts as the window registry sees them, the
// working date and the working company.
ContextoRegisto Registo();
// A payroll context on cn: the working company, the program's payroll
// configuration and defaults of the working year, and the user of the log-in.
PayrollContext Payroll(DbConnection &cn);
// The facts of the user of the log-in and of the application context: his
// level flags and rights, the year connection, the working company's data.
Direitos::Factos FactosUtilizador();
// Gives the record windows and the window registry the session's services
// (ServicosFicha): the store's context, the user's facts and code, and the
// database picker of a card's button. Every program runs it at start.
void InstalaServicosFicha();

} // namespace ContextoSessao
