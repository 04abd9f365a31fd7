#pragma once
// The participants of the company's training actions (FormacaoPessoa): who
// takes part in an action, added and removed one employee at a time, each
// written at once (not through the card's save). No widget: the training
// window asks the user and shows the message each call answers.
//
// Every write needs the training actions' maintenance right: the caller says
// in the context whether the user holds it, and a call without it writes
// nothing and answers "OPERAÇÃO NÃO AUTORIZADA".
#include "platform/sys/Relogio.h"

#include <QString>

class DbConnection;

namespace Formacao {

// Opening the training actions, and writing anything in them.
inline constexpr int DireitoAcesso = 62;
inline constexpr int DireitoManutencao = 63;
// The listing of an action's participants (its parameter 1 the action's code).
inline constexpr int ListagemParticipantes = 20050;

struct Contexto {
  QString utilizador;      // ControloUser
  bool autorizado = false; // the user may maintain the training actions (right 63)
  // The clock of the participant's stamps: the workstation's day, not the
  // working date the action's own row takes. The window gives its record
  // context's; the system's stands only for a context made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
};

QString TextoSemDireito();        // "OPERAÇÃO NÃO AUTORIZADA"
QString TextoJaParticipante();    // adding one already there
QString TextoNaoParticipante();   // removing one not there
QString TextoSemListagem();       // listing 20050 not installed
QString TextoFalhaParticipante(); // a statement of the participants failed

enum class Resultado { Feito, Recusado, Falhou };

// Whether the employee takes part in the action (false too when the read fails).
bool EParticipante(DbConnection &cn, int idAccao, int idPessoa);
// Adds the employee with 0 hours and approved; refused (the message says why)
// without the right, on an action not stored, or when he already takes part:
// the test and the insert in one transaction.
Resultado AdicionaParticipante(DbConnection &cn, const Contexto &ctx, int idAccao, int idPessoa, QString &mensagem);
// Removes every row of the employee in the action; refused without the right or
// when he takes no part.
Resultado RemoveParticipante(DbConnection &cn, const Contexto &ctx, int idAccao, int idPessoa, QString &mensagem);
// The participants of a deleted action, inside the delete's transaction.
bool EliminaParticipantes(DbConnection &cn, int idAccao, QString &erro);

} // namespace Formacao
