#include "RegrasTabelaIRS.h"

#include "LinhasTabIRSFolha.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace RegrasTabelaIRS {

QString TextoEmUso() {
  return QStringLiteral("Não pode eliminar registo! Existem registos associados.");
}

bool PodeEliminar(DbConnection &c, const QString &codigo, QString &motivo) {
  if (!c.tableExists(QStringLiteral("Funcionario")))
    return true;
  const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE IdTabIRS IN (SELECT IdTabIRS "
                                             "FROM TabelaIRS WHERE CodTabIRS = ?)"),
                              {codigo});
  if (!n.isValid()) {
    motivo = c.lastError();
    return false;
  }
  if (n.toInt() > 0) {
    motivo = TextoEmUso();
    return false;
  }
  return true;
}

bool EliminaLinhas(DbConnection &c, const QString &codigo, int ano, QString &erro) {
  QList<int> ids;
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = ?"), {codigo})) {
    erro = c.lastError();
    return false;
  }
  while (q.next())
    ids << q.value(0).toInt();
  const bool mapa = c.tableExists(QStringLiteral("Proc2018"));
  for (const int id : ids) {
    if (mapa && !c.exec(QStringLiteral("DELETE FROM Proc2018 WHERE Id1 = ?"), {id})) {
      erro = c.lastError();
      return false;
    }
  }
  for (const int id : ids) {
    // Lines another table still reads through the mapping stay.
    if (mapa && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Proc2018 WHERE Id2 + ? = ?"),
                         {LinhasTabIRSFolha::DesvioProc2018(ano), id})
                        .toInt() > 0)
      continue;
    if (!c.exec(QStringLiteral("DELETE FROM LinhasTabIRS WHERE IdTabIRS = ?"), {id})) {
      erro = c.lastError();
      return false;
    }
  }
  return true;
}

} // namespace RegrasTabelaIRS
