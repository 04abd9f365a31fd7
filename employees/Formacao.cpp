/*
 * Keeps the participant list of a training action by adding or removing one employee, or by
 * clearing the list. Both single changes pass through one routine that checks the right, opens a
 * transaction, counts the employee's rows and only then writes. Refusals come back as Recusado
 * with a text for the user, database failures as Falhou with the connection's last error. Clearing
 * the list checks no right and opens no transaction; its caller provides both.
 */
#include "Formacao.h"

#include "platform/db/DbConnection.h"

#include <QDate>

namespace Formacao {

QString TextoSemDireito() {
  return QStringLiteral("OPERAÇÃO NÃO AUTORIZADA");
}
QString TextoJaParticipante() {
  return QStringLiteral("FUNCIONARIO JÁ ESTÁ NA LISTA DE PARTICIPANTES");
}
QString TextoNaoParticipante() {
  return QStringLiteral("FUNCIONÁRIO NÃO ESTÁ NA LISTA DE PARTICIPANTES");
}
QString TextoSemListagem() {
  return QStringLiteral("TEM DE ACTIVAR LISTAGEM Nº %1 ").arg(ListagemParticipantes);
}
QString TextoFalhaParticipante() {
  return QStringLiteral("FALHA AO GRAVAR LISTA DE PARTICIPANTES");
}

namespace {

// Rows of the employee in the action; -1 when the read fails.
int linhas(DbConnection &cn, int idAccao, int idPessoa) {
  // COUNT(*) gives 0 when nothing matches, which leaves the invalid value to mean a failed read.
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM FormacaoPessoa WHERE IdAccao = ? AND IdPessoa = ?"),
                               {idAccao, idPessoa});
  return n.isValid() ? n.toInt() : -1;
}

} // namespace

bool EParticipante(DbConnection &cn, int idAccao, int idPessoa) {
  return linhas(cn, idAccao, idPessoa) > 0;
}

namespace {

// Adding (adiciona) or removing one employee of an action: the right, then in
// one transaction the membership test and the write.
Resultado muda(DbConnection &cn, const Contexto &ctx, int idAccao, int idPessoa, bool adiciona, QString &mensagem) {
  if (!ctx.autorizado) {
    mensagem = TextoSemDireito();
    return Resultado::Recusado;
  }
  DbTransaction t(cn);
  if (!t.isOpen()) {
    mensagem = cn.lastError();
    return Resultado::Falhou;
  }
  // Removal skips this test, so rows left under an action no longer stored can still be removed.
  if (adiciona &&
      (idAccao <= 0 || idPessoa <= 0 ||
       cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Formacao WHERE IdAccao = ?"), {idAccao}).toInt() == 0)) {
    mensagem = QStringLiteral("TEM DE SELECIONAR UM FUNCIONARIO");
    return Resultado::Recusado;
  }
  const int n = linhas(cn, idAccao, idPessoa);
  // Left to the next test, -1 would look like "no rows" and an add would go on to insert.
  if (n < 0) {
    mensagem = cn.lastError();
    return Resultado::Falhou;
  }
  // Refuses when the wanted state already holds: adding with n = 1 compares true with true,
  // removing with n = 0 compares false with false. Removing with n = 2 goes on and deletes both
  // rows.
  if (adiciona == (n > 0)) {
    mensagem = adiciona ? TextoJaParticipante() : TextoNaoParticipante();
    return Resultado::Recusado;
  }
  const QDate hoje = ctx.relogio->hoje();
  const bool escrito =
      adiciona ? cn.exec(QStringLiteral("INSERT INTO FormacaoPessoa (IdAccao, IdPessoa, NHPartAccao, AprovPartAccao, "
                                        "ControloData, Registo, ControloUser) VALUES (?, ?, 0, 1, ?, ?, ?)"),
                         {idAccao, idPessoa, hoje, hoje, ctx.utilizador})
               : cn.exec(QStringLiteral("DELETE FROM FormacaoPessoa WHERE IdAccao = ? AND IdPessoa = ?"),
                         {idAccao, idPessoa});
  // After a failed write the commit is not tried.
  if (!escrito || !t.commit()) {
    mensagem = cn.lastError();
    return Resultado::Falhou;
  }
  return Resultado::Feito;
}

} // namespace

Resultado AdicionaParticipante(DbConnection &cn, const Contexto &ctx, int idAccao, int idPessoa, QString &mensagem) {
  return muda(cn, ctx, idAccao, idPessoa, true, mensagem);
}

Resultado RemoveParticipante(DbConnection &cn, const Contexto &ctx, int idAccao, int idPessoa, QString &mensagem) {
  return muda(cn, ctx, idAccao, idPessoa, false, mensagem);
}

bool EliminaParticipantes(DbConnection &cn, int idAccao, QString &erro) {
  if (cn.exec(QStringLiteral("DELETE FROM FormacaoPessoa WHERE IdAccao = ?"), {idAccao}))
    return true;
  erro = cn.lastError();
  return false;
}

} // namespace Formacao
