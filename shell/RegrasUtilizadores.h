#pragma once
// The users register's rules, as the store runs them: plain functions over a
// record (RegistoDados) and a connection, with no window. The record carries
// the user's code and name (NomeUsr) and in its extras the six-character level
// string ("Nivel") and, for a stored user, the ticked companies' permission
// strings ("Permissoes": a list of {IdEmp, Permissoes, Empresa}).
#include "forms/RecordStore.h"

namespace RegrasUtilizadores {

// The user who edits is the context's (ContextoRegisto).
//
// Inside the save: nothing of the register's own (the table's unique index
// refuses a code another user has).
bool Regras(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro);
// The row (a new user's password is his code; a changed code rewrites what
// depends on it) and the permission rows.
bool Grava(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro);
// Every user may be deleted.
bool PodeEliminar(DbConnection &cn, const ContextoRegisto &ctx, const QString &codigo, QString &motivo);
// The deleted user's permission rows in every company.
bool EliminaPermissoes(DbConnection &cn, const QString &codigo, QString &erro);

// The level string of a stored row ("000000" when it does not decipher under its code).
QString NivelGuardado(const QString &nivelCifrado, const QString &codigo);
// Captions of the six flags (positions 1 to 6 of the level string).
QString LegendaFlag(int i);

} // namespace RegrasUtilizadores
