#pragma once
// Deleting slips: one slip back to an open pending header (Redo deletes it
// before it builds it again under the same number), or a slip with its header,
// and every open slip of a range of numbers. The single-slip routines take no
// transaction of their own: the caller's transaction keeps all or nothing.
#include <QList>
#include <QString>
#include <functional>

class DbConnection;
namespace Direitos {
struct Factos;
}

namespace EliminacaoRecibos {

// The slip (Recibos), its hours, its input lines, its computed lines and its
// summary; its header in RecibosReclass is set back to open (state 0).
// False with the message when the slip or its hours row is not there.
bool EliminarRecibo(DbConnection &cn, int idRecibo, int numRecibo, QString &erro);
// The same and then the header itself.
bool EliminarTodoRecibo(DbConnection &cn, int idRecibo, int numRecibo, QString &erro);

// A slip of a range that could not be deleted, and why.
struct Falha {
  int numRecibo = 0;
  QString mensagem;
};

// What a range deletion did.
struct ResultadoIntervalo {
  int seleccionados = 0; // open slips in the range
  int eliminados = 0;    // slips deleted (and committed)
  QList<Falha> falhas;   // the slips that failed, left whole
  QString erro;          // a failure outside any one slip (selection, period, transaction)
  bool ok() const { return falhas.isEmpty() && erro.isEmpty(); }
  // The report of a failed run: the slips that failed, one a line, or erro.
  QString mensagem() const;
};

// Every open slip (state 0) whose number lies from `de` to `ate`, both
// included, compared as numbers, with its header (EliminarTodoRecibo), each in
// a savepoint of one transaction on cn: a slip that fails is left whole and
// named, and the others go. The periods of the slips are held first
// (clsFinalRecibo::ReservaPeriodo), so a run of another workstation on them
// waits. progresso(feitos, total) is called with 0 before the first slip and
// after each slip. No transaction
// may be open on cn. Refused, deleting nothing, when `utilizador` may not work
// the pay slips.
ResultadoIntervalo EliminarIntervalo(const Direitos::Factos &utilizador, DbConnection &cn, int de, int ate,
                                     const std::function<void(int feitos, int total)> &progresso = {});

} // namespace EliminacaoRecibos
