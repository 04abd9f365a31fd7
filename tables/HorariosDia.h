#pragma once
// The day lines of a work schedule (HorarioDia): for a weekday (1 Sunday to
// 7 Saturday), one working period from a start to an end "HH:mm". A line is
// added only when it ends after it starts and overlaps no other line of its
// schedule and weekday; the normal lines of that weekday are then numbered
// 1, 2, 3 ... by start time (the period the rest of the payroll refers to),
// in the same transaction. Deleting a schedule deletes its lines with it.
#include "platform/sys/Relogio.h"
#include <QString>

class DbConnection;

namespace HorariosDia {

// The weekday names, Sunday first: position + 1 is the stored weekday.
const QStringList &DiasSemana();

// Adds a normal line to the schedule and renumbers its weekday. False with a
// Portuguese message naming what is wrong, or with the engine's error and
// *falhou set; nothing is written then.
bool Adiciona(DbConnection &cn, int idHorario, int dia, const QString &inicio, const QString &fim,
              const QString &utilizador, QString &erro, bool *falhou, const Relogio &relogio);
// Removes one line (the others keep their numbers until the next addition).
bool Elimina(DbConnection &cn, int idLinha, QString &erro);
// A step of the schedule's delete: its lines go in the delete's transaction.
bool EliminaDoHorario(DbConnection &cn, const QString &codigoHorario, QString &erro);

} // namespace HorariosDia
