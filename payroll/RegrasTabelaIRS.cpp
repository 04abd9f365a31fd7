/*
 * Checks whether older IRS tables may be deleted and clears the rows that hang on them. Both steps
 * first turn a key or a code into a list of table keys, then go through it. The deletion neither
 * repeats the check nor removes the TabelaIRS rows themselves.
 */
#include "RegrasTabelaIRS.h"

#include "LinhasTabIRSFolha.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace RegrasTabelaIRS {

QString TextoEmUso() {
  return QStringLiteral("Não pode eliminar registo! Existem registos associados.");
}

namespace {

// The keys of the table a delete takes: its own, or those of its code.
bool chaves(DbConnection &c, const QVariant &id, const QString &codigo, QList<int> &ids, QString &erro) {
  ids.clear();
  // A given key wins and the code is ignored; a code matching no table leaves the list empty,
  // which both callers treat as success.
  if (id.isValid() && !id.isNull()) {
    ids << id.toInt();
    return true;
  }
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = ?"), {codigo})) {
    erro = c.lastError();
    return false;
  }
  while (q.next())
    ids << q.value(0).toInt();
  return true;
}

} // namespace

bool PodeEliminar(DbConnection &c, const QVariant &id, const QString &codigo, QString &motivo) {
  if (!c.tableExists(QStringLiteral("Funcionario")))
    return true;
  QList<int> ids;
  if (!chaves(c, id, codigo, ids, motivo))
    return false;
  for (const int k : ids) {
    const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE IdTabIRS = ?"), {k});
    // COUNT(*) yields a row even for zero, so an invalid value means the query failed.
    if (!n.isValid()) {
      motivo = c.lastError();
      return false;
    }
    if (n.toInt() > 0) {
      motivo = TextoEmUso();
      return false;
    }
  }
  return true;
}

bool EliminaLinhas(DbConnection &c, const QVariant &id, const QString &codigo, int ano, QString &erro) {
  QList<int> ids;
  if (!chaves(c, id, codigo, ids, erro))
    return false;
  const bool mapa = c.tableExists(QStringLiteral("Proc2018"));
  // The mapping rows of all the keys go first, so tables deleted together don't count as readers
  // of each other's lines below. A later failure does not undo them here.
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
