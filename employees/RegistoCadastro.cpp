/*
 * Resolves an employee's code to an id when the caller has none, then inserts one register row
 * through the caller's connection. Both functions clear erro first, and neither begins, commits or
 * rolls back a transaction.
 */
#include "RegistoCadastro.h"

#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace RegistoCadastro {

int ProcuraPessoa(DbConnection &cn, const QString &numFunc, QString &erro) {
  erro.clear();
  QSqlQuery q(cn.handle());
  if (!cn.query(q, QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {numFunc.trimmed()})) {
    erro = cn.lastError();
    return 0;
  }
  // No row gives 0 with erro empty; a failed read gives 0 with erro filled. GravaEntrada relies on
  // that difference to choose its message.
  return q.next() ? q.value(0).toInt() : 0;
}

// The entry is taken by value, so an id found here stays in the copy.
bool GravaEntrada(DbConnection &cn, Entrada e, QString &erro) {
  erro.clear();
  if (e.idPessoa == 0) {
    e.idPessoa = ProcuraPessoa(cn, e.numFunc, erro);
    if (e.idPessoa == 0) {
      if (erro.isEmpty())
        erro = QStringLiteral("FUNCIONÁRIO NÃO ENCONTRADO");
      return false;
    }
  }
  if (!e.data.isValid()) {
    erro = QStringLiteral("A data de registo no cadastro não é válida.");
    return false;
  }
  const QString data = e.data.toString(Qt::ISODate);
  // The clock is consulted only when hoje is invalid.
  const QString hoje = (e.hoje.isValid() ? e.hoje : e.relogio->hoje()).toString(Qt::ISODate);
  // The entry's year and days take the columns' defaults.
  if (!cn.exec(QStringLiteral("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, "
                              "ValorCadastro, LimDataCadastro, Registo, ControloUser, ControloData) "
                              "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?)"),
               {e.idPessoa, data, CV2004RotinasBase::TextoGuardado(e.categoria.trimmed()).left(50),
                e.vencimento.toVariant(), data, hoje, e.utilizador.left(10), hoje})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace RegistoCadastro
