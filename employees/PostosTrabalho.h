#pragma once
// Several workstations save the same employee's days, movements and prizes.
// A rule of the kind "one a day" read with a SELECT before the insert holds
// only while no other workstation writes between the read and the commit: a
// save that keeps such a rule takes the employee's row first, inside its own
// transaction, so the saves of one employee run one after the other and each
// reads what the one before it committed. PostgreSQL locks the row (SELECT ...
// FOR UPDATE, until the commit or the rollback); SQLite's writers already run
// one at a time (the transaction takes the write lock as it begins).
#include <QString>

class DbConnection;

namespace PostosTrabalho {

// Takes the employee's row for the open transaction, waiting while another
// workstation's save holds it. False with lastError() when the read fails.
bool TomaFuncionario(DbConnection &cn, qint32 idPessoa);

// What the clerk whose save came second is told, after the refusal itself:
// `oQue` names what the other workstation saved ("uma falta deste funcionário
// no dia 10-03-2026").
QString TextoOutroPosto(const QString &oQue);

} // namespace PostosTrabalho
