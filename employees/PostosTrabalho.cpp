/*
 * Runs the saves of one employee one after another through a lock on his row, and words the
 * refusal.
 */
#include "PostosTrabalho.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace PostosTrabalho {

bool TomaFuncionario(DbConnection &cn, qint32 idPessoa) {
  QSqlQuery q;
  // True means the query ran, even if no row matched.
  return cn.query(q, QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE IdPessoa = ?") + cn.dialect().rowLock(),
                  {idPessoa});
}

QString TextoOutroPosto(const QString &oQue) {
  return QStringLiteral("Outro posto de trabalho gravou entretanto %1. A ficha fica como foi escrita: veja o que foi "
                        "gravado antes de gravar de novo.")
      .arg(oQue);
}

} // namespace PostosTrabalho
