/*
 * Reads chosen columns of one company's Empresas row over a connection opened for the call and
 * released when it returns.
 */
#include "DadosEmpresa.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace DadosEmpresa {

bool le(const QString &ligacao, const DbTimeouts &tempos, const QString &codigo, const QStringList &colunas,
        QStringList &valores, QString &erro) {
  // Filled before the connection opens, so valores has one entry per column on every path; a
  // missing row leaves them empty and still returns true.
  valores = QStringList(colunas.size(), QString());
  std::unique_ptr<DbConnection> principal = DbConnection::open(ligacao, tempos, &erro);
  if (!principal)
    return false;
  // The columns are the callers' own names, never a user's text.
  QSqlQuery q;
  if (!principal->query(
          q, QStringLiteral("SELECT %1 FROM Empresas WHERE CodEmp = ?").arg(colunas.join(QStringLiteral(", "))),
          {codigo})) {
    erro = principal->lastError();
    return false;
  }
  if (q.next())
    for (int i = 0; i < colunas.size(); ++i)
      valores[i] = q.value(i).toString().trimmed();
  return true;
}

} // namespace DadosEmpresa
