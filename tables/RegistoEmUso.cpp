/*
 * Builds the checks that decide whether a record of a reference table may be deleted, and the step
 * that carries a changed code into the tables that hold it as text. Referido and ReferidoPelaChave
 * both wrap livre and differ in the column that finds the record, its code or its key. livre asks
 * about the referring tables in one SELECT and turns the answers into the refusal. CodigoEmTexto
 * writes instead of asking, so it depends on its caller's transaction.
 */
#include "RegistoEmUso.h"

#include "platform/db/DbConnection.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace RegistoEmUso {

QString TextoEmUso() {
  return QStringLiteral("Não pode eliminar registo! Existem registos associados.");
}

QString TextoEmUso(const QStringList &usos) {
  QString t = TextoEmUso();
  if (!usos.isEmpty())
    t += QStringLiteral("\rEm uso em: ") + usos.join(QStringLiteral(", ")) + QLatin1Char('.');
  return t;
}

// The map's keys are in lower case and the lookup lowers the name first, so "Recibos" and
// "RECIBOS" both give "Recibos de vencimento". A new entry needs a lower-case key to be found.
QString NomeTabela(const QString &tabela) {
  static const QHash<QString, QString> nomes{
      {QStringLiteral("funcionario"), QStringLiteral("Funcionários")},
      {QStringLiteral("recibos"), QStringLiteral("Recibos de vencimento")},
      {QStringLiteral("recibosreclass"), QStringLiteral("Recibos reclassificados")},
      {QStringLiteral("reclassificado"), QStringLiteral("Linhas de reclassificação")},
      {QStringLiteral("contrato"), QStringLiteral("Tipos de contrato")},
      {QStringLiteral("tipofalta"), QStringLiteral("Tipos de faltas")},
      {QStringLiteral("ccusto"), QStringLiteral("Centros de custo")},
      {QStringLiteral("conta"), QStringLiteral("Contas Bancárias")},
      {QStringLiteral("estabelecimento"), QStringLiteral("Estabelecimentos")},
      {QStringLiteral("movimento"), QStringLiteral("Movimentos")},
      {QStringLiteral("faltas"), QStringLiteral("Faltas")},
      {QStringLiteral("remuneracoes"), QStringLiteral("Remunerações dos funcionários")},
      {QStringLiteral("descontos"), QStringLiteral("Descontos dos funcionários")},
      {QStringLiteral("premio"), QStringLiteral("Prémios")},
      {QStringLiteral("premiolin"), QStringLiteral("Linhas de prémios")},
      {QStringLiteral("diariomov"), QStringLiteral("Planos de trabalho")},
      {QStringLiteral("qpessoal"), QStringLiteral("Quadro de Pessoal")},
      {QStringLiteral("agenciabanco"), QStringLiteral("Agências/Balcões")}};
  return nomes.value(tabela.toLower(), tabela);
}

namespace {
// The rows of `por` that refer to the record whose column `onde` of `tabela` holds `valor`.
bool livre(DbConnection &cn, const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
           const QList<ReferenciaRegisto> &por, const QString &recusa, const QString &onde, const QVariant &valor,
           QString &motivo) {
  // One flag per referring table the database has; each EXISTS stops at the first row found.
  QStringList existe;
  // The three lists grow together: column i of the answer belongs to nomes.at(i) and the i-th ? to
  // valores.at(i). A table that is skipped must be skipped in all of them.
  QStringList nomes;
  QVariantList valores;
  for (const ReferenciaRegisto &r : por) {
    if (!cn.tableExists(r.tabela))
      continue;
    // For Funcionario.IdSeccao and a section's code this gives R.IdSeccao = B.IdSeccao WHERE
    // B.CodSeccao = ?. With porCodigo the join is on B.CodSeccao instead.
    existe << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 AS R INNER JOIN %2 AS B ON R.%3 = B.%4 "
                             "WHERE B.%5 = ?) THEN 1 ELSE 0 END")
                  .arg(r.tabela, tabela, r.coluna, r.porCodigo ? colunaCodigo : colunaId, onde);
    nomes << (r.descricao.isEmpty() ? NomeTabela(r.tabela) : r.descricao);
    valores << valor;
  }
  if (existe.isEmpty())
    return true;
  QSqlQuery q(cn.handle());
  // A failed query counts as a refusal, with the engine's error as the reason, so that an unread
  // answer never passes for a record nobody uses.
  if (!cn.query(q, QStringLiteral("SELECT ") + existe.join(QStringLiteral(", ")), valores) || !q.next()) {
    motivo = cn.lastError();
    return false;
  }
  QStringList usos;
  // Two columns of one table can carry the same name; the list shows it once.
  for (int i = 0; i < nomes.size(); ++i)
    if (q.value(i).toInt() != 0 && !usos.contains(nomes.at(i)))
      usos << nomes.at(i);
  if (usos.isEmpty())
    return true;
  motivo = recusa.isEmpty() ? TextoEmUso(usos) : recusa;
  return false;
}
} // namespace

Verificacao Referido(const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
                     const QList<ReferenciaRegisto> &por, const QString &recusa) {
  // Captured by value, because the check is called after the arguments it was built from are gone.
  return [=](DbConnection &cn, const QString &codigo, QString &motivo) {
    return livre(cn, tabela, colunaId, colunaCodigo, por, recusa, colunaCodigo, codigo, motivo);
  };
}

VerificacaoChave ReferidoPelaChave(const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
                                   const QList<ReferenciaRegisto> &por, const QString &recusa) {
  return [=](DbConnection &cn, const QVariant &id, QString &motivo) {
    return livre(cn, tabela, colunaId, colunaCodigo, por, recusa, colunaId, id, motivo);
  };
}

RenomeiaCodigo CodigoEmTexto(const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
                             const QList<ReferenciaRegisto> &por) {
  return [=](DbConnection &cn, const QVariant &id, const QString &codigoNovo, QString &erro) {
    if (!id.isValid() || id.isNull())
      return true; // a new row: nobody holds its code yet
    const QVariant antes =
        cn.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunaCodigo, tabela, colunaId), {id});
    // The comparison is exact, so a change of case alone is also carried to the other tables.
    if (!antes.isValid() || antes.isNull() || antes.toString() == codigoNovo)
      return true;
    for (const ReferenciaRegisto &r : por) {
      if (!cn.tableExists(r.tabela))
        continue;
      // When a later table fails, the earlier ones already hold the new code: the caller has to
      // roll back on false.
      if (!cn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.tabela, r.coluna),
                   {codigoNovo, antes.toString()})) {
        erro = cn.lastError();
        return false;
      }
    }
    return true;
  };
}

} // namespace RegistoEmUso
