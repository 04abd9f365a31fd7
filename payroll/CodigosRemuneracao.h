#pragma once
// The rules of the pay codes (CodRemuneracoes) as their window writes them,
// with no window: the in-use check of a delete that names what still uses
// the code, and the removal of a code from every employee's standing lines.
#include "tables/RegistoEmUso.h"

#include <QList>
#include <QString>

class DbConnection;

namespace CodigosRemuneracao {

// The right "Gerir Remunerações": creating, changing and deleting pay codes and
// removing a code from the employees' standing lines.
inline constexpr int DireitoGerir = 56;

// --- In use ------------------------------------------------------------------

// The rows that carry a pay code with amounts of pay (by id, or by its code
// as text on the processed slips' lines): the employees' standing lines, and
// the movements, prizes, slip and reclassified lines a deleted code would
// leave without their code. Settings that name a code (situations, absence
// types, prize classes) keep it and do not hold the delete.
QList<ReferenciaRegisto> Usos();

// The delete check (the store's podeEliminar), also run inside the delete's
// transaction: false with "Não pode eliminar registo! Existem registos
// associados." while a row of Usos() holds the code; false with the engine's
// error; false when the code is gone.
bool PodeEliminar(DbConnection &cn, const QString &codigo, QString &motivo);

// --- Removal from the employees ---------------------------------------------

// The question before the removal from every employee.
QString PerguntaRemocao();
// Deletes every standing remuneration line of the pay code, for all employees,
// then every standing deduction line: two statements, no transaction. False
// with erro when one fails; what ran before it stays done.
bool RemoveDeTodos(DbConnection &cn, int idCodRem, QString &erro);

} // namespace CodigosRemuneracao
