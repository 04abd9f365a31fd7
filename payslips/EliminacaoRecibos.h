#pragma once
// Deleting slips: one slip back to an open pending header (Redo deletes it
// before it builds it again under the same number), or a slip with its header.
// No transaction of its own: the caller's transaction keeps all or nothing.
#include <QString>

class DbConnection;

namespace EliminacaoRecibos {

// The slip (Recibos), its hours, its input lines, its computed lines and its
// summary; its header in RecibosReclass is set back to open (state 0).
// False with the message when the slip or its hours row is not there.
bool EliminarRecibo(DbConnection &cn, int idRecibo, int numRecibo, QString &erro);
// The same and then the header itself.
bool EliminarTodoRecibo(DbConnection &cn, int idRecibo, int numRecibo, QString &erro);

} // namespace EliminacaoRecibos
