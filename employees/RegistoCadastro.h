#pragma once
// Writing an entry of the personnel register (Cadastro) for a change of an
// employee's category or base salary. The employee save asks the clerk for
// the entry's date before its transaction opens (frmInsCadastro) and writes
// the entry with GravaEntrada inside that transaction, on its connection, so
// the entry stands or falls with the employee.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>

class DbConnection;

namespace RegistoCadastro {

// A category/salary entry (TipoCadastro 0).
struct Entrada {
  int idPessoa = 0;   // 0: found by numFunc
  QString numFunc;    // the employee's code (NumPessoa)
  QDate data;         // the entry's date, also its limit date
  QString categoria;  // the category's description (DescCadastro, cut to its 50 characters)
  Money vencimento;   // the base salary (ValorCadastro)
  QString utilizador; // the user's code (ControloUser)
  QDate hoje;         // Registo and ControloData; null: today by the clock below
  // The caller's, outliving the entry: the dialog gives the session's; the
  // system's stands only for an entry made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
};

// The id of the employee with that code, 0 when none (or when erro says the read failed).
int ProcuraPessoa(DbConnection &cn, const QString &numFunc, QString &erro);

// Writes the entry on the connection, inside the caller's transaction when it
// has one. False with the reason: "FUNCIONÁRIO NÃO ENCONTRADO" when the id is
// 0 and no employee has the code, a date missing, or the engine's error.
bool GravaEntrada(DbConnection &cn, Entrada entrada, QString &erro);

} // namespace RegistoCadastro
