#include "EliminacaoRecibos.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace EliminacaoRecibos {

namespace {

// Deletes the rows of one slip; false unless exactly one went when one is due.
bool apaga(DbConnection &cn, const QString &sql, const QVariant &chave, bool exactamenteUm, const QString &falha,
           QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, sql, {chave})) {
    erro = falha + QLatin1Char('\n') + cn.lastError();
    return false;
  }
  if (exactamenteUm && q.numRowsAffected() != 1) {
    erro = falha;
    return false;
  }
  return true;
}

} // namespace

bool EliminarRecibo(DbConnection &cn, int idRecibo, int numRecibo, QString &erro) {
  erro.clear();
  if (!apaga(cn, QStringLiteral("DELETE FROM Recibos WHERE IdRecibo = ?"), idRecibo, true,
             QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos."), erro))
    return false;
  if (!apaga(cn, QStringLiteral("DELETE FROM HorasRecibo WHERE IdRecibo = ?"), idRecibo, true,
             QStringLiteral("Falha ao Eliminar a entrada na Tabela de Horas de Recibos."), erro))
    return false;
  for (const char *tabela : {"RemReciboRecl", "LinhasRecibos", "ResumoRecibo"})
    if (!apaga(cn, QStringLiteral("DELETE FROM %1 WHERE IdRecibo = ?").arg(QLatin1String(tabela)), idRecibo, false,
               QStringLiteral("Falha ao Eliminar as linhas do Recibo."), erro))
      return false;
  if (!cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 0 WHERE NumRecibo = ?"), {numRecibo})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

bool EliminarTodoRecibo(DbConnection &cn, int idRecibo, int numRecibo, QString &erro) {
  if (!EliminarRecibo(cn, idRecibo, numRecibo, erro))
    return false;
  return apaga(cn, QStringLiteral("DELETE FROM RecibosReclass WHERE NumRecibo = ?"), numRecibo, true,
               QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos Reclassificados."), erro);
}

} // namespace EliminacaoRecibos
